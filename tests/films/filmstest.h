#pragma once
// Helpers of the films tests: the demo database with the X-ray section
// current (its requests R1001 and R1002 are patient L0001's), a logged-in
// user, and reading rows back.
#include "support/testdb.h"

#include <common/clsFunction.h>
#include <db/db.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QDateTime>

namespace ft {

inline const QDateTime kNow(QDate(2026, 12, 12), QTime(14, 30));

inline void fresh(const QString& site = {}, const char* section = "XRAY") {
    tst::TestDb::fresh();
    tst::TestDb::loadDemo();
    tst::TestDb::loginAs(QStringLiteral("RAD01"), QStringLiteral("rad01"));
    db::Connection::setServerNowForTests(kNow);
    Session& s = session();
    const bool ct = QLatin1String(section) == QLatin1String("CTSCAN");
    s.CurrentRevenueID = ct ? QStringLiteral("CT") : QStringLiteral("XR");
    s.CurrentGtype = ct ? QStringLiteral("1") : QStringLiteral("2");
    s.CurrentDeptForm = QLatin1String(section);
    s.CurrentSectionName = ct ? QStringLiteral("CT-SCAN") : QStringLiteral("X-RAY");
    s.UserEmployeeCode = QStringLiteral("RAD01");
    s.HospitalInfo.ClientName = site;
    common::OpenLoginSession(QStringLiteral("RAD01"));
}

// One text of the first row of a statement, "<none>" without a row.
inline QString scalar(const QString& sql, const QVariantList& params = {}) {
    const db::Recordset r = db::open(sql, params);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}

// The activity-log remarks of the session's login row.
inline QString activity() {
    return scalar(QStringLiteral("SELECT Remarks FROM tbVizivedur_UserLogin WHERE EmployeeID = "
                                 "'RAD01' AND LogOutDate IS NULL "
                                 "ORDER BY LogID DESC"));
}

} // namespace ft
