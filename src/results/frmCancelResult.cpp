/*
 * Implements a modal window that takes a request number. F12 in that box shows the request's
 * details, and Delete cancels its stored result. ShowDetails and cmdDelete_Click both trim the
 * typed number and pair it with the session's current revenue ID, so both act on the same request.
 */
#include "frmCancelResult.h"

#include "ResultQueries.h"

#include <platform/controls.h>
#include <platform/kit.h>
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

frmCancelResult::frmCancelResult() : Form(QStringLiteral("frmCancelResult"), QStringLiteral("Requestnum Entry")) {}

void frmCancelResult::build() {
    auto* root = new QVBoxLayout(this);
    txtRequestNum = ui::make<QLineEdit>(this, QStringLiteral("txtRequestNum"));
    root->addWidget(txtRequestNum);
    root->addWidget(new QLabel(QStringLiteral("Press F12 to view details of the RequestNum"), this));
    auto* buttons = new QHBoxLayout;
    cmdDelete = ui::make<QPushButton>(this, QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Exit"));
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);
    fraDetails = ui::make<QWidget>(this, QStringLiteral("fraDetails"));
    auto* g = new QGridLayout(fraDetails);
    // field adds a caption and a read-only box to the details grid, so the details can be viewed
    // but not edited.
    auto field = [&](int row, const QString& caption, QLineEdit*& box, const char* name) {
        g->addWidget(new QLabel(caption, fraDetails), row, 0);
        box = ui::make<QLineEdit>(fraDetails, QLatin1String(name));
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
    onClick(cmdCancel, [this] { reject(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onKeyDown(txtRequestNum, [this](int& k, int) {
        // F1 + 11 is the F12 key code. Setting k to 0 swallows the key so the box does not handle
        // it as well.
        if (k != ui::vbKeyF1 + 11) return;
        k = 0;
        action([this] { ShowDetails(); });
    });
}

void frmCancelResult::Show() { ui::host().showModal(this); }

void frmCancelResult::ShowDetails() {
    fraDetails->show();
    // The window grows to fit the details; the height is given in twips and converted to pixels.
    resize(width(), platform::px(3795));
    const auto r = GetRequest(txtRequestNum->text().trimmed(), session().CurrentRevenueID);
    // An unknown request keeps the frame shown with whatever the boxes held before.
    if (r.isEmpty()) return;
    txtTransdate->setText(r.text("TransDate"));
    txtExam->setText(r.text("Description"));
    txtPatientname->setText(r.text("PatientName"));
    txtRefnum->setText(r.text("RefNum"));
}

void frmCancelResult::cmdDelete_Click() {
    const Session& s = session();
    // When the set-up has a LoginID, the administrator check must pass first; if it fails, nothing
    // is cancelled.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    CancelResult(txtRequestNum->text().trimmed(), s.CurrentRevenueID);
    // The audit text uses the untyped-trimmed number as typed, so " 123" is written as "CANCEL
    // RESULT ( 123)".
    AuditRow(s.CurrentDeptForm, QStringLiteral("CANCEL RESULT (") + txtRequestNum->text() + QLatin1Char(')'));
    ui::MsgBox(QStringLiteral("Record Successfully Updated. \nYou can now enter new results."), ui::vbInformation,
               QStringLiteral("Notification"));
    accept();
}

} // namespace results
