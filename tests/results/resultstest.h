#pragma once
// Helpers of the result-window tests: a fresh database with the demo, whose
// result requests are R1001 (new) ... R1007, a logged-in user in a department,
// and opening a result window as the work-list does.
#include "support/testdb.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <results/frmResultEntry.h>
#include <server/database.h>
#include <session/session.h>

#include <QPushButton>
#include <QTest>

namespace rt {

// A fresh database, the demo and the result requests; `employee` logged in
// with the X-ray section current and no numbered setting on.
inline void fresh(const char* employee = "RAD01", const char* password = "rad01") {
    tst::TestDb::fresh();
    tst::TestDb::loadDemo();
    tst::TestDb::loginAs(QLatin1String(employee), QLatin1String(password));
    Session& s = session();
    s.CurrentRevenueID = s.CurrentRevenueIDCopy = QStringLiteral("XR");
    s.CurrentDeptForm = QStringLiteral("XRAY");
    s.CurrentGtype = QStringLiteral("2");
    s.CurrentSectionName = QStringLiteral("X-RAY");
    s.DeptSetup.ResultEdit = 2;
    s.Right06 = true;
}

// Opens a request as the work-list does; nullptr when the opening stopped.
inline results::frmResultEntry* open(const QString& requestNum, const QString& revenueID, const QString& gtype,
                                     const QString& hospNum, const QString& status) {
    auto* w = new results::frmResultEntry;
    w->propRequestnum = requestNum;
    w->propRevenueID = revenueID;
    w->propGType = gtype;
    w->PropHospNum = hospNum;
    w->PropRequestStatus = status;
    if (!w->OpenRequest()) {
        if (auto* h = dynamic_cast<ui::ScriptedUiHost*>(&ui::host()))
            qWarning("opening stopped: %s", qPrintable(h->lastText()));
        return nullptr;
    }
    return w;
}

inline bool enabled(QWidget* w, const char* name) {
    auto* b = w->findChild<QWidget*>(QLatin1String(name));
    if (!b) qFatal("no control %s", name);
    return b->isEnabled();
}

} // namespace rt
