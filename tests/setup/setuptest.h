#pragma once
// Helpers of the set-up window tests: a fresh database with the demo, the
// administrator logged in with the X-ray section current, and the window
// driven as a user would.
#include "support/controls.h"
#include "support/testdb.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <editor/CommonDialog.h>
#include <platform/controls.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <setup/frmSetup.h>

#include <QObject>
#include <QPushButton>
#include <QRadioButton>

namespace st {

inline void fresh(const char* employee = "ADMIN", const char* password = "admin") {
    tst::TestDb::fresh();
    tst::TestDb::loadDemo();
    tst::TestDb::loginAs(QLatin1String(employee), QLatin1String(password));
    common::LoadRevenueSections(true);
    common::SelectDepartment(QStringLiteral("XR"));
    common::LoadRadioSetup(QStringLiteral("XR"));
    session().WindowsUser = QStringLiteral("WS-TESTER");
}

inline setup::frmSetup& window() { return setup::frmSetup::instance(); }

// Clicks the department option whose caption is the revenue code.
inline void chooseDepartment(setup::frmSetup& w, const QString& code) {
    for (QRadioButton* o : w.findChildren<QRadioButton*>())
        if (o->objectName().startsWith(QLatin1String("optDepartment_")) && o->text() == code) {
            o->click();
            return;
        }
    qFatal("no department option %s", qPrintable(code));
}

// "SAVE", answering the success message.
inline void save(ui::ScriptedUiHost& host, setup::frmSetup& w) {
    host.answer(ui::vbOK);
    tst::ctl<QPushButton>(w, "Command1")->click();
}

// A column of a department's stored row; "<no row>" without one.
inline QString stored(const QString& column, const QString& department = QStringLiteral("XR")) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT %1 FROM tbRadioSetup WHERE Department = ?").arg(column), {department});
    return r.isEmpty() ? QStringLiteral("<no row>") : r.text(0);
}

// The messages shown so far, one a line (for failure reports).
inline QString shownTexts(const ui::ScriptedUiHost& host) {
    QStringList texts;
    for (const ui::MessageBox& m : host.shown) texts << m.text;
    return texts.join(QLatin1Char('\n'));
}

// The fixture of a set-up window test: each test starts from a fresh
// database and session with a scripted host, and leaves no window loaded.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        fresh();
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        ui::unloadAllForms();
        editor::setOpenAnswer({});
        delete host;
        host = nullptr;
    }
};

} // namespace st
