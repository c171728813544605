// The reports count requests as requests: the e-mail service fee, charged
// under a request of its own, is no request of the logbook or the daily
// census, and a cancelled request (cancelled through the cancellation
// window, which marks the request itself) is left out of them and reads
// "CANCELLED" where a report lists every request. The rows of the requests'
// report procedure first, then what the report printed.
#include "reportstest.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <reports/frmDaily.h>

namespace {

// On 12/08/2026 the demo's X-ray section has a cancelled request (WL00001)
// and a verified one (WL00008); the e-mail fee of the verified one's patient
// is charged the same day.
const char* kDay = "12/08/2026";
const char* kCancelled = "WL00001";
const char* kVerified = "WL00008";
const char* kFee = "E-MAIL OF RESULT";

// The requests' report rows of the day: request number -> status text.
QMap<QString, QString> requestRows(const QString& which) {
    const db::Recordset r = db::call("spRadio_RptRequests", {"XR", kDay, kDay, "DAY", "", "", "", "", "", which});
    QMap<QString, QString> rows;
    for (int i = 0; i < r.rowCount(); ++i) rows.insert(r.textAt(i, "RequestNum"), r.textAt(i, "StatusText"));
    return rows;
}

} // namespace

class TstReportRequests : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        rpt::demo(host);
        // The fee as the out-patient save writes it: a request of the fee's item.
        db::execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, "
                    "Description, SectionID, Status, TransDate, EmailResult) SELECT 'WL90008', RevenueID, RefNum, "
                    "HospNum, IdNum, 'OEM01', ?, '2', 'X', TransDate, '1' FROM tbVizivedurRequests "
                    "WHERE RequestNum = ?",
                    {QString(kFee), QString(kVerified)});
        QCOMPARE(db::open("SELECT swfin FROM tbVizivedurRequests WHERE RequestNum = ?", {QString(kCancelled)}).text(0),
                 QString("C"));
    }
    void cleanup() { rpt::done(host); }

    void theRowsOfTheDay() {
        const QMap<QString, QString> done = requestRows("DONE");
        QVERIFY(done.contains(kVerified));
        QVERIFY2(!done.contains(kCancelled), qPrintable(done.keys().join(' ')));
        QVERIFY2(!done.contains("WL90008"), qPrintable(done.keys().join(' ')));
        const QMap<QString, QString> all = requestRows("ALL");
        QCOMPARE(all.value(kCancelled), QString("CANCELLED"));
        QCOMPARE(all.value(kVerified), QString("VERIFIED"));
        QVERIFY(!all.contains("WL90008"));
        QVERIFY(requestRows("CANCELLED").contains(kCancelled));
        QVERIFY(!requestRows("CANCELLED").contains(kVerified));
        QVERIFY(!requestRows("PENDING").contains(kCancelled));
    }

    // The logbook and the daily census list the verified request alone; the
    // diagnostic log lists the cancelled one as cancelled.
    void whatTheReportsPrint_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("listsCancelled");
        QTest::newRow("logbook") << "LOGBOOK"
                                 << "Logbook Report" << false;
        QTest::newRow("daily census") << "OUT"
                                      << "Audit Report" << false;
        QTest::newRow("diagnostic log") << "DIAGNOSTICLOG"
                                        << "" << true;
    }
    void whatTheReportsPrint() {
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(bool, listsCancelled);
        rpt::Shown shown;
        if (code == "OUT") {
            session().DailyReportCode = code;
            host->onModal([&](QDialog* d) {
                rpt::child<QLineEdit>(d, "mskRange1")->setText(kDay);
                rpt::child<QLineEdit>(d, "mskRange2")->setText(kDay);
                host->onModal([&](QDialog* v) {
                    rpt::capture(v, shown);
                    v->close();
                    return 0;
                });
                rpt::child<QPushButton>(d, "cmdOk")->click();
                rpt::child<QPushButton>(d, "cmdCancel")->click();
                return 0;
            });
            reports::frmDaily::Show();
            // The census's work rows: the day's out-patient requests, fee and
            // cancellation left out.
            const db::Recordset rows = db::open("SELECT RequestNum FROM tbRadioDailyCensus WHERE UserID = ?",
                                                {session().currentEmployeeCode()});
            QStringList requests;
            for (int i = 0; i < rows.rowCount(); ++i) requests << rows.textAt(i, "RequestNum");
            QVERIFY2(requests.contains(kVerified), qPrintable(requests.join(' ')));
            QVERIFY2(!requests.contains(kCancelled) && !requests.contains("WL90008"), qPrintable(requests.join(' ')));
        } else {
            shown = rpt::run(*host, code, kDay, kDay);
        }
        QVERIFY2(shown.report, qPrintable(host->lastText()));
        if (!caption.isEmpty()) QCOMPARE(shown.caption, caption);
        QVERIFY2(shown.pdf.contains(kVerified), qPrintable(shown.pdf));
        QVERIFY2(!shown.pdf.contains(kFee), qPrintable(shown.pdf));
        QCOMPARE(shown.pdf.contains(kCancelled), listsCancelled);
        if (listsCancelled) {
            const QString line = shown.pdf.split('\n').filter(kCancelled).value(0);
            QVERIFY2(line.contains("CANCELLED") && !line.contains("PENDING"), qPrintable(line));
        }
    }
};

RIS_TEST(TstReportRequests)
#include "tst_reportrequests.moc"
