#include "frmMain.h"

#include <common/ModFunc.h>
#include <db/db.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

frmMain::frmMain() {
    setObjectName("frmMain");
    setWindowTitle(QString::fromLatin1(ui::kAppTitle));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    lblUser = new QLabel(central);
    lblUser->setObjectName("lblUser");
    lblDate = new QLabel(central);
    lblDate->setObjectName("lblDate");
    layout->addWidget(lblUser);
    layout->addWidget(lblDate);
    layout->addStretch();
    setCentralWidget(central);
    resize(1024, 700);
}

void frmMain::Form_Load() {
    Session& s = session();
    s.CreatingCurrentUser = true;
    s.CurrentUser = std::make_shared<suite::clsCurrentUser>();
    s.CreatingCurrentUser = false;
    Login();
}

void frmMain::Login() {
    Session& s = session();
    s.CurrentUser->PasswordDeptCode = QStringLiteral("IMG");
    s.CurrentUser->hwndParentForm = this;
    s.CurrentUser->ShowMain();
    if (!s.CurrentUser->Connected) {
        Unload();
        return;
    }
    db::setConnection(&s.CurrentUser->SQLConnection());
    s.UserEmployeeCode = s.LoginEmployeeCode = s.CurrentUser->employeecode();
    setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromLatin1(ui::kAppTitle), s.CurrentUser->employeename()));
    lblUser->setText(s.CurrentUser->Initial());
    lblDate->setText(QStringLiteral(" Today is ") +
                     QLocale(QLocale::English).toString(QDate::currentDate(), "dddd, dd MMMM yyyy"));
}

bool frmMain::loggedIn() const {
    return session().CurrentUser && session().CurrentUser->Connected;
}

void frmMain::closeEvent(QCloseEvent* e) {
    if (loggedIn()) common::RunClientUpdate();
    e->accept();
}
