/*
 * Lets the user look up a receipt number, lists that receipt's cancelled exam lines in a grid, and
 * issues a credit memo for the lines the user marks, then prints the refund form and closes.
 * txtCSlip_Enter is the entry point: it stores the receipt in orNum_, fills the patient boxes from
 * the first returned row and a patient search, keeps any earlier issue in earlier_ for Reprint,
 * and reloads the grid. The grid's column 0 holds a "*" mark that a double-click toggles, and
 * cmdSave_Click gathers the marked rows into CreditLine values for IssueCreditMemo. printReport
 * serves both a fresh issue and a reprint, while cmdPrint_Click prints a single memo or slip for
 * the current grid row.
 */
#include "frmCreditMemo.h"

#include "BillingControls.h"
#include "CreditMemo.h"

#include <common/gridbind.h>
#include <common/modReport.h>
#include <lookup/DoctorCodeSearch.h>
#include <lookup/clsPatientInfo.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace billing {

using platform::Trim;

namespace {
// Grid columns of the bound list (0 carries the mark).
enum { mMark = 0, mCsNum = 1, mQuantity = 7, mItem = 8, mAmount = 9, mDescription = 10, mRevenue = 13 };
// Message-box title for this form, set as its message title and passed to the NothingMarked and
// Failed outcome boxes of a save.
const QString kMemoTitle = QString::fromLatin1(ui::kMsgTitle);
} // namespace

frmCreditMemo::frmCreditMemo() : Form(QStringLiteral("frmCreditMemo"), QStringLiteral("Credit Memo/ Refund Slip")) {
    setMessageTitle(kMemoTitle);
    setUnloadOnClose(true);
}

void frmCreditMemo::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    auto* title = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Credit Memo/ Refund Slip"));
    band->addWidget(title);
    root->addWidget(Shape2);

    auto* info = ui::make<QGroupBox>(this, QStringLiteral("fraHospital"), QStringLiteral("Hospital Information"));
    auto* ig = new QGridLayout(info);
    // CaptionedBox builds each captioned line edit at the given grid row and column; the alias
    // keeps the six calls short.
    const auto box = CaptionedBox;
    txtCSlip = box(ig, info, "txtCSlip", "OR Num.", 0, 0, false);
    txtHospNo = box(ig, info, "txtHospNo", "Hospital No.", 0, 2, true);
    txtAdmNo = box(ig, info, "txtAdmNo", "Admission No.", 0, 4, true);
    root->addWidget(info);
    auto* name = ui::make<QGroupBox>(this, QStringLiteral("fraName"), QStringLiteral("Patient's Name"));
    auto* ng = new QGridLayout(name);
    txtSname = box(ng, name, "txtSname", "Last Name", 0, 0, true);
    txtFname = box(ng, name, "txtFname", "First Name", 0, 2, true);
    txtMname = box(ng, name, "txtMname", "Middle Name", 0, 4, true);
    root->addWidget(name);

    auto* requests = ui::make<QGroupBox>(this, QStringLiteral("fraRequests"), QStringLiteral("Requests"));
    auto* rl = new QVBoxLayout(requests);
    rl->addWidget(ui::make<QLabel>(requests, QStringLiteral("Label3"),
                                   QStringLiteral("Click on the examination you want to cancel.")));
    grdExams = ui::make<grid::FlexGrid>(requests, QStringLiteral("grdExams"));
    grdExams->setMinimumHeight(160);
    rl->addWidget(grdExams);
    root->addWidget(requests, 1);

    auto* fme = ui::make<QGroupBox>(this, QStringLiteral("FmeCM"));
    auto* fl = new QHBoxLayout(fme);
    optType[0] = ui::make<QRadioButton>(fme, QStringLiteral("optType_0"), QStringLiteral("Credit Memo"));
    optType[1] = ui::make<QRadioButton>(fme, QStringLiteral("optType_1"), QStringLiteral("Refund Slip"));
    // Credit Memo is preselected, and cmdPrint_Click reads optType[0] to choose CreditMemo.rpt
    // over RefundSlip.rpt.
    optType[0]->setChecked(true);
    fl->addWidget(optType[0]);
    fl->addWidget(optType[1]);
    fl->addWidget(new QLabel(QStringLiteral("REMARKS :"), fme));
    txtRemarks = ui::make<QLineEdit>(fme, QStringLiteral("txtRemarks"));
    fl->addWidget(txtRemarks, 1);
    cmdPrint = ui::make<QPushButton>(fme, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    fl->addWidget(cmdPrint);
    root->addWidget(fme);

    auto* cmds = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Issue &Credit Memo"));
    cmdReprint = ui::make<QPushButton>(this, QStringLiteral("cmdReprint"), QStringLiteral("Reprint"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
    cmds->addStretch(1);
    cmds->addWidget(cmdSave);
    cmds->addWidget(cmdReprint);
    cmds->addWidget(cmdClose);
    root->addLayout(cmds);
    resize(820, 520);
    setScheme({Shape2}, {title});

    // Enter in the receipt box runs the look-up, which the grid, Issue and Reprint all depend on.
    ui::onEnter(txtCSlip, [this] { action([this] { txtCSlip_Enter(); }); });
    on(grdExams, &grid::FlexGrid::DblClick, [this] { grdExams_DblClick(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdReprint, [this] { cmdReprint_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
}

void frmCreditMemo::Show() { ui::host().showModal(&instance()); }

// Issue stays disabled and Reprint hidden until txtCSlip_Enter finds lines or an earlier issue.
void frmCreditMemo::Form_Load() {
    cmdSave->setEnabled(false);
    cmdReprint->setVisible(false);
    txtCSlip->setEnabled(true);
    txtCSlip->setFocus();
}

// Only the receipt number is cleared, so on a later showing cmdPrint_Click refuses to print until
// a new receipt is looked up.
void frmCreditMemo::Form_Unload() { orNum_.clear(); }

// Joins the boxes as "Last, First Middle" and trims the ends; with all three boxes empty the
// result is ",", because the comma sits between two empty parts.
QString frmCreditMemo::patientName() const {
    return (txtSname->text() + QStringLiteral(", ") + txtFname->text() + QStringLiteral(" ") + txtMname->text())
        .trimmed();
}

// Worked cases: "OR1234" goes on to the look-up, and "1234" gets the not-on-file message. "
// OR1234" is refused too, because its first two characters are " O", which trims to "O". A blank
// box returns quietly.
void frmCreditMemo::txtCSlip_Enter() {
    const QString typed = txtCSlip->text();
    // Issue is enabled only while a found receipt's lines are shown.
    cmdSave->setEnabled(false);
    // A receipt number that finds nothing is said so; an empty box is left be.
    if (Trim(typed).isEmpty() || Trim(typed.left(2)) != QLatin1String("OR")) {
        if (!Trim(typed).isEmpty()) lookup::SayNotOnFile(QStringLiteral("OR Num."), typed);
        return;
    }
    // The receipt is kept as typed: the issue and print paths trim it, but the look-ups pass it
    // unchanged.
    orNum_ = typed;
    // Each look-up starts afresh: a receipt without lines shows no patient.
    idNum_.clear();
    hospNum_.clear();
    for (QLineEdit* e : {txtAdmNo, txtHospNo, txtSname, txtFname, txtMname}) e->clear();
    // Only the first row's admission and hospital numbers are read; the same query runs again in
    // LoadCancelledRequests to fill the grid.
    const db::Recordset r = CancelledRequests(orNum_);
    if (!r.isEmpty()) {
        idNum_ = r.text(QStringLiteral("Adm #"));
        hospNum_ = r.text(QStringLiteral("HospNum"));
    }
    // An earlier issue for this receipt makes Reprint visible and is kept in earlier_, whose
    // advice number and issuer cmdReprint_Click prints with.
    const EarlierIssue earlier = EarlierCreditMemo(txtCSlip->text());
    cmdReprint->setVisible(earlier.found);
    earlier_ = earlier;
    txtAdmNo->setText(idNum_);
    // Not-on-file is said only when the receipt has neither cancelled lines nor an earlier issue,
    // so a receipt with only an earlier issue still allows Reprint.
    if (r.isEmpty() && !earlier.found) lookup::SayNotOnFile(QStringLiteral("OR Num."), typed);
    // The patient boxes are filled from a search by hospital number alone; with no hospital number
    // they stay cleared.
    if (!hospNum_.isEmpty()) {
        lookup::clsPatientInfo p;
        p.Search(hospNum_, QString(), QString(), QString());
        txtHospNo->setText(p.HospNum());
        txtSname->setText(p.LastName());
        txtFname->setText(p.FirstName());
        txtMname->setText(p.MiddleName());
    }
    LoadCancelledRequests();
    // Issue follows whether the look-up returned rows.
    cmdSave->setEnabled(!r.isEmpty());
}

// Binds the receipt's rows and sets widths for the first 13 columns. A zero width hides a column,
// which leaves slip (1), quantity (7), item (8), amount (9) and description (10) showing. Column
// 13, the revenue code, and any later column keep the width the binding gave them.
void frmCreditMemo::LoadCancelledRequests() {
    const db::Recordset r = CancelledRequests(orNum_);
    common::BindRecordset(*grdExams, r);
    static const int widths[] = {0, 1200, 0, 0, 0, 0, 0, 800, 800, 800, 3900, 0, 0};
    // The loop stops at the grid's column count, so a narrower recordset is not indexed past its
    // end.
    for (int c = 0; c < 13 && c < grdExams->Cols(); ++c) grdExams->setColWidth(c, widths[c]);
}

// Row 0 is the header, so it and out-of-range rows are ignored. A row without "*" in column 0 gets
// it, and a row with it loses it. The current cell is tinted orange or reset to the window colour
// to match.
void frmCreditMemo::grdExams_DblClick() {
    const int row = grdExams->Row();
    if (row < 1 || row >= grdExams->Rows()) return;
    const bool marked = grdExams->TextMatrix(row, mMark) != QLatin1String("*");
    grdExams->setTextMatrix(row, mMark, marked ? QStringLiteral("*") : QString());
    grdExams->setCellBackColor(row, grdExams->Col(),
                               marked ? QColor(255, 192, 128) : palette().color(QPalette::Window));
}

// Only rows carrying "*" are sent, and an empty list is still passed on. Slip, item and revenue
// are trimmed; description, amount and quantity go as shown.
void frmCreditMemo::cmdSave_Click() {
    QVector<CreditLine> lines;
    for (int row = 1; row < grdExams->Rows(); ++row) {
        if (grdExams->TextMatrix(row, mMark) != QLatin1String("*")) continue;
        lines << CreditLine{Trim(grdExams->TextMatrix(row, mCsNum)), Trim(grdExams->TextMatrix(row, mItem)),
                            grdExams->TextMatrix(row, mDescription), Trim(grdExams->TextMatrix(row, mRevenue)),
                            grdExams->TextMatrix(row, mAmount),      grdExams->TextMatrix(row, mQuantity)};
    }
    const CreditMemoResult r = IssueCreditMemo(Trim(orNum_), patientName(), lines, session().currentEmployeeCode());
    switch (r.status) {
    case CreditMemoResult::NothingMarked:
        ui::MsgBox(QStringLiteral("Please mark the examination(s) to credit."), ui::vbInformation, kMemoTitle);
        return;
    case CreditMemoResult::Duplicate:
        // After a duplicate, Issue stays off until the next look-up re-enables it.
        cmdSave->setEnabled(false);
        ui::MsgBox(QStringLiteral("Credit Memo for Item ") + r.ItemID + QStringLiteral(" already issued!"),
                   ui::vbInformation, QStringLiteral("Duplicate ORNum"));
        return;
    case CreditMemoResult::Failed: ui::MsgBox(r.message, ui::vbCritical, kMemoTitle); return;
    case CreditMemoResult::Issued: break;
    }
    // The printout uses the new advice number, the logged-in user as issuer and the just-issued
    // lines. The form then unloads, so a further issue needs a fresh look-up.
    printReport(r.AdviseNo, nullptr, lines);
    unloadForm();
}

// The refund form of an advice number: an issue's own lines (written again
// with the form's reading), or the rows of an earlier issue as stored.
void frmCreditMemo::printReport(const QString& adviseNo, const EarlierIssue* issuer, const QVector<CreditLine>& lines) {
    // With no lines, which is the reprint path, an empty rows fill is passed; otherwise
    // RefundFormRows builds the rows from the lines under the issuer's code.
    const Session& s = session();
    // The employee is the issuer's stored name on a reprint, else the logged-in user's name, else
    // empty when no user is set.
    const QString employee = issuer ? issuer->UserName : s.CurrentUser ? s.CurrentUser->employeename() : QString();
    const QString employeeCode = issuer ? issuer->UserID : s.currentEmployeeCode();
    const QString patient = patientName();
    // The report takes its values by position in this order, with the patient and employee passed
    // twice.
    common::ShowReportWithParams(
        QStringLiteral("VIZIVEDUR"), common::ReportsFolder() + QStringLiteral("RadFormRefund.rpt"),
        QStringLiteral("Credit Memo"), false,
        {patient, employee, s.HospitalInfo.Address1, employeeCode, patient, employee, adviseNo, Trim(orNum_)},
        lines.isEmpty() ? report::WorkRowsFill{} : RefundFormRows(Trim(orNum_), employeeCode, lines));
}

// The credit memo or refund slip of the current line's charge slip and
// section: the line's own revenue code, since the receipt's lines are of
// their sections whatever department the user works in.
void frmCreditMemo::cmdPrint_Click() {
    const Session& s = session();
    const bool memo = optType[0]->isChecked();
    // The current grid row, not the marked ones, decides what prints.
    const int row = grdExams->Row();
    // Without a receipt's charge slip the form would print empty.
    if (Trim(orNum_).isEmpty() || row < 1 || row >= grdExams->Rows() || grdExams->Cols() <= mRevenue ||
        Trim(grdExams->TextMatrix(row, mCsNum)).isEmpty()) {
        ui::MsgBox(QStringLiteral("There is nothing to print. Look up a receipt first."), ui::vbInformation);
        return;
    }
    const QString slip = Trim(grdExams->TextMatrix(row, mCsNum));
    const QString revenue = Trim(grdExams->TextMatrix(row, mRevenue));
    // After the slip and revenue code come the remarks, the company and address, the chosen
    // caption and the logged-in user's name, in the order the report reads them.
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"),
                                 common::ReportsFolder() +
                                     (memo ? QStringLiteral("CreditMemo.rpt") : QStringLiteral("RefundSlip.rpt")),
                                 QStringLiteral("Credit Memo"), false,
                                 {slip, revenue, txtRemarks->text(), s.HospitalInfo.Company, s.HospitalInfo.Address1,
                                  memo ? QStringLiteral("Credit Memo") : QStringLiteral("Refund Slip"),
                                  s.CurrentUser ? s.CurrentUser->employeename() : QString()});
}

// The form as its issuer printed it (his lines and his name), whoever
// reprints it.
void frmCreditMemo::cmdReprint_Click() { printReport(earlier_.AdviseNo, &earlier_); }

} // namespace billing
