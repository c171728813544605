// Keys typed ahead across a change of window: keys the window system sends
// to a window that has just been hidden reach the next window's focused
// control, in order, also across an Enter that moves the focus there.
#include "support/testrunner.h"
#include "support/typing.h"

#include <platform/uihost.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

class TstTypeAhead : public QObject {
    Q_OBJECT

private slots:
    // `busyMs`: the program works that long (a slow server) before the next
    // window shows; time spent busy is not time the keys waited.
    void keysForAHiddenWindowReachTheNextWindowInOrder_data() {
        QTest::addColumn<int>("busyMs");
        QTest::newRow("next window at once") << 0;
        QTest::newRow("next window after a long look-up") << 2500;
    }
    void keysForAHiddenWindowReachTheNextWindowInOrder() {
        QFETCH(int, busyMs);
        QWidget first;
        auto* search = new QLineEdit(&first);
        (new QVBoxLayout(&first))->addWidget(search);
        first.show();
        first.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        search->setFocus();
        QWindow* firstWindow = first.windowHandle();

        QWidget next;
        auto* code = new QLineEdit(&next);
        auto* quantity = new QLineEdit(&next);
        auto* layout = new QVBoxLayout(&next);
        layout->addWidget(code);
        layout->addWidget(quantity);
        // Enter in the first box moves on to the second, as the grids move to the next cell.
        connect(code, &QLineEdit::returnPressed, quantity, [quantity] { quantity->setFocus(); });
        code->setFocus();

        // The first window closes; before any event runs the typist goes on,
        // and the window system still sends the keys to the closed window.
        first.hide();
        tst::typeIntoWindow(firstWindow, QStringLiteral("xr01\r3"));
        QCoreApplication::processEvents(); // the router finds no window with the keyboard yet
        QThread::msleep(busyMs);
        next.show();
        next.activateWindow();

        QTRY_COMPARE(quantity->text(), QString("3"));
        QCOMPARE(code->text(), QString("xr01"));
        QCOMPARE(search->text(), QString());
        QVERIFY(quantity->hasFocus());
    }

    // A notice shown over the window the user types in never keeps the
    // keyboard: keys the window system sends to it, while it came up, go on
    // in order into the window under it, and the window under it has the
    // keyboard again (a window system may activate what it shows, as this
    // test platform does).
    void keysSentToANoticeReachTheWindowUnderIt() {
        QWidget w;
        auto* code = new QLineEdit(&w);
        auto* quantity = new QLineEdit(&w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(code);
        layout->addWidget(quantity);
        connect(code, &QLineEdit::returnPressed, quantity, [quantity] { quantity->setFocus(); });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        code->setFocus();
        tst::typeIntoWindow(w.windowHandle(), QStringLiteral("oct"));
        ui::QtUiHost().notice({QStringLiteral("Patient was already charged with (OCT01)"), QStringLiteral("WARNING!"),
                               ui::vbInformation});
        QMessageBox* notice = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(top); m && m->isVisible()) notice = m;
        QVERIFY(notice);
        tst::typeIntoWindow(notice->windowHandle(), QStringLiteral("01\r2"));
        QTRY_COMPARE(quantity->text(), QString("2"));
        QCOMPARE(code->text(), QString("oct01"));
        QTRY_VERIFY(w.isActiveWindow());
        QVERIFY(quantity->hasFocus());
        QVERIFY(notice->isVisible());
        notice->close();
    }

    // Keys for a shown, active window go their usual way at once.
    void keysForTheActiveWindowAreNotHeld() {
        QWidget w;
        auto* box = new QLineEdit(&w);
        (new QVBoxLayout(&w))->addWidget(box);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        tst::typeIntoWindow(w.windowHandle(), QStringLiteral("ab"));
        QCOMPARE(box->text(), QString("ab"));
    }
};

RIS_TEST(TstTypeAhead)
#include "tst_typeahead.moc"
