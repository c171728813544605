#pragma once
// Helpers of the printing tests: a fresh demo database with the CT section
// current and the verified CT result R1003 of patient L0001 (DELA CRUZ, JUAN
// SANTOS; radiologist LD01, shown as MARIA SANTOS, printed as the doctor
// master names her, MARIA LOPEZ SANTOS), the result templates in the
// program folder, PDF printers only, and reading a PDF's text back.
#include "support/testdb.h"
#include "support/workstations.h"

#include <db/db.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <printing/ResultPrint.h>
#include <session/session.h>
#include <suite/clsCurrentUser.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace ptst {

inline QString source() { return qEnvironmentVariable("VIZIVEDUR_SOURCE"); }

// The CT section current for the logged-in `employee`, with the demo
// hospital's name (also a second workstation's, on the same database).
inline void ctSession(const char* employee) {
    Session& s = session();
    s.CurrentRevenueID = s.CurrentRevenueIDCopy = QStringLiteral("CT");
    s.CurrentDeptForm = QStringLiteral("CTSCAN");
    s.CurrentGtype = QStringLiteral("1");
    s.CurrentSectionName = QStringLiteral("CT-SCAN");
    s.CurrentResultTableName = QStringLiteral("tbCTResult");
    s.UserEmployeeCode = QLatin1String(employee);
    s.HospitalInfo.ClientName = QStringLiteral("DEMO");
    s.HospitalInfo.Company = QStringLiteral("Demo General Hospital");
    s.HospitalInfo.Address1 = QStringLiteral("1 Hospital Road, Demo City");
}

// A second workstation's process: its own connection to the shared
// database, `employee` logged in with the CT section current. Throws when
// the log-in is refused.
inline std::shared_ptr<db::Connection> workstationLogIn(const char* employee, const char* password) {
    auto c = std::make_shared<db::Connection>(tst::workstationSettings());
    c->open();
    db::setConnection(c.get());
    auto user = std::make_shared<suite::clsCurrentUser>(c);
    QString why;
    if (!user->login(QLatin1String(employee), QLatin1String(password), &why))
        throw std::runtime_error(why.toStdString());
    session().CurrentUser = user;
    session().LoginEmployeeCode = user->employeecode();
    ctSession(employee);
    return c;
}

// `shared`: on SQLite in a file that other workstations' connections open too.
inline void fresh(const char* employee = "RAD01", const char* password = "rad01", bool shared = false) {
    if (shared) tst::TestDb::freshFile();
    else tst::TestDb::fresh();
    tst::TestDb::loadDemo();
    // The default page layout rows of the upgrade step (a PostgreSQL test
    // database is emptied between tests, its rows included).
    if (db::open(QStringLiteral("SELECT COUNT(*) FROM tbRadioPrintAlignment")).value(0).toInt() == 0) {
        QFile step(source() + QStringLiteral("/server/upgrades/0066_print_layout.sql"));
        if (!step.open(QIODevice::ReadOnly)) qFatal("the page layout step is missing");
        const QString sql = QString::fromUtf8(step.readAll());
        tst::TestDb::exec(sql.mid(sql.indexOf(QStringLiteral("INSERT INTO"))));
    }
    tst::TestDb::loginAs(QLatin1String(employee), QLatin1String(password));
    ctSession(employee);
    const QString reports = platform::os::programFolder() + QStringLiteral("/Reports/");
    QDir().mkpath(reports);
    for (const char* f : {"RadioResult.rpt", "RadioResult_Formatted.rpt", "Signature.rpt", "TechSignature.rpt"})
        QFile::copy(source() + QStringLiteral("/Reports/") + QLatin1String(f), reports + QLatin1String(f));
    namespace pp = platform::print;
    pp::setPdfFolder(tst::TestDb::tempDir() + QStringLiteral("/pdf"));
    pp::setInstalledPrintersForTests({QLatin1String(pp::kMicrosoftPdf), QLatin1String(pp::kPdfCreator)});
    pp::printer().select(QLatin1String(pp::kMicrosoftPdf));
}

// The result window's values for the verified CT result R1003.
inline printing::ResultForm r1003() {
    printing::ResultForm f;
    f.txtTransNo = f.txtTransNum = f.propRequestnum = QStringLiteral("R1003");
    f.txtHospNo = QStringLiteral("L0001");
    f.txtAdmNo = QStringLiteral("8100001");
    f.txtSname = QStringLiteral("DELA CRUZ");
    f.txtFname = QStringLiteral("JUAN");
    f.txtMname = QStringLiteral("SANTOS");
    f.male = true;
    f.txtAge = QStringLiteral("46");
    f.txtTest = QStringLiteral("CT SCAN CHEST");
    f.txtDoctor = QStringLiteral("PEDRO SANTIAGO");
    f.txtRoomNo = QStringLiteral("301");
    f.txtAddress = QStringLiteral("12 RIZAL ST., SAN ROQUE, calamba, laguna");
    f.txtFileNo = QStringLiteral("CT-0007");
    f.txtControlNum = QStringLiteral("0000000001");
    f.txtTransDate = QStringLiteral("12/09/2026");
    f.examDate = QDateTime(QDate(2026, 12, 9), QTime(10, 30));
    f.interpretationRtf = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN CHEST\\par A 2.1 cm nodule is seen in the right upper lobe.\\par "
        "IMPRESSION: Pulmonary nodule; biopsy suggested.\\par}");
    f.txtRadio = QStringLiteral("MARIA SANTOS");
    f.txtRadioID = QStringLiteral("LD01");
    f.txtRadTechID = QStringLiteral("TECH01");
    f.propRevenueID = QStringLiteral("CT");
    f.propGType = QStringLiteral("1");
    f.PropRequestStatus = QStringLiteral("V");
    f.PatientBirthDate = QStringLiteral("05/14/1980");
    f.TranscribedByID = QStringLiteral("RAD01");
    return f;
}

// Result prints go to the printer without the report viewer.
inline void directPrinting() {
    platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                          QStringLiteral("DIRECTRESULTPRINTING"), QStringLiteral("1"));
}

inline QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString pdfText(const QString& file) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}
inline int pdfPageCount(const QString& file) {
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    const int at = info.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}
inline QStringList pdfFiles() {
    return QDir(tst::TestDb::tempDir() + QStringLiteral("/pdf"))
        .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
}
inline QString scalar(const QString& sql, const db::Params& p = {}) {
    const db::Recordset r = db::open(sql, p);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}

} // namespace ptst
