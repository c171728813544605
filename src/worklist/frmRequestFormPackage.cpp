/*
 * Lists the pending package requests of the current department in a grid. The user can print the
 * request form of the current row, or mark that row recognized and then print it. The mode passed
 * to Show is parked in a static before the window is built, and build copies it into mode_.
 * prepaid() on that mode picks which list the query returns and which heading the form shows.
 * Opening either takes a department option, whose click reloads the list, or loads the current
 * department's list directly. Column 1 holds the hospital number and column 8 the charge slip that
 * both actions key on.
 */
#include "frmRequestFormPackage.h"

#include "RequestFormQueries.h"

#include <common/Form.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCurrentUser.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace worklist {

namespace {
// Shared by the Close button and Form_Unload, so both log entries read alike.
const QString kExit = QStringLiteral("Exit Pending Request Form; ");
} // namespace

frmRequestFormPackage::frmRequestFormPackage()
    : Form(QStringLiteral("frmRequestFormPackage"), QStringLiteral("Pending Requests")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmRequestFormPackage::Show(const QString& mode) {
    Unload();
    // Set after the old window is gone and before instance() builds the new one. build reads it at
    // that point, so a mode stored later would not reach this window.
    s_nextMode = mode;
    ui::host().showModal(&instance());
    Unload();
}

void frmRequestFormPackage::build() {
    // Fixed here for the window's life unless setMode changes it; prepaid() reads it on every load
    // and print.
    mode_ = s_nextMode;
    auto* Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QVBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Pending Requests"));
    QFont f = Label6->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label6->setFont(f);
    band->addWidget(Label6, 0, Qt::AlignHCenter);
    auto* options = new QHBoxLayout;
    addDepartmentOptions(Shape2, options, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    band->addLayout(options);
    auto* hint = new QLabel(QStringLiteral("Double-click on the patient you want to process."), this);
    grdRequest = ui::make<grid::FlexGrid>(this, QStringLiteral("grdRequest"));
    cmdAccept = ui::make<QPushButton>(this, QStringLiteral("cmdAccept"), QStringLiteral("Recognized"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print Request Form"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint);
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(grdRequest, 1);
    layout->addLayout(buttons);
    resize(1000, 560);
    setScheme({Shape2}, {Label6});

    onClick(cmdAccept, [this] { cmdAccept_Click(); });
    onClick(cmdPrint, [this] { PrintPackageRequestForm(); });
    // Close logs the exit, and the unload logs it again.
    onClick(cmdClose, [this] {
        common::LogActivity(kExit);
        unloadForm();
    });
}

void frmRequestFormPackage::Form_Load() {
    Session& s = session();
    bool loaded = false;
    if (s.DeptSetup.UnifiedSections) {
        // A returned index of 1 or more is a chosen option; any lower value falls through to the
        // current department's list.
        const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        if (index >= 1) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
            loaded = true;
        }
    }
    // Without a department option the current department's list loads.
    if (!loaded) SearchPrepaidRequests();
    s.RequestFromList = QStringLiteral("1");
    // Written after any department click, so the title set below replaces the one
    // optDepartment_Click gave.
    Label6->setText((prepaid() ? QStringLiteral(" Industrial/Package ") : QStringLiteral(" Package ")) +
                    QStringLiteral("Pending Requests"));
    setWindowTitle(Label6->text());
    common::LogActivity(QStringLiteral("Open Pending Request Form; "));
}

void frmRequestFormPackage::Form_Unload() { common::LogActivity(kExit); }

void frmRequestFormPackage::optDepartment_Click(int index) {
    // A refused department switch leaves the list and the title as they were.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    SearchPrepaidRequests();
    setWindowTitle(session().CurrentSectionName + QLatin1Char(' ') + Label6->text());
}

void frmRequestFormPackage::SearchPrepaidRequests() {
    grdRequest->Clear();
    const auto rs = PendingPackageRequests(prepaid(), session().CurrentRevenueID);
    // An empty result keeps two rows, a heading and one blank. It also disables both actions, so
    // neither can act on a row from an earlier list.
    if (rs.rowCount() < 1) {
        grdRequest->Clear();
        grdRequest->setRows(2);
        cmdAccept->setEnabled(false);
        cmdPrint->setEnabled(false);
        return;
    }
    // One fixed column is ensured before binding, so column 0 stays fixed whatever the previous
    // binding left.
    if (grdRequest->FixedCols() < 1) grdRequest->setFixedCols(1);
    common::BindRecordset(*grdRequest, rs);
    cmdAccept->setEnabled(true);
    cmdPrint->setEnabled(true);
}

void frmRequestFormPackage::cmdAccept_Click() {
    const int r = grdRequest->Row();
    // Row 0 is the heading. A row past the end, a grid without column 8, or an empty slip is
    // ignored.
    if (r < 1 || r >= grdRequest->Rows() || grdRequest->Cols() <= 8) return;
    const QString slip = platform::Trim(grdRequest->TextMatrix(r, 8));
    if (slip.isEmpty()) return;
    Session& s = session();
    const QString employee = s.CurrentUser ? s.CurrentUser->employeecode() : s.UserEmployeeCode;
    // guardAs returns false when the lambda throws. A zero count from RecognizePackageRequest is
    // thrown on purpose, so "no matching request" is reported under the same title and prefix as
    // any other failure.
    const bool recognized = ui::guardAs(
        QString::fromLatin1(ui::kMsgTitle), ui::vbCritical, QStringLiteral("Failed to recognize. "), {}, [&] {
            if (RecognizePackageRequest(prepaid(), slip, s.CurrentRevenueID, employee) == 0)
                throw std::runtime_error(
                    QStringLiteral("No pending request carries the charge slip %1.").arg(slip).toStdString());
        });
    if (!recognized) return;
    common::LogActivity(QStringLiteral("Click Reognized the Prepaid Request; "));
    // The list is not reloaded: the recognized row stays in the grid and its form prints straight
    // away.
    PrintPackageRequestForm();
}

QString frmRequestFormPackage::GetRequestingDoctor(const QString& reference, const QString& type) const {
    return RequestingDoctorOf(reference, type);
}

QString frmRequestFormPackage::GetPackageName(const QString& referenceNum) const { return PackageNameOf(referenceNum); }

void frmRequestFormPackage::PrintPackageRequestForm() {
    const int r = grdRequest->Row();
    // Same guard as cmdAccept_Click, since Recognized calls this for the same row.
    if (r < 1 || r >= grdRequest->Rows() || grdRequest->Cols() <= 8) return;
    const QString slip = platform::Trim(grdRequest->TextMatrix(r, 8));
    const QString hosp = grdRequest->TextMatrix(r, 1);
    if (slip.isEmpty()) return;
    Session& s = session();
    // The printing employee's name is empty when the session has no CurrentUser object.
    common::PrepareReport(common::ReportsFolder() + QStringLiteral("RadioConsultationCharged.rpt"),
                          QStringLiteral("VIZIVEDUR"),
                          {slip, s.CurrentRevenueID, s.HospitalInfo.Company, s.HospitalInfo.Address1, s.HospitalTitle,
                           s.CurrentUser ? s.CurrentUser->employeename() : QString(), hosp, QString()});
    // A report that failed to open gets no subreports and is not shown.
    if (!common::ReportOpened) return;
    if (s.RisSettings.PatientPhotoOnForm)
        common::PrepareSubreport(QStringLiteral("PatientPhoto"), QStringLiteral("Patient_data"), {});
    // Both item subreports take the same slip, revenue ID and hospital number as the main form.
    if (siteRules().itemsChargedOnRequestForm) {
        common::PrepareSubreport(QStringLiteral("ItemCharged"), QStringLiteral("VIZIVEDUR"),
                                 {slip, s.CurrentRevenueID, hosp});
        common::PrepareSubreport(QStringLiteral("ItemCharged2"), QStringLiteral("VIZIVEDUR"),
                                 {slip, s.CurrentRevenueID, hosp});
    }
    common::ShowReport(false, QStringLiteral("Vizivedur Request Form"), false, 1, {}, {}, {}, {}, {});
}

} // namespace worklist
