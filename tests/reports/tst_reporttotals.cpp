// The printed totals of six reports of different families against counts
// and sums written here directly over the demo database's rows, and the
// radiologist patient list's spreadsheet export read back.
#include "reportstest.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/os.h>
#include <platform/registry.h>

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// The range is half-open: kUpto is the day after the last day the dialog shows, so every query
// filters with TransDate < kUpto and still takes in rows at any time on 11/30.
const QDate kFrom(2026, 11, 2), kUpto(2026, 12, 1); // the dialog's 11/02/2026 - 11/30/2026

// Returns the first column of the first row, read as text and converted to double; a query that
// returns no rows gives 0.
double number(const QString& sql, const QVariantList& args) {
    const db::Recordset r = db::open(sql, args);
    return r.isEmpty() ? 0 : r.text(0).toDouble();
}

// Whole cents as the report prints an amount ("10,019,003,521,094.37").
QString centsText(qint64 cents) {
    // Example: 123456789 cents gives whole "1234567"; commas go in at 4 and then 1, making
    // "1,234,567", and the result is "1,234,567.89".
    QString whole = QString::number(cents / 100);
    for (int at = int(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, ',');
    return whole + QStringLiteral(".%1").arg(cents % 100, 2, 10, QChar('0'));
}

// An amount read from the database in whole cents, from its decimal text.
qint64 centsOf(const QVariant& v) {
    // The value is printed with exactly two decimals and the text is split at the dot, so 12.5
    // becomes "12.50", which gives 12 * 100 + 50 = 1250.
    const QString t = QString::number(v.toDouble(), 'f', 2);
    return t.left(t.size() - 3).toLongLong() * 100 + t.right(2).toLongLong();
}

} // namespace

// Each private slot is one test case, run against the demo database that init prepares.
class TstReportTotals : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    // QtTest calls init before every test slot and cleanup after it, so no test sees rows that
    // another test inserted.
    void init() { rpt::demo(host); }
    void cleanup() { rpt::done(host); }

    void censusCountsTheSectionsRequests() {
        const rpt::Shown shown = rpt::run(*host, "CENSUS");
        const double expected = number("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID = 'XR' "
                                       "AND TransDate >= ? AND TransDate < ? AND COALESCE(Status, '') <> 'R'",
                                       {kFrom, kUpto});
        // The lower bound keeps the comparison from passing as 0 == 0 if the demo data lacks the
        // rows.
        QVERIFY(expected > 20);
        QCOMPARE(rpt::figure(shown.pdf, "Total requests:"), expected);
    }

    void statisticsPerModalityCountsEverySection() {
        const rpt::Shown shown = rpt::run(*host, "STATISTICALMODALITY");
        // Unlike the census, this filter has no RevenueID, so the grand total covers every
        // section.
        const QString where = "TransDate >= ? AND TransDate < ? AND COALESCE(Status, '') <> 'R'";
        QCOMPARE(rpt::figure(shown.pdf, "Total requests:"),
                 number("SELECT COUNT(*) FROM tbVizivedurRequests WHERE " + where, {kFrom, kUpto}));
        // The CT scan section's subtotal.
        const double ct =
            number("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID = 'CT' AND " + where, {kFrom, kUpto});
        // A nonzero CT count proves that the subtotal line is really being checked.
        QVERIFY(ct > 0);
        QCOMPARE(rpt::figure(shown.pdf, "Subtotal CT-SCAN"), ct);
    }

    void incomeSumsTheChargeLines() {
        const rpt::Shown shown = rpt::run(*host, "INCOME");
        // The caption is compared exactly, including its double space.
        QCOMPARE(shown.caption, QString("Income  Report"));
        // Only LineKind 'C' and 'R' lines go into the expected income.
        const double expected = number("SELECT SUM(Amount) FROM tbRadioCharges WHERE RevenueID = 'XR' "
                                       "AND LineKind IN ('C', 'R') AND TransDate >= ? AND TransDate < ?",
                                       {kFrom, kUpto});
        QVERIFY(expected > 0);
        QCOMPARE(rpt::figure(shown.pdf, "amount:"), expected);
    }

    // 12,000 exam lines of about 834,912,345.67 each over five days: the
    // days' and the report's totals, about ten trillion, are the sums of
    // the lines to the cent, added here in whole cents.
    void incomeOfLargeAmountsIsExactToTheCent() {
        const QList<QDate> days{{2026, 11, 3}, {2026, 11, 4}, {2026, 11, 5}, {2026, 11, 6}, {2026, 11, 9}};
        // The demo's own XR lines are added first, because the report totals them together with
        // the inserted lines.
        QMap<QString, qint64> expected; // cents by day ("2026-11-03"), the demo's lines first
        const db::Recordset demo = db::open("SELECT TransDate, Amount FROM tbRadioCharges WHERE RevenueID = 'XR' "
                                            "AND LineKind IN ('C', 'R') AND TransDate >= ? AND TransDate < ?",
                                            {kFrom, kUpto});
        for (int i = 0; i < demo.rowCount(); ++i)
            expected[demo.textAt(i, "TransDate").left(10)] += centsOf(demo.valueAt(i, 1));
        const int lines = 12000;
        {
            // All the INSERT batches go into one transaction, committed once after the loop.
            db::Transaction t(db::connection());
            QStringList values;
            for (int i = 0; i < lines; ++i) {
                // Each line gets a different cent value: i = 0 gives 83491234567 + 0 - 49995 =
                // 83491184572, which is 834,911,845.72, and later lines stay within about 500
                // units of that.
                const qint64 cents = 83491234567LL + (qint64(i) * 7919) % 99989 - 49995;
                // Lines go round-robin over the five days by i % 5.
                const QString day = days[i % days.size()].toString("yyyy-MM-dd");
                expected[day] += cents;
                // The amount is written as decimal literal text ("whole.cc"), so no double
                // rounding happens before the database stores it.
                values << QString("('L%1', 'C', 'XR', 'OXR01', 'CHEST PA AND LATERAL', 1, %2.%3, 'H%1', 'V%1', "
                                  "'%4 10:00:00')")
                              .arg(i)
                              .arg(cents / 100)
                              .arg(cents % 100, 2, 10, QChar('0'))
                              .arg(day);
                // Rows are sent 500 per INSERT, and the last partial batch is flushed at i ==
                // lines - 1; 12000 lines make 24 statements.
                if (values.size() == 500 || i == lines - 1) {
                    db::execute("INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, ItemID, Description, "
                                "Quantity, Amount, HospNum, IdNum, TransDate) VALUES " +
                                values.join(", "));
                    values.clear();
                }
            }
            t.commit();
        }
        qint64 total = 0;
        for (qint64 cents : expected) total += cents;
        // 10^15 cents is ten trillion in whole units.
        QVERIFY(total > 1000000000000000LL); // above ten trillion, in cents
        QVERIFY(total % 10 != 0); // sixteen digits to the last cent, one more than a double keeps

        const rpt::Shown shown = rpt::run(*host, "INCOME");
        // The rows the report read are the lines.
        const report::Rows rows = shown.report->compute();
        const int amount = rows.indexOf("Amount");
        qint64 read = 0;
        for (const QVariantList& row : rows.rows) read += centsOf(row.value(amount));
        QCOMPARE(read, total);
        // The days' and the report's totals as printed.
        for (const QDate& day : days) {
            const QString key = day.toString("yyyy-MM-dd");
            // Without DOTALL, "." does not match a newline, so the day and its formatted amount
            // must appear on the same line of text.
            const QString line = key + ".*amount " + QRegularExpression::escape(centsText(expected[key]));
            QVERIFY2(shown.pdf.contains(QRegularExpression(line)), qPrintable(line));
        }
        QVERIFY2(shown.pdf.contains("amount: " + centsText(total)), qPrintable(centsText(total)));
    }

    void readersFeesSumTheFeeRows() {
        const rpt::Shown shown = rpt::run(*host, "PF_REPORT");
        // Fees come from tbRadioDoctorFees, not from the charge lines.
        const double expected = number("SELECT SUM(Amount) FROM tbRadioDoctorFees WHERE RevenueID = 'XR' "
                                       "AND TransDate >= ? AND TransDate < ?",
                                       {kFrom, kUpto});
        QVERIFY(expected > 0);
        QCOMPARE(rpt::figure(shown.pdf, "fees:"), expected);
        // One doctor's line: the fees of LD01.
        const double ld01 = number("SELECT SUM(Amount) FROM tbRadioDoctorFees WHERE RevenueID = "
                                   "'XR' AND DoctorID = 'LD01' "
                                   "AND TransDate >= ? AND TransDate < ?",
                                   {kFrom, kUpto});
        // The regex puts a comma after each digit that is followed by whole groups of three digits
        // before the dot: 12345.60 becomes 12,345.60.
        QVERIFY(shown.pdf.contains(
            QString::number(ld01, 'f', 2).replace(QRegularExpression("(\\d)(?=(\\d{3})+\\.)"), "\\1,")));
    }

    void turnaroundSummaryCountsOnTimeAndLate() {
        const rpt::Shown shown = rpt::run(*host, "TURN AROUND TIME - SUMMARY");
        // Verified requests with their exam's target, timed here.
        const db::Recordset r =
            db::open("SELECT r.TransDate, r.VerifyDate, t.OutHours, t.OutMinutes FROM tbVizivedurRequests r "
                     "JOIN tbBuildTAT t ON t.itemid = r.ItemID AND t.revenueid = r.RevenueID AND t.Active = "
                     "'1' "
                     "WHERE r.RevenueID = 'XR' AND r.TransDate >= ? AND r.TransDate < ? AND r.Status = 'V' "
                     "AND r.VerifyDate IS NOT NULL",
                     {kFrom, kUpto});
        // Only verified requests with a VerifyDate and an active target row are timed.
        int onTime = 0, late = 0;
        for (int i = 0; i < r.rowCount(); ++i) {
            const QDateTime from = QDateTime::fromString(r.textAt(i, "TransDate"), "yyyy-MM-dd HH:mm:ss");
            const QDateTime to = QDateTime::fromString(r.textAt(i, "VerifyDate"), "yyyy-MM-dd HH:mm:ss");
            // The target is in minutes, and secsTo / 60 truncates; with a 90-minute target, 90 min
            // 59 s counts as on time and 91 minutes as late.
            const int target = r.textAt(i, "OutHours").toInt() * 60 + r.textAt(i, "OutMinutes").toInt();
            (from.secsTo(to) / 60 > target ? late : onTime)++;
        }
        // Both categories must be present so that each figure is really tested.
        QVERIFY(onTime > 0 && late > 0);
        QCOMPARE(rpt::figure(shown.pdf, "on time:"), double(onTime));
        QCOMPARE(rpt::figure(shown.pdf, "late:"), double(late));
        // The two sub-reports list exactly those requests.
        QVERIFY2(shown.pdf.contains("LATE RESULTS") && shown.pdf.contains("RESULTS ON TIME"), qPrintable(shown.pdf));
        // The lookahead skips the "LATE RESULTS" heading, so only the LATE marks of the listed
        // rows are counted.
        QCOMPARE(shown.pdf.count(QRegularExpression("\\bLATE\\b(?! RESULTS)")), late);
    }

    void cancellationReportListsTheCancelled() {
        const rpt::Shown shown = rpt::run(*host, "ADJUSTMENT");
        QCOMPARE(shown.caption, QString("Cancellation Report"));
        const QVariantList range{kFrom, kUpto};
        // Status 'R' selects exactly the requests that the other reports leave out.
        const double count = number("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID = 'XR' AND Status = 'R' "
                                    "AND TransDate >= ? AND TransDate < ?",
                                    range);
        // The expected amount joins charge lines to the cancelled requests by RequestNum and
        // leaves out LineKind 'F'.
        const double amount = number("SELECT SUM(c.Amount) FROM tbRadioCharges c JOIN tbVizivedurRequests r "
                                     "ON r.RequestNum = c.RequestNum WHERE r.RevenueID = 'XR' AND r.Status = 'R' "
                                     "AND c.LineKind <> 'F' AND r.TransDate >= ? AND r.TransDate < ?",
                                     range);
        QVERIFY(count > 0);
        QCOMPARE(rpt::figure(shown.pdf, "Total requests:"), count);
        QCOMPARE(rpt::figure(shown.pdf, "amount:"), amount);
        // Each cancelled request is expected to print this reason text once.
        QCOMPARE(shown.pdf.count("WRONG EXAM REQUESTED"), int(count));
    }

    void radiologistListExportsTheSameRows() {
        // The setting is saved before the run so that the report dialog offers the export.
        platform::SaveSetting("QUORRAVIZIVEDUR", "REPORTING", "EXPORTENABLE", "True");
        // The callback runs while the dialog is open: it picks doctor LD01 and answers Yes to the
        // export question.
        const rpt::Shown shown = rpt::run(*host, "RADIOLOGISTPATIENTLIST", "11/02/2026", "11/30/2026", [&](QWidget*) {
            rpt::pickDoctor(*host, "LD01");
            host->answer(ui::vbYes);
        });
        QVERIFY(shown.report);
        QVERIFY(host->lastText().startsWith("Report was successfully exported to "));
        // The exported path is whatever follows the fixed success message.
        const QString file = host->lastText().mid(QString("Report was successfully exported to ").size());
        QVERIFY(QFile::exists(file));
        // A list of patients: in the user's private exports folder, never the
        // program folder, and nobody else can read it.
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(platform::os::dataFolder() + "/Exports").absoluteFilePath());
        QVERIFY(!QFileInfo::exists(platform::os::programFolder() + "/" + QFileInfo(file).fileName()));
        // This mask holds every group and other permission bit; the file and its folder must both
        // have none of them.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(QFileInfo(file).absolutePath()) & others, QFileDevice::Permissions());
        // The guard deletes the export when the function returns, including when a later QCOMPARE
        // fails and returns early.
        const auto removeExport = qScopeGuard([&] { QFile::remove(file); });
        const QList<QStringList> sheet = rtst::xlsxRows(file);
        const report::Rows rows = shown.report->compute();
        // Sheet row 0 is the header, so the sheet has one row more than the report.
        QCOMPARE(sheet.size() - 1, rows.rows.size());
        const int req = rows.indexOf("RequestNum");
        const int col = sheet[0].indexOf("RequestNum");
        QVERIFY(col >= 0);
        // Rows are compared in order, so the export must keep the report's row order.
        for (int i = 0; i < rows.rows.size(); ++i) QCOMPARE(sheet[i + 1].value(col), rows.rows[i][req].toString());
        // Only LD01's readings.
        const double ld01 =
            number("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RevenueID = 'XR' AND RadCode = 'LD01' "
                   "AND COALESCE(Status, '') <> 'R' AND TransDate >= ? AND TransDate < ?",
                   {kFrom, kUpto});
        QCOMPARE(double(rows.rows.size()), ld01);
    }

    // The statistics per user over the work-list's demo days: every request
    // counted with the amount of its slip's lines, none at 0.00 for want of
    // its charge.
    void statisticsPerUserGiveTheRequestsAmounts() {
        // The month is covered as [12/01, 01/01) to match the half-open filters.
        const QDate from(2026, 12, 1), upto(2027, 1, 1);
        auto& d = reports::frmDateRange::instance();
        reports::frmDateRange::setReportCode("STATISTICALPERUSER");
        // This OK only shows the options panel; the report viewer opens later, when the radio
        // button is clicked.
        rpt::pressOk(*host, &d, "12/01/2026", "12/31/2026"); // shows the user types, no viewer yet
        QVERIFY(rpt::child<QWidget>(&d, "pctPatientType")->isVisibleTo(&d));
        // The host is cleared first so that the handler captures only the viewer opened by the
        // click.
        host->clear();
        rpt::Shown shown;
        host->onModal([&](QDialog* v) {
            rpt::capture(v, shown);
            return 0;
        });
        rpt::child<QRadioButton>(&d, "optPatientType_0")->click(); // Consultant
        // On top of the usual filter, requests with swfin 'C' are left out.
        const QString where = "r.TransDate >= ? AND r.TransDate < ? AND COALESCE(r.Status, '') <> 'R' AND "
                              "COALESCE(r.swfin, '') <> 'C'";
        const double requests = number("SELECT COUNT(*) FROM tbVizivedurRequests r WHERE " + where, {from, upto});
        const qint64 cents = centsOf(number("SELECT SUM(c.Amount) FROM tbRadioCharges c JOIN tbVizivedurRequests r "
                                            "ON r.RequestNum = c.RequestNum WHERE c.LineKind <> 'F' AND " +
                                                where,
                                            {from, upto}));
        QVERIFY(requests > 300);
        // Expected amounts above 100,000.00 make sure that real charge sums are compared, not
        // zeros.
        QVERIFY(cents > 100000 * 100);
        QCOMPARE(rpt::figure(shown.pdf, "Total requests:"), requests);
        QVERIFY2(shown.pdf.contains("amount: " + centsText(cents)), qPrintable(shown.pdf));
    }
};

RIS_TEST(TstReportTotals)
#include "tst_reporttotals.moc"
