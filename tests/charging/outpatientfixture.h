#pragma once
// Shared fixture of the out-patient tests: two users, the X-ray and CT
// sections with set-up rows, the doctor's-fee department, the schema steps
// of the out-patient window.
#include "support/testdb.h"

#include <db/db.h>
#include <server/database.h>
#include <session/session.h>

#include <QDir>
#include <QFile>

namespace optest {

// Applies this branch's schema steps until the upgrade mechanism runs them
// with the schema.
inline void applyOutpatientSteps() {
    try {
        // A database kept between tests (PostgreSQL) has the tables, emptied.
        if (db::open(QStringLiteral("SELECT COUNT(*) FROM tbAssessmentNum")).valueAt(0, 0).toInt() == 0)
            db::execute(QStringLiteral("INSERT INTO tbAssessmentNum (AssessmentNum) VALUES (1)"));
        return;
    } catch (const db::Error&) {
    }
    const QDir dir(qEnvironmentVariable("VIZIVEDUR_SOURCE") + QStringLiteral("/server/upgrades"));
    for (const QString& name : dir.entryList({QStringLiteral("003*.sql"), QStringLiteral("004*.sql")}, QDir::Files,
                                             QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
        tst::TestDb::exec(QString::fromUtf8(f.readAll()));
    }
}

inline void revenue(const QString& id, const QString& form, const QString& gtype, const QString& name) {
    db::execute(QStringLiteral("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, RefNumSuffix, "
                               "RequestTableName, resultTableName, Active, DeptNum) VALUES (?, ?, ?, ?, ?, ?, ?, '1', 'IMG')"),
                {id, form, gtype, name, id.left(1), "tb" + id + "Request", "tb" + id + "Result"});
}

// A fresh database with user U1 (password "u1") logged in, the sections XR
// (current) and CT with set-up rows, and the out-patient schema steps.
inline void freshDepartment() {
    tst::TestDb::fresh();
    applyOutpatientSteps();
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

} // namespace optest
