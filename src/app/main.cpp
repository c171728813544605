// Program entry: one running copy per workstation, the database prepared,
// then the main window, whose load logs the user in.
#include <db/connection.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <results/frmRequestFile.h>
#include <results/frmResultEntry.h>
#include <worklist/WorklistOpen.h>
#include <server/database.h>
#include <shell/Main.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizivedur"));
    QApplication::setOrganizationName(QStringLiteral("Vizivedur"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    platform::os::SingleInstance instance;
    if (shell::AnotherCopyRunning(instance)) return 0;
    platform::os::watchInput();

    try {
        db::Connection c(db::ConnectionSettings::fromEnvironment());
        c.open();
        server::prepareDatabase(c);
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
        return 1;
    }

    results::RegisterWindows();
    // The work-list opens each request in a new result window.
    worklist::setResultWindowOpener([](const worklist::OpenRequest& r) {
        auto* w = new results::frmResultEntry;
        w->propRequestnum = r.requestNum;
        w->propRevenueID = r.revenueID;
        w->propGType = r.gType;
        w->PropHospNum = r.hospNum;
        w->PropRequestStatus = r.status;
        w->PropProcedureDate = r.procedureDate;
        return w->OpenRequest();
    });
    if (!shell::Main()) return 0;
    return app.exec();
}
