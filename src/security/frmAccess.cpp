#include "frmAccess.h"

#include <db/db.h>
#include <platform/controls.h>
#include <platform/uihost.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

frmAccess::frmAccess() {
    setObjectName("frmAccess");
    setWindowTitle(QStringLiteral("ENTER PASSWORD :"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    txtPassword = new QLineEdit(frame);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(50);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(txtPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    setMinimumWidth(260);

    ui::onKeyPress(txtPassword, [this](int& key) {
        s_canAccess = false;
        if (key == ui::vbKeyReturn) {
            key = 0;
            txtPassword_Enter();
        }
    });
}

void frmAccess::Form_Load() { s_canAccess = false; }

void frmAccess::txtPassword_Enter() {
    s_canAccess = false;
    try {
        const db::Recordset r = db::open(QStringLiteral("SELECT OPDPassword FROM tbHospitalInfo LIMIT 1"));
        // A Null password never matches; the comparison is exact.
        if (!r.isEmpty() && !r.isNull("OPDPassword") && r.text("OPDPassword") == txtPassword->text())
            s_canAccess = true;
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::vbCritical, QLatin1String(ui::kMsgTitle));
    }
    QDialog::accept();
    Unload();
}

void frmAccess::reject() {
    QDialog::reject();
    Unload();
}
