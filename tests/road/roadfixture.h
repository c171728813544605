#pragma once
// What the road tests share: a user's session started through the log-in as
// the program starts it, his work-list with every section he reads searched,
// and a request's row in it.
#include "lookup/lookuptest.h"
#include "shell/shellfixture.h"
#include "support/localsmtp.h"

#include <results/frmResultEntry.h>
#include <worklist/WorklistOpen.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>

namespace road {

// The main window of `user` (his password is his code in small letters), the
// windows of the session before closed; nullptr when the log-in failed.
inline frmMain* startAs(ui::ScriptedUiHost& host, const QString& user) {
    ui::unloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (results::frmResultEntry* w : results::frmResultEntry::openWindows()) delete w;
    host.clear();
    frmMain* w = shelltest::start(host, user, user.toLower());
    if (w) w->show();
    host.clear();
    return w;
}

// The work-list from the main window's "Results", every section of the user
// ticked and searched.
inline frmStatusPatientList& worklistWindow(frmMain& main) {
    if (!frmStatusPatientList::isLoaded()) tst::ctl<QPushButton>(main, "cmdMain_0")->click();
    frmStatusPatientList& w = frmStatusPatientList::instance();
    for (QCheckBox* b : w.findChildren<QCheckBox*>())
        if (b->objectName().startsWith(QLatin1String("chkRevenues")) && b->isVisibleTo(&w)) b->setChecked(true);
    tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
    return w;
}

// The work-list row of a request; -1 when it is not listed.
inline int listed(const frmStatusPatientList& w, const QString& requestNum) {
    return lt::findRow(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), worklist::colRequestNum, requestNum);
}

// A local mail server for the day, its messages saved in the returned
// inbox folder, and the program's mail settings pointing at it with the
// department's sender; "" when it could not start.
inline QString startMailServer(QProcess& smtp, const QString& python) {
    const QString inbox = tst::TestDb::tempDir() + QStringLiteral("/inbox");
    QDir().mkpath(inbox);
    const int port = tst::freeLocalPort();
    if (!tst::startLocalSmtp(smtp, python, tst::TestDb::tempDir() + QStringLiteral("/smtp.py"), inbox, port) ||
        !tst::useLocalSmtp(tst::TestDb::tempDir() + QStringLiteral("/vizivedur.ini"), port,
                           QStringLiteral("Sender=results@demo-hospital.example\n")))
        return {};
    return inbox;
}

// The end of a day's test: the local mail server stopped, the windows and
// the work-list's opener gone, the session's hooks reset.
inline void endDay(QProcess& smtp) {
    tst::stopLocalSmtp(smtp);
    qunsetenv("VIZIVEDUR_CONFIG");
    for (results::frmResultEntry* w : results::frmResultEntry::openWindows()) delete w;
    worklist::setResultWindowOpener({});
    shelltest::finish();
    ui::setHost(nullptr);
}

} // namespace road
