// A workstation stopped midway in its fill of the admissions' census rows (a
// hung machine, a lost network) keeps them held. The in-patient census, by
// name or by station, and the daily discharge list wait for it no longer
// than the bound of every work-rows fill, then say so in plain words and
// show no report; nothing of theirs is written. Once the stopped
// workstation is gone, each shows its rows as before.
#include "reportstest.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/convert.h>
#include <reports/frmCensus.h>
#include <reports/frmDaily.h>

#include <QRadioButton>
#include <functional>
#include <optional>

class TstHeldCensus : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Runs the report as its user does, `beforeView` and `afterView` around
    // the button that shows it, with its window open; what the viewer showed
    // (no report when none was shown).
    rpt::Shown run(
        const QString& report, const std::function<void()>& beforeView = [] {},
        const std::function<void()>& afterView = [] {}) {
        rpt::Shown shown;
        host->clear();
        const auto capture = [&](QDialog* v) {
            rpt::capture(v, shown);
            v->close();
            return 0;
        };
        if (report == "daily discharge list") {
            session().DailyReportCode = "DAILYDISCHARGE";
            host->onModal([&](QDialog* d) {
                rpt::child<QLineEdit>(d, "mskRange1")->setText("11/20/2026");
                rpt::child<QLineEdit>(d, "mskRange2")->setText("11/20/2026");
                beforeView();
                host->onModal(capture);
                rpt::child<QPushButton>(d, "cmdOk")->click();
                afterView();
                rpt::child<QPushButton>(d, "cmdCancel")->click();
                return 0;
            });
            reports::frmDaily::Show();
            return shown;
        }
        auto& w = reports::frmCensus::instance();
        rpt::child<QRadioButton>(&w, report == "census by station" ? "optCensus_1" : "optCensus_0")->click();
        beforeView();
        host->onModal(capture);
        rpt::child<QPushButton>(&w, "cmdView")->click();
        afterView();
        return shown;
    }

    QString shownTexts() const {
        QStringList texts;
        for (const ui::MessageBox& m : host->shown) texts << m.text;
        return texts.join(" | ");
    }

    static int censusRows() { return db::open("SELECT COUNT(*) FROM tbAdmCensus").valueAt(0, 0).toInt(); }

private slots:
    void init() {
        rpt::demo(host, true);
        db::Connection::setWorkRowsWaitSeconds(1);
    }
    void cleanup() { rpt::done(host); }

    void aStoppedWorkstationsFillIsToldNotWaitedFor_data() {
        QTest::addColumn<QString>("report");
        QTest::newRow("in-patient census by name") << "census by name";
        QTest::newRow("in-patient census by station") << "census by station";
        QTest::newRow("daily discharge list") << "daily discharge list";
    }
    void aStoppedWorkstationsFillIsToldNotWaitedFor() {
        QFETCH(QString, report);
        const int before = censusRows();
        // The stopped workstation prepared today's census and went no
        // further, while the report's window was open.
        db::Connection stopped(tst::TestDb::settings());
        std::optional<db::Transaction> midway;
        int whileStopped = -1;
        rpt::Shown shown = run(
            report,
            [&] {
                stopped.open();
                midway.emplace(stopped, QStringList{"tbAdmCensus"}, 0);
                stopped.call("sp_adm_censusallpatient",
                             {platform::Format(db::serverNow(), QStringLiteral("yyyy/mm/dd")), QString()});
            },
            [&] {
                whileStopped = censusRows();
                midway->rollback(); // the stopped workstation is gone
            });
        QVERIFY(!shown.report);
        QCOMPARE(shownTexts(), QString::fromLatin1(report::Report::kAnotherFillRuns));
        QCOMPARE(db::connection().transactionDepth(), 0);
        QCOMPARE(whileStopped, before);

        shown = run(report);
        QVERIFY2(shown.report, qPrintable(shownTexts()));
        QVERIFY(host->shown.isEmpty());
        QVERIFY(shown.rows > 0);
    }
};

RIS_TEST(TstHeldCensus)
#include "tst_heldcensus.moc"
