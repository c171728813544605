// The window kit's platform half: the guarded action reports every kind of
// failure once, with the right title, and always gives the pointer back; the
// factory names controls and keeps buttons from becoming the default, while
// Enter on a focused button presses it; the key helpers take their key before
// the window's default and cancel buttons.
#include "support/testrunner.h"

#include <db/error.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/kit.h>
#include <platform/uihost.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

class TstKit : public QObject {
    Q_OBJECT
private slots:
    void guardReportsEveryFailure_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("database") << 0 << "relation \"tbx\" does not exist";
        QTest::newRow("conversion") << 1 << "Type mismatch";
        QTest::newRow("any std::exception") << 2 << "disk full";
        QTest::newRow("not an exception class") << 3 << "Unexpected error";
    }
    void guardReportsEveryFailure() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ui::ScriptedUiHost host;
        int busyInside = 0;
        const bool ok = ui::guard(QStringLiteral("Viderurize Rerudev Odazoz"), [&] {
            busyInside = host.busy;
            switch (kind) {
            case 0: throw db::Error(db::Error::Statement, text);
            case 1: (void)platform::CInt(QStringLiteral("abc")); break;
            case 2: throw std::runtime_error(text.toStdString());
            default: throw 42;
            }
        });
        QVERIFY(!ok);
        QCOMPARE(busyInside, 1);
        QCOMPARE(host.busy, 0);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, text);
        QCOMPARE(host.shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QCOMPARE(host.shown[0].icon(), int(ui::vbCritical));
    }

    void guardTakesTheWindowsTitleOrTheProgramsTitle() {
        ui::ScriptedUiHost host;
        QDialog titled, plain;
        auto* inner = new QLineEdit(&titled);
        ui::setMessageTitle(&titled, QStringLiteral("Viderurize Rerudev Odazoz"));
        QVERIFY(ui::guard(inner, [] {}));
        ui::guard(inner, [] { throw std::runtime_error("a"); });
        ui::guard(&plain, [] { throw std::runtime_error("b"); });
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(host.shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QCOMPARE(host.shown[1].title, QString("Vizivedur"));
    }

    // A failure inside a nested guard is reported once; the outer action goes on.
    void nestedFailureIsReportedOnce() {
        ui::ScriptedUiHost host;
        bool after = false;
        QVERIFY(ui::guard(QString(), [&] {
            ui::guard(QString(), [] { throw std::runtime_error("inner"); });
            after = true;
        }));
        QVERIFY(after);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.busy, 0);
    }

    // A second failure while the first report is on screen is not stacked.
    void noReportOverAnOpenReport() {
        struct Reentrant : ui::ScriptedUiHost {
            int boxes = 0;
            int msgBox(const ui::MessageBox& b) override {
                ++boxes;
                if (boxes == 1)
                    ui::guardQuiet(
                        QString(), [] { throw std::runtime_error("tick"); }, QStringLiteral("Tick"));
                return ScriptedUiHost::msgBox(b);
            }
        } host;
        ui::guardQuiet(
            QString(), [] { throw std::runtime_error("first"); }, QStringLiteral("Unable to check"));
        QCOMPARE(host.boxes, 1);
        QCOMPARE(host.shown[0].text, QString("Unable to check: first"));
    }

    // The guards that show nothing: the failure goes to the caller's note (its
    // own wording, even an empty one) or nowhere, and the pointer comes back.
    void quietGuardsShowNothingAndGiveThePointerBack_data() {
        QTest::addColumn<bool>("note");
        QTest::addColumn<QString>("text");
        QTest::newRow("note") << true << "relation \"tbx\" does not exist";
        QTest::newRow("note of an empty description") << true << "";
        QTest::newRow("silent") << false << "disk full";
    }
    void quietGuardsShowNothingAndGiveThePointerBack() {
        QFETCH(bool, note);
        QFETCH(QString, text);
        ui::ScriptedUiHost host;
        int busyInside = -1;
        QString noted = QStringLiteral("(none)");
        const auto fail = [&] {
            const ui::BusyPointer pointer;
            busyInside = host.busy;
            throw db::Error(db::Error::Statement, text);
        };
        const bool ok = note ? ui::guardNote(fail, [&](const QString& why) { noted = why; }) : ui::guardSilent(fail);
        QVERIFY(!ok);
        QCOMPARE(busyInside, note ? 1 : 2); // guardSilent holds the pointer too
        QCOMPARE(host.busy, 0);
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(noted, note ? text : QStringLiteral("(none)"));
        QVERIFY(ui::guardNote([] {}, [&](const QString&) { noted = QStringLiteral("called"); }));
        QVERIFY(noted != QStringLiteral("called"));
    }

    void factoryNamesControlsAndButtonsAreNeverDefault() {
        QDialog d;
        auto* b = ui::make<QPushButton>(&d, QStringLiteral("cmdSave"), QStringLiteral("&Save"), 150, 300, 1500, 450);
        auto* t = ui::make<QLineEdit>(&d, QStringLiteral("txtCode"));
        QCOMPARE(d.findChild<QPushButton*>("cmdSave"), b);
        QCOMPARE(d.findChild<QLineEdit*>("txtCode"), t);
        QCOMPARE(b->text(), QString("&Save"));
        QVERIFY(!b->autoDefault());
        QCOMPARE(b->geometry(), QRect(10, 20, 100, 30));
    }

    // Enter and Escape in a box run its own handler, not the window's buttons.
    void keyHelpersComeBeforeTheWindowsButtons() {
        QDialog d;
        auto* box = ui::make<QLineEdit>(&d, QStringLiteral("txtCode"));
        auto* ok = ui::make<QPushButton>(&d, QStringLiteral("cmdOK"), QStringLiteral("OK"));
        auto* cancel = ui::make<QPushButton>(&d, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
        int okClicks = 0, cancelClicks = 0, enters = 0, escapes = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelClicks; });
        ui::setDefaultButton(&d, ok);
        ui::setCancelButton(&d, cancel);
        ui::onEnter(box, [&] { ++enters; });
        ui::onEscape(box, [&] { ++escapes; });
        d.show();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(enters, 2);
        QCOMPARE(escapes, 1);
        QCOMPARE(okClicks, 0);
        QCOMPARE(cancelClicks, 0);
    }

    // Enter on a focused button presses it, push or tool button, in a dialog
    // with a default button or a plain window; the default button keeps its
    // place for Enter in a box, and a button's own Enter hook comes first.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("dialog") << true;
        QTest::newRow("window") << false;
    }
    void enterPressesTheFocusedButton() {
        QFETCH(bool, dialog);
        std::unique_ptr<QWidget> w(dialog ? new QDialog : new QWidget);
        auto* box = ui::make<QLineEdit>(w.get(), QStringLiteral("txtCode"));
        auto* search = ui::make<QPushButton>(w.get(), QStringLiteral("cmdSearch"), QStringLiteral("Search"));
        auto* save = ui::make<QPushButton>(w.get(), QStringLiteral("cmdSave"), QStringLiteral("&Save"));
        auto* tool = ui::make<QToolButton>(w.get(), QStringLiteral("cmdReport"), QStringLiteral("Report"));
        auto* hooked = ui::make<QPushButton>(w.get(), QStringLiteral("cmdHooked"), QStringLiteral("Hooked"));
        QMap<QString, int> clicks;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            QObject::connect(b, &QAbstractButton::clicked, [&clicks, b] { ++clicks[b->objectName()]; });
        int hook = 0;
        ui::onEnter(hooked, [&] { ++hook; });
        ui::setDefaultButton(w.get(), search);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(save, Qt::Key_Return);
        QTest::keyClick(tool, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(hooked, Qt::Key_Return);
        QCOMPARE(clicks.value("cmdSave"), 1);
        QCOMPARE(clicks.value("cmdReport"), 1);
        QCOMPARE(clicks.value("cmdHooked"), 0);
        QCOMPARE(hook, 1);
        QCOMPARE(clicks.value("cmdSearch"), 0);
        QTest::keyClick(box, Qt::Key_Return); // the default button's place
        QCOMPARE(clicks.value("cmdSearch"), 1);
        QCOMPARE(clicks.value("cmdSave"), 1);
    }
};

RIS_TEST(TstKit)
#include "tst_kit.moc"
