/*
 * Lists the current department's cash assessments found by patient name or hospital number, and
 * revokes or reprints the one selected. build lays out the hidden department buttons, the search
 * row, the grid and the commands, and wires their handlers. Form_Load shows the buttons for the
 * user's sections and clicks the chosen one, which switches the session's department and the
 * title. Every search goes through LoadAssessmentStatus, which fills the grid, replaces a waiting
 * line's empty status with its date, sets the widths and paints revoked rows red. Revoke and
 * reprint read the selected row through fixed column indices, and revoke reloads the list
 * afterwards.
 */
#include "frmAssessStatus.h"

#include "AssessDocuments.h"
#include "AssessQueries.h"

#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_Patient.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace charging {

namespace {
// Grid column indices of the bound status list. Revoke and reprint read the selected row through
// them, so they must match that list's column order.
constexpr int kStatusCol = 7, kRefNumCol = 5, kTransNumCol = 1, kRevenueCol = 8, kIdNumCol = 10;
}

frmAssessStatus::frmAssessStatus() : Form(QStringLiteral("frmAssessStatus"), QStringLiteral("Assessment Status")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setActivityName(QStringLiteral("Assessment Status"));
    setUnloadOnClose(true);
}

void frmAssessStatus::build() {
    auto* root = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    QMenu* mnuReport = menus->addMenu(QStringLiteral("Report"));
    mnuReport->setObjectName(QStringLiteral("mnuReport"));
    QAction* MnuPrintList = mnuReport->addAction(QStringLiteral("Print List"));
    MnuPrintList->setObjectName(QStringLiteral("MnuPrintList"));
    root->setMenuBar(menus);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"));
    band->addWidget(Label6);
    root->addWidget(Shape2);

    auto* departments = new QHBoxLayout;
    // Each button's handler captures its own index i by value, so a click always reports the
    // button that was pressed.
    for (int i = 1; i < int(optDepartment.size()); ++i) {
        optDepartment[size_t(i)] = ui::make<QRadioButton>(this, QStringLiteral("optDepartment_%1").arg(i));
        optDepartment[size_t(i)]->hide();
        departments->addWidget(optDepartment[size_t(i)]);
        onClick(optDepartment[size_t(i)], [this, i] { optDepartment_Click(i); });
    }
    departments->addStretch(1);
    root->addLayout(departments);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Patient Name")));
    txtLastname = ui::make<QLineEdit>(this, QStringLiteral("txtLastname"));
    search->addWidget(txtLastname, 1);
    search->addWidget(new QLabel(QStringLiteral("(Lastname, FirstName, MiddleName)")));
    optLastName = ui::make<QRadioButton>(this, QStringLiteral("optLastName"), QStringLiteral("&Last Name"));
    optHospNum = ui::make<QRadioButton>(this, QStringLiteral("optHospNum"), QStringLiteral("&HospNum"));
    optLastName->setChecked(true);
    chkShowPrevious =
        ui::make<QCheckBox>(this, QStringLiteral("chkShowPrevious"), QStringLiteral("&Show Previous Assessments"));
    for (QWidget* w : {static_cast<QWidget*>(optLastName), static_cast<QWidget*>(optHospNum),
                       static_cast<QWidget*>(chkShowPrevious)})
        search->addWidget(w);
    root->addLayout(search);

    grdTable = ui::make<grid::FlexGrid>(this, QStringLiteral("grdTable"));
    grdTable->setMinimumHeight(300);
    root->addWidget(grdTable, 1);

    auto* cmds = new QHBoxLayout;
    cmdReprint = ui::make<QPushButton>(this, QStringLiteral("cmdReprint"), QStringLiteral("&Print Charge Slip"));
    cmdRevoke = ui::make<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("&Revoke"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmds->addStretch(1);
    for (QPushButton* b : {cmdReprint, cmdRevoke, cmdClose}) cmds->addWidget(b);
    root->addLayout(cmds);
    resize(1100, 560);
    setScheme({Shape2}, {Label6});

    ui::onEnter(txtLastname, [this] { action([this] { txtLastname_Enter(); }); });
    onClick(chkShowPrevious, [this] { chkShowPrevious_Click(); });
    onClick(cmdRevoke, [this] { cmdRevoke_Click(); });
    onClick(cmdReprint, [this] { cmdReprint_Click(); });
    onClick(cmdClose, [this] { close(); });
    on(MnuPrintList, &QAction::triggered, [this] { MnuPrintList_Click(); });
}

void frmAssessStatus::Form_Load() {
    Session& s = session();
    // A department beyond the buttons keeps its place: no button is chosen.
    const int index = common::ShowDepartmentOptions(int(optDepartment.size()) - 1,
                                                    [this](int i) { return optDepartment[size_t(i)]; });
    // An index below 1 means no button is chosen, and the title still shows the session's current
    // section.
    if (index >= 1) {
        optDepartment[size_t(index)]->setChecked(true);
        optDepartment_Click(index);
    }
    Label6->setText(QStringLiteral(" Patient`s Assessment Status ") + s.CurrentSectionName);
}

// The chosen section becomes the session's department; the list keeps its
// lines until the next search.
void frmAssessStatus::optDepartment_Click(int index) {
    // If the button's tag is not accepted as a department, the radio setup, focus and title stay
    // as they were.
    if (!common::SelectDepartment(ui::Tag(optDepartment[size_t(index)]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    if (txtLastname->isVisible()) txtLastname->setFocus();
    Label6->setText(QStringLiteral(" Patient`s Assessment Status ") + session().CurrentSectionName);
}

// The printed list is always today's, whatever the grid currently shows.
void frmAssessStatus::MnuPrintList_Click() { ShowAssessmentList(QDate::currentDate()); }

void frmAssessStatus::Show() { ui::host().showModal(this); }

void frmAssessStatus::txtLastname_Enter() {
    // Empty search text is refused only when previous assessments are asked for; with the box
    // unticked the search runs with the empty text.
    if (txtLastname->text().trimmed().isEmpty() && chkShowPrevious->isChecked()) {
        ui::MsgBox(QStringLiteral("Please enter a search text."), ui::vbCritical, QStringLiteral("MESSAGE"));
        return;
    }
    LoadAssessmentStatus();
}

void frmAssessStatus::chkShowPrevious_Click() {
    // Both ticking and unticking the box need search text, and either one reloads the list with
    // the new flag.
    if (txtLastname->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a search text."), ui::vbInformation);
        return;
    }
    LoadAssessmentStatus();
}

void frmAssessStatus::LoadAssessmentStatus() {
    // A name search removes apostrophes and leaves the hospital number argument empty, so "O'Neil"
    // is sent as "ONeil". A hospital number search sends the text as typed, with an empty name.
    const bool byHospNum = optHospNum->isChecked();
    const QString text = txtLastname->text();
    const auto r = assess::AssessmentStatusList(
        session().CurrentRevenueID, byHospNum ? QString() : QString(text).remove(QLatin1Char('\'')),
        byHospNum ? text : QString(), chkShowPrevious->isChecked(), common::GetDateToday());
    grdTable->Clear();
    // With no result the grid is cut to one row and both commands stay disabled until a search
    // finds lines.
    if (r.isEmpty()) {
        grdTable->setRows(1);
        cmdRevoke->setEnabled(false);
        cmdReprint->setEnabled(false);
        return;
    }
    common::BindRecordset(*grdTable, r);
    // A line waiting at the cashier shows its transaction date as its status.
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.textAt(i, QStringLiteral("RecordStatus")).isEmpty())
            grdTable->setTextMatrix(i + 1, kStatusCol,
                                    r.valueAt(i, 8).toDateTime().toString(QStringLiteral("MM/dd/yyyy")));
    cmdRevoke->setEnabled(true);
    cmdReprint->setEnabled(true);
    // Widths cover the first 13 columns, and any column beyond them gets width 0. The zero widths
    // hide columns 1, 3, 8 and 12, so the transaction number and revenue columns read by revoke
    // are not visible.
    static const int widths[] = {100, 0, 4000, 0, 3000, 1250, 1000, 1000, 0, 2000, 1000, 1500, 0};
    for (int c = 0; c < grdTable->Cols(); ++c) grdTable->setColWidth(c, c < 13 ? widths[c] : 0);
    MarkAssessmentRows();
}

void frmAssessStatus::MarkAssessmentRows() {
    // Data rows start at 1 and the fixed column 0 is left uncoloured. Only a status that reads
    // exactly "REVOKED" after trimming turns the row red.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (grdTable->TextMatrix(r, kStatusCol).trimmed() != QLatin1String("REVOKED")) continue;
        for (int c = 1; c < grdTable->Cols(); ++c) grdTable->setCellForeColor(r, c, QColor(255, 0, 0));
    }
}

void frmAssessStatus::cmdRevoke_Click() {
    // When the department setup has LoginID set, only a verified administrator may revoke.
    // Otherwise the check is skipped.
    if (session().DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const int row = grdTable->Row();
    // The heading row, an out-of-range row or a row with no reference number does nothing.
    if (row < 1 || row >= grdTable->Rows()) return;
    const QString refNum = grdTable->TextMatrix(row, kRefNumCol).trimmed();
    if (refNum.isEmpty()) return;
    // The server's check runs before the user is asked to confirm, so an assessment that cannot be
    // revoked never reaches the question.
    if (!assess::CanRevokeAssessment(refNum)) {
        ui::MsgBox(QStringLiteral("You cannot revoke this Assessment."), ui::vbInformation,
                   QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to revoke assessment?"), ui::vbYesNo | ui::vbCritical) != ui::vbYes)
        return;
    // The transaction number and revenue come from hidden columns of the same row.
    assess::RevokeAssessment(grdTable->TextMatrix(row, kTransNumCol), refNum, grdTable->TextMatrix(row, kRevenueCol));
    ui::MsgBox(QStringLiteral("Assessment has been revoked."), ui::vbInformation);
    common::LogActivity(QStringLiteral("Click Revoke; "));
    // Reloading refreshes the list, so the revoked line shows its new status in red.
    LoadAssessmentStatus();
}

// The charge slip of the current row's assessment, shown in the viewer, and
// the cash request form after it where the department prints them.
void frmAssessStatus::cmdReprint_Click() {
    const int row = grdTable->Row();
    // Same row guard as revoke. A header row or a blank reference number shows nothing.
    if (row < 1 || row >= grdTable->Rows()) return;
    const QString refNum = grdTable->TextMatrix(row, kRefNumCol);
    if (refNum.trimmed().isEmpty()) return;
    const Session& s = session();
    // A site with its own forms: the server's reprint, its audit row, and
    // the site's charge slip of the cash patient.
    if (s.DeptSetup.ClientForm) {
        assess::ReprintAssessment(refNum, s.currentEmployeeCode(), s.CurrentDeptForm);
        common::LogActivity(QStringLiteral("Click Reprint; "));
        common::ShowReportWithParams(
            QStringLiteral("VIZIVEDUR"), common::ReportsFolder() + QStringLiteral("ChargeSlip.rpt"),
            QStringLiteral("CHARGESLIP"), false, {refNum, QStringLiteral("CASH"), s.CurrentRevenueID});
        return;
    }
    // The slip is shown for the row's ID number, passing an empty string as the third argument.
    ShowAssessmentSlip(refNum, grdTable->TextMatrix(row, kIdNumCol), QString());
    if (session().DeptSetup.CashRequestForm) PrintCashRequestForm(refNum, session().CurrentRevenueID, false);
}

} // namespace charging
