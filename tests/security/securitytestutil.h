#pragma once
// Helpers of the security tests: answering the user library's password
// dialog, reading audit rows and the activity log.
#include <db/db.h>
#include <platform/uihost.h>
#include <suite/clsPasswordDialog.h>

#include <QLineEdit>
#include <QPushButton>

namespace sectst {

// The next password dialog gets this code and password and OK (or Cancel).
inline void answerPassword(ui::ScriptedUiHost& host, const QString& code, const QString& password, bool ok = true) {
    host.onModal([=](QDialog* d) {
        auto* f = qobject_cast<suite::frmPasswordDialog*>(d);
        if (!f) qFatal("expected the password dialog, got %s", qPrintable(d->objectName()));
        f->findChild<QLineEdit*>("txtEmployeeCode")->setText(code);
        f->findChild<QLineEdit*>("txtPassword")->setText(password);
        f->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel")->click();
        return d->result();
    });
}

inline int count(const QString& sql, const db::Params& params = {}) {
    return db::open(sql, params).valueAt(0, 0).toInt();
}

// Texts of every message box shown, in order.
inline QStringList messages(const ui::ScriptedUiHost& host) {
    QStringList out;
    for (const auto& m : host.shown) out << m.text;
    return out;
}

// True when a message looks like a database failure reaching the user.
inline bool anyDatabaseError(const ui::ScriptedUiHost& host) {
    for (const auto& m : host.shown) {
        const QString t = m.text.toLower();
        if (t.contains("syntax") || t.contains("sql") || t.contains("value too long") || t.contains("unable to"))
            return true;
    }
    return false;
}

} // namespace sectst
