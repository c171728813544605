#pragma once
// Shared fixture of the out-patient tests: two users, the X-ray and CT
// sections with set-up rows and the assessment counter.
#include "support/controls.h"
#include "support/testdb.h"

#include <db/db.h>
#include <server/database.h>
#include <session/session.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

namespace optest {

// The assessment counter's row, which the schema step inserts; a database
// kept between tests (PostgreSQL) has its tables emptied by the fixture.
inline void assessmentCounterRow() {
    if (db::open(QStringLiteral("SELECT COUNT(*) FROM tbAssessmentNum")).valueAt(0, 0).toInt() == 0)
        db::execute(QStringLiteral("INSERT INTO tbAssessmentNum (AssessmentNum) VALUES (1)"));
}

inline void revenue(const QString& id, const QString& form, const QString& gtype, const QString& name) {
    db::execute(
        QStringLiteral("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, RefNumSuffix, "
                       "RequestTableName, resultTableName, Active, DeptNum) VALUES (?, ?, ?, ?, ?, ?, ?, '1', 'IMG')"),
        {id, form, gtype, name, id.left(1), "tb" + id + "Request", "tb" + id + "Result"});
}

// A fresh database with user U1 (password "u1") logged in, the sections XR
// (current) and CT with set-up rows, and the out-patient schema steps.
// With `shared` the database is one that other connections can open too.
inline void freshDepartment(bool shared = false) {
    if (shared) tst::TestDb::freshFile();
    else tst::TestDb::fresh();
    assessmentCounterRow();
    tst::TestDb::exec(
        "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
        "VALUES ('U1', 'ONE', 'USER', 'IMG', '{SCRAMBLE:u1}', '');\n"
        "INSERT INTO tbRadioSetup (Department) VALUES ('XR');\n"
        "INSERT INTO tbRadioSetup (Department) VALUES ('CT');\n");
    revenue("XR", "XRAY", "2", "X-RAY");
    revenue("CT", "CTSCAN", "1", "CT-SCAN");
    tst::TestDb::loginAs("U1", "u1");
    Session& s = session();
    s.CurrentRevenueID = "XR";
    s.CurrentGtype = "2";
    s.CurrentDeptForm = "XRAY";
    s.CurrentSectionName = "X-RAY";
    s.DeptSetup.RevenueID = "XR";
    db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
}

// Patient H100 (DELA CRUZ) holds XR-5 and CT-9; with `namesake` a second
// DELA CRUZ (H101) holds XR-6, so the search by last name lists both.
inline void fileNumbersByLastName(bool namesake) {
    tst::TestDb::exec("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'H100', 'XR-5');\n"
                      "INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('CT', 'H100', 'CT-9');\n");
    if (namesake)
        tst::TestDb::exec("INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) "
                          "VALUES ('H101', 'DELA CRUZ', 'MARIA', 'S');\n"
                          "INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'H101', 'XR-6');\n");
}

// The patient header of the out-patient window as a hand-off left it: birth
// date, age/sex, civil status, address, insurance number, and the sex and
// civil-status options chosen ("-" for none).
inline QStringList shownPatient(const QWidget& w) {
    QStringList out;
    for (const char* box : {"txtBirth", "txtAgeSex", "txtCivil", "txtAddress", "txtPhilhealth"})
        out << tst::ctl<QLineEdit>(w, box)->text();
    const auto chosen = [&w](const QString& group, int options) {
        for (int i = 0; i < options; ++i)
            if (tst::ctl<QRadioButton>(w, group + QLatin1Char('_') + QString::number(i))->isChecked())
                return QString::number(i);
        return QStringLiteral("-");
    };
    out << chosen(QStringLiteral("optSex"), 2) << chosen(QStringLiteral("optCivil"), 6);
    return out;
}

} // namespace optest
