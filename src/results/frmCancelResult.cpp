#include "frmCancelResult.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <platform/controls.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

frmCancelResult::frmCancelResult() {
    setObjectName(QStringLiteral("frmCancelResult"));
    setWindowTitle(QStringLiteral("Requestnum Entry"));
    auto* root = new QVBoxLayout(this);
    txtRequestNum = new QLineEdit(this);
    txtRequestNum->setObjectName(QStringLiteral("txtRequestNum"));
    root->addWidget(txtRequestNum);
    root->addWidget(new QLabel(QStringLiteral("Press F12 to view details of the RequestNum"), this));
    auto* buttons = new QHBoxLayout;
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);
    fraDetails = new QWidget(this);
    auto* g = new QGridLayout(fraDetails);
    auto field = [&](int row, const QString& caption, QLineEdit*& box, const char* name) {
        g->addWidget(new QLabel(caption, fraDetails), row, 0);
        box = new QLineEdit(fraDetails);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        g->addWidget(box, row, 1);
    };
    field(0, QStringLiteral("Ref. No.:"), txtRefnum, "txtRefnum");
    field(1, QStringLiteral("Name:"), txtPatientname, "txtPatientname");
    field(2, QStringLiteral("Exam:"), txtExam, "txtExam");
    field(3, QStringLiteral("Transdate:"), txtTransdate, "txtTransdate");
    fraDetails->hide();
    root->addWidget(fraDetails);
    ui::setCancelButton(this, cmdCancel);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Guarded([&] { cmdDelete_Click(); }); });
    ui::onKeyDown(txtRequestNum, [this](int& k, int) {
        if (k != ui::vbKeyF1 + 11) return;
        k = 0;
        Guarded([&] { ShowDetails(); });
    });
}

void frmCancelResult::Show() { ui::host().showModal(this); }

void frmCancelResult::ShowDetails() {
    fraDetails->show();
    resize(width(), platform::px(3795));
    const auto r = GetRequest(txtRequestNum->text().trimmed(), session().CurrentRevenueID);
    if (r.isEmpty()) return;
    txtTransdate->setText(r.text("TransDate"));
    txtExam->setText(r.text("Description"));
    txtPatientname->setText(r.text("PatientName"));
    txtRefnum->setText(r.text("RefNum"));
}

void frmCancelResult::cmdDelete_Click() {
    const Session& s = session();
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    CancelResult(txtRequestNum->text().trimmed(), s.CurrentRevenueID);
    AuditRow(s.CurrentDeptForm, QStringLiteral("CANCEL RESULT (") + txtRequestNum->text() + QLatin1Char(')'));
    ui::MsgBox(QStringLiteral("Record Successfully Updated. \nYou can now enter new results."), ui::vbInformation,
               QStringLiteral("Notification"));
    accept();
}

} // namespace results
