// Management reports benchmark: runs every report code of the catalogue (each
// site variant) through the report dialog's OK on the demo database, for the
// demo's four weeks of history, and writes each report shown to PDF.
//   bench_reports [folder to keep the PDF files in]
// Prints the milliseconds of each report and of the whole catalogue.
#include <common/StoredProcs.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <db/db.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <reports/ReportCatalogue.h>
#include <reports/frmDateRange.h>
#include <server/database.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsCurrentUser.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The program folder gets the checkout's templates.
void copyTemplates(const QString& from, const QString& to) {
    // Every .rpt or .RPT file in the source folder or any of its subfolders is copied.
    QDirIterator it(from, {"*.rpt", "*.RPT"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Cutting the source prefix keeps the relative path, so "<from>A/x.rpt" lands at
        // "<to>A/x.rpt"; both folders end in "/", so no slash is lost or doubled.
        const QString target = to + file.mid(from.size());
        // The subfolder is made first because QFile::copy does not create missing folders.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The temporary folder is removed when main returns, so without an argument the PDF files are
    // removed with it.
    QTemporaryDir tmp;
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path());
    // The templates must sit in the Reports subfolder of this program folder, which the next line
    // fills.
    platform::os::setProgramFolder(tmp.path());
    copyTemplates(QStringLiteral(VIZIVEDUR_SOURCE "/Reports/"), tmp.path() + QStringLiteral("/Reports/"));

    db::ConnectionSettings s;
    s.database = QStringLiteral(":memory:");
    auto c = std::make_shared<db::Connection>(s);
    c->open();
    // Procedures are registered and the schema is made before the demo rows are loaded into it.
    server::registerProcedures();
    server::createSchema(*c);
    server::loadDemo(*c);
    db::setConnection(c.get());
    auto user = std::make_shared<suite::clsCurrentUser>(c);
    QString why;
    // A refused login prints the reason and ends with exit code 1 before any report runs.
    if (!user->login(QStringLiteral("RAD01"), QStringLiteral("rad01"), &why)) {
        std::printf("login refused: %s\n", qPrintable(why));
        return 1;
    }
    session().CurrentUser = user;
    session().UserEmployeeCode = user->employeecode();
    session().HospitalInfo.Company = QStringLiteral("Demo General Hospital");
    session().HospitalInfo.Address1 = QStringLiteral("1 Demo Street");
    common::SelectDepartment(QStringLiteral("XR"));

    // From here the scripted host gets the modal dialogs and the answers to prompts.
    ui::ScriptedUiHost host;
    ui::setHost(&host);
    // Any code search picks "LD01", the same radiologist typed into txtRadioID for rows that
    // require one.
    suite::clsCodeSearch::setPicker(
        [](const QString&, const db::Recordset&) { return std::optional<QString>("LD01"); });

    QElapsedTimer all;
    all.start();
    int reportsShown = 0, pages = 0;
    for (const reports::CatalogueRow& row : reports::Catalogue()) {
        const QString site = reports::variantSite(row);
        // The default variant has no site and runs as client "DEMO".
        session().HospitalInfo.ClientName = site.isEmpty() ? QStringLiteral("DEMO") : site;
        host.clear();
        QElapsedTimer t;
        t.start();
        std::shared_ptr<report::Report> shown;
        // Each report shown is written as the next numbered file, for example the fifth as
        // "005.pdf", and its rendered pages are added to the page total.
        auto keep = [&](QWidget* w) {
            if (auto* v = qobject_cast<frmReport*>(w)) shown = v->reportSource();
            if (shown) {
                const QString pdf = out.filePath(QStringLiteral("%1.pdf").arg(reportsShown + 1, 3, 10, QChar('0')));
                shown->exportPdf(pdf);
                pages += shown->render().pages.size();
            }
        };
        // The radiologist list comes before the report.
        if (row.before == reports::Before::ChooseRadiologist)
            host.onModal([](QDialog* p) {
                p->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
                return p->result();
            });
        // The report window itself is kept and closed at once with result 0.
        host.onModal([&](QDialog* d) {
            keep(d);
            return 0;
        });
        // The code is set before the dialog instance is fetched and filled.
        reports::frmDateRange::setReportCode(row.code);
        auto& d = reports::frmDateRange::instance();
        // Dates are typed month first, covering the demo's four weeks.
        d.findChild<QLineEdit*>(QStringLiteral("mskRange1"))->setText(QStringLiteral("11/02/2026"));
        d.findChild<QLineEdit*>(QStringLiteral("mskRange2"))->setText(QStringLiteral("11/30/2026"));
        if (row.before == reports::Before::RequireRadiologist) {
            d.findChild<QLineEdit*>(QStringLiteral("txtRadioID"))->setText(QStringLiteral("LD01"));
            // The queued Yes answers the prompt that the radiologist row raises after OK.
            host.answer(ui::vbYes);
        }
        d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        if (row.launch == reports::Launch::Panel)
            d.findChild<QRadioButton*>(QStringLiteral("optPatientType_0"))->click();
        // A report shown modeless is taken from the latest modeless window, which is then closed.
        if (!host.modeless.isEmpty()) {
            keep(host.modeless.last());
            host.modeless.last()->close();
        }
        // Pending events run, so the closed windows go away before the next row.
        QApplication::processEvents();
        if (shown) ++reportsShown;
        std::printf("%-32s %-7s %6lld ms%s\n", qPrintable(row.code), qPrintable(site),
                    static_cast<long long>(t.elapsed()), shown ? "" : "  (nothing shown)");
    }
    std::printf("%d of %lld reports shown, %d pages, in %lld ms\n", reportsShown,
                static_cast<long long>(reports::Catalogue().size()), pages, static_cast<long long>(all.elapsed()));
    // Teardown runs in the reverse order of setup, and the connection is detached last.
    ui::unloadAllForms();
    ui::setHost(nullptr);
    resetSession();
    db::setConnection(nullptr);
    return 0;
}
