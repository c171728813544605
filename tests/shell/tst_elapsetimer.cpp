// The elapsed-time formats, and the shortcut help window's Esc.
#include "support/testrunner.h"

#include <platform/uihost.h>
#include <shell/ElapseTimer.h>
#include <shell/frmHelp.h>

#include <QDateTime>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class TstElapseTimer : public QObject {
    Q_OBJECT
private slots:
    // Each row's seconds are the gap from a start to a fixed now, and the mode picks the part
    // shown: 125 s gives "05" in mode 1 and "2" in mode 2, 3600 s gives "00" in mode 2, and mode 5
    // gives empty text.
    void formats_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mode 4 under a minute") << qint64(7) << 4 << "07";
        QTest::newRow("mode 4 minutes") << qint64(307) << 4 << "5 min 07";
        QTest::newRow("mode 4 hours") << qint64(3723) << 4 << "1 hr 2 min 03";
        QTest::newRow("mode 4 negative") << qint64(-5) << 4 << "-05";
        QTest::newRow("mode 1") << qint64(125) << 1 << "05";
        QTest::newRow("mode 2") << qint64(125) << 2 << "2";
        QTest::newRow("mode 2 sixty minutes") << qint64(3600) << 2 << "00";
        QTest::newRow("mode 2 negative rounds down") << qint64(-5) << 2 << "-1";
        QTest::newRow("mode 3") << qint64(7300) << 3 << "2";
        QTest::newRow("other mode") << qint64(10) << 5 << "";
    }
    void formats() {
        QFETCH(qint64, seconds);
        QFETCH(int, mode);
        // Setting the start seconds before a fixed now makes the span exactly the row's seconds,
        // whatever the clock says.
        const QDateTime now(QDate(2026, 1, 1), QTime(10, 0));
        QTEST(ElapseTimer().Elapsed(now.addSecs(-seconds), mode, now), "expected");
    }
    void notADateGivesEmptyText() {
        // Values that hold no date, a word or a plain number, give empty text, not a span.
        QCOMPARE(ElapseTimer().Elapsed(QVariant(QStringLiteral("soon")), 4), QString());
        QCOMPARE(ElapseTimer().Elapsed(QVariant(12), 1), QString());
    }

    void helpClosesOnEscape() {
        ui::ScriptedUiHost host;
        bool closedFromTabs = false;
        int tab = -1;
        QString title;
        // The scripted host runs this in place of the modal loop. It records the open tab and a
        // tab title, then presses Esc on the tab bar, so the window must close from there.
        host.onModal([&](QDialog* d) {
            auto* tabs = d->findChild<QTabWidget*>("SSTab1");
            tab = tabs->currentIndex();
            title = tabs->tabText(1);
            QTest::keyClick(tabs->tabBar(), Qt::Key_Escape);
            closedFromTabs = d->result() == QDialog::Rejected && !d->isVisible();
            return d->result();
        });
        frmHelp& h = frmHelp::instance();
        // This is set before the window is shown, so it opens on the second tab.
        h.setTab(1);
        ui::host().showModal(&h);
        QVERIFY(closedFromTabs);
        QCOMPARE(tab, 1);
        QCOMPARE(title, QString("Result Entry/Retrieval"));
        ui::unloadAllForms();
    }
};

RIS_TEST(TstElapseTimer)
#include "tst_elapsetimer.moc"
