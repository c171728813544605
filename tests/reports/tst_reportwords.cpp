// The report dialogs' and the reports' small words as a user reads them:
// a title on each dialog, an options panel that covers no other control,
// a count with the word that goes with it ("1 request"), and a status that
// prints whole in its column.
#include "reportstest.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/print/Printer.h>
#include <report/ReportTemplate.h>
#include <reports/frmDaily.h>

#include <QDirIterator>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The other controls of the dialog's client area that the panel covers.
QStringList coveredBy(QWidget* dialog, QWidget* panel) {
    QStringList covered;
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != panel && w->isVisibleTo(dialog) && w->y() < dialog->height() &&
            w->geometry().intersects(panel->geometry()))
            covered << w->objectName();
    return covered;
}

} // namespace

class TstReportWords : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Opens a dialog modally; `act` runs inside it.
    void inDialog(const std::function<void()>& show, const std::function<void(QDialog*)>& act) {
        host->onModal([&](QDialog* d) {
            act(d);
            rpt::child<QPushButton>(d, "cmdCancel")->click();
            return 0;
        });
        show();
    }

private slots:
    void init() { rpt::demo(host); }
    void cleanup() { rpt::done(host); }

    // Both report dialogs carry a title, not a blank title bar.
    void theDateDialogsHaveATitle() {
        QString dateRange, daily;
        reports::frmDateRange::setReportCode("CENSUS");
        inDialog([] { reports::frmDateRange::Show(); }, [&](QDialog* d) { dateRange = d->windowTitle(); });
        session().DailyReportCode = "OUT";
        inDialog([] { reports::frmDaily::Show(); }, [&](QDialog* d) { daily = d->windowTitle(); });
        QCOMPARE(dateRange, QString("Date Range Filter"));
        QCOMPARE(daily, QString("Date Range Filter"));
    }

    // OK shows the options panel below the dates and buttons, the dialog
    // growing to hold it; its close mark hides it and the dialog is as before.
    void theOptionsPanelCoversNothing_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("code");
        QTest::newRow("per-user statistics' user types") << false << "STATISTICALPERUSER";
        QTest::newRow("daily summary's account types") << true << "DailySummaryPatientType";
    }
    void theOptionsPanelCoversNothing() {
        QFETCH(bool, daily);
        QFETCH(QString, code);
        QStringList covered{"<not shown>"};
        bool inside = false, hiddenAgain = false;
        int heightBefore = 0, heightAfter = -1;
        const auto act = [&](QDialog* d) {
            auto* panel = rpt::child<QWidget>(d, "pctPatientType");
            heightBefore = d->height();
            rpt::child<QPushButton>(d, "cmdOk")->click();
            if (!panel->isVisibleTo(d)) return;
            covered = coveredBy(d, panel);
            inside = d->rect().contains(panel->geometry());
            rpt::child<QToolButton>(d, "Image2")->click();
            hiddenAgain = !panel->isVisibleTo(d);
            heightAfter = d->height();
        };
        if (daily) {
            session().DailyReportCode = code;
            inDialog([] { reports::frmDaily::Show(); }, act);
        } else {
            reports::frmDateRange::setReportCode(code);
            inDialog([] { reports::frmDateRange::Show(); }, act);
        }
        QCOMPARE(covered, QStringList{});
        QVERIFY(inside);
        QVERIFY(hiddenAgain);
        QCOMPARE(heightAfter, heightBefore);
    }

    // The per-user statistics of a day with one request: "1 request", as
    // every report writes a count with its word.
    void oneRequestIsCountedAsOne() {
        db::execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, TransDate, RadCode, "
                    "ItemID, Description) VALUES ('Q7001', 'XR', 'H100', 'V200', ?, 'LD01', 'OXR01', 'CHEST')",
                    {QDateTime(QDate(2030, 1, 15), QTime(9, 0))});
        rpt::Shown shown;
        auto& d = reports::frmDateRange::instance();
        reports::frmDateRange::setReportCode("STATISTICALPERUSER");
        rpt::pressOk(*host, &d, "01/15/2030", "01/15/2030"); // shows the user types, no viewer yet
        host->clear();
        host->onModal([&](QDialog* v) {
            rpt::capture(v, shown);
            return 0;
        });
        rpt::child<QRadioButton>(&d, "optPatientType_0")->click(); // Consultant
        QVERIFY2(shown.pdf.contains("1 request;"), qPrintable(shown.pdf));
        QVERIFY2(!shown.pdf.contains("1 requests"), qPrintable(shown.pdf));
        QCOMPARE(rpt::figure(shown.pdf, "Total requests:"), 1.0);
    }

    // The census prints each request's status whole ("RESULT DRAFTED", not
    // "RESULT DRAF"); so does every report with a status column, whose
    // column holds the longest status in the report's own font.
    void theStatusPrintsWhole() {
        const rpt::Shown shown = rpt::run(*host, "CENSUS");
        const report::Rows rows = shown.report->compute();
        const int status = rows.indexOf("StatusText");
        QVERIFY(status >= 0);
        QSet<QString> statuses;
        for (const QVariantList& r : rows.rows) statuses << r.value(status).toString();
        QVERIFY2(statuses.contains("RESULT DRAFTED"), qPrintable(QStringList(statuses.values()).join(", ")));
        for (const QString& s : statuses) QVERIFY2(shown.pdf.contains(s), qPrintable(s));

        int templates = 0;
        QDirIterator it(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports", {"*.rpt", "*.RPT"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const report::ReportTemplate t = report::ReportTemplate::load(it.next());
            for (const report::Section& s : t.sections)
                for (const report::Item& i : s.items) {
                    if (i.kind != report::Item::Text || !i.content.contains("{StatusText}")) continue;
                    ++templates;
                    const QFontMetricsF m(platform::print::twipsFont(i.font.isEmpty() ? t.font : i.font,
                                                                     i.size > 0 ? i.size : t.fontSize, i.bold));
                    QVERIFY2(m.horizontalAdvance("RESULT DRAFTED") <= i.w, qPrintable(t.path));
                }
        }
        QVERIFY(templates > 20);
    }
};

RIS_TEST(TstReportWords)
#include "tst_reportwords.moc"
