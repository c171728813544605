/*
 * Holds the one process-wide Session, resets it, and picks the employee an action is recorded
 * under.
 */
#include "session.h"

#include <db/db.h>

Session& session() {
    static Session s;
    return s;
}

void resetSession() {
    db::setConnection(nullptr);
    session() = Session{};
}

QString Session::actingEmployeeCode() const { return DeptSetup.LoginID ? VerifiedEmployeeID : currentEmployeeCode(); }

QString Session::actingEmployeeCode(const QString& confirmedInAction) const {
    const QString confirmed = confirmedInAction.trimmed();
    // A confirmation of only whitespace counts as none and falls back to the logged-in user.
    return DeptSetup.LoginID && !confirmed.isEmpty() ? confirmed : currentEmployeeCode();
}
