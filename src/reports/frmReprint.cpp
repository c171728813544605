/*
 * Lists one section's charge lines for the admission of the patient chosen in the picker, and
 * prints again the charge slip or request form of the selected line. The search fills the patient
 * rows and empties the grid; View Charges reads the lines of the session's current section into
 * the grid and records that section and admission in listRevenueID_ and listIdNum_. Moving to a
 * row with a reference number enables both prints, which take the section and admission from those
 * fields, not from the session. A department change or a new search empties the list and disables
 * the prints again.
 */
#include "frmReprint.h"

#include "LedgerQueries.h"
#include "frmDateRange.h"

#include <charging/ChargeSlipPrinting.h>
#include <common/modInputFilters.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/money.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace reports {

namespace {
// The caption of this window's message boxes; it is set as the message title and passed to the
// missing-admission-number box.
const QString kReprintTitle = QStringLiteral("Viderurize Rerudev Odazoz");

// Columns 1 to 7 of the charge list: heading and width in twips.
const std::pair<const char*, int> kChargeColumns[] = {{"REF. #", 1000},      {"DATE", 2000}, {"CODE", 1000},
                                                      {"DESCRIPTION", 3000}, {"QTY", 1000},  {"AMOUNT", 1000},
                                                      {"ENCODER", 1000}};

// A quantity or an amount formatted by pattern, empty for zero.
QString emptyIfZero(const QString& value, const QString& pattern) {
    // Parsed as money so that texts such as "0" and "0.00" both count as zero and leave the cell
    // empty; any other value is formatted with the pattern given.
    const platform::Money m = platform::Money::fromText(value);
    return m.isZero() ? QString() : m.format(pattern);
}
} // namespace

// Set to unload on close, so the shared window lasts only until it is closed and the next Show
// gets a fresh one.
frmReprint::frmReprint()
    : PatientWindow(QStringLiteral("frmReprint"), QStringLiteral("Charge and Request Slip Duplicate")) {
    setMessageTitle(kReprintTitle);
    setActivityName(QStringLiteral("Reprint Charge Slip Form"));
    setUnloadOnClose(true);
}

// Shows the single shared instance through the host, not modal and with no owner.
void frmReprint::Show() { ui::host().showModeless(&instance()); }

void frmReprint::build() {
    setWindowFlags(Qt::Window);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Find"));
    QVBoxLayout* root =
        buildPatientRows(QStringLiteral("Label4"), QStringLiteral("Charge and Request Slip Duplicate"), cmdSearch,
                         QStringLiteral("PATIENT HOSPITAL REGISTRATION DETAILS"), {"Adm No.:", "Company:", "Room:"});
    cmdViewCharges = ui::make<QPushButton>(this, QStringLiteral("cmdViewCharges"), QStringLiteral("View Charges"));
    cmdViewCharges->setToolTip(QStringLiteral("View charge(s) by admission"));
    root->addWidget(cmdViewCharges, 0, Qt::AlignLeft);

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("CHARGES"));
    auto* frame = new QVBoxLayout(Frame2);
    grdTable = ui::make<grid::FlexGrid>(Frame2, QStringLiteral("grdTable"));
    // Column 0 is the fixed selector column; columns 1 to 7 take the headings and widths of
    // kChargeColumns.
    grdTable->setCols(8);
    // A header row plus one empty data row, the same state ClearCharges goes back to.
    grdTable->setRows(2);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    frame->addWidget(grdTable);
    auto* prints = new QHBoxLayout;
    prints->addStretch();
    cmdPrint = ui::make<QPushButton>(Frame2, QStringLiteral("cmdPrint"), QStringLiteral("&Print Chargeslip"));
    cmdRequestForm =
        ui::make<QPushButton>(Frame2, QStringLiteral("cmdRequestForm"), QStringLiteral("&Print Request Form"));
    prints->addWidget(cmdPrint);
    prints->addWidget(cmdRequestForm);
    frame->addLayout(prints);
    root->addWidget(Frame2, 1);
    Label6 = ui::make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Registered Outpatients "));
    root->addWidget(Label6);

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    // Enter in the search box runs the same search as the search button, wrapped in action().
    ui::onEnter(txtSearch, [this] { action([this] { cmdSearch_Click(); }); });
    onClick(cmdViewCharges, [this] { cmdViewCharges_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdRequestForm, [this] { cmdRequestForm_Click(); });
    on(grdTable, &grid::FlexGrid::RowColChange, [this] { grdTable_RowColChange(); });
    // A click on the header row sorts by the clicked column, but only while a list is loaded, so
    // the blank starting grid is never sorted.
    on(grdTable, &grid::FlexGrid::MouseUp, [this] {
        if (grdTable->MouseRow() == 0 && !listRevenueID_.isEmpty())
            common::SortGridColumn(grdTable->MouseCol(), *grdTable);
    });
    // The prints start disabled; only a loaded list with a data row that has a reference number
    // enables them.
    setPrintsEnabled(false);
    setScheme({Shape2}, {Label6}, false);
}

void frmReprint::Form_Load() { markCurrentDepartment(); }

// The frame names the newly chosen section, for example "CT" gives "CT CHARGES".
void frmReprint::departmentChosen() {
    Frame2->setTitle(session().CurrentSectionName + QStringLiteral(" CHARGES"));
    // The list was the other section's: it goes, so that no print pairs its
    // numbers with this section.
    ClearCharges();
}

void frmReprint::cmdSearch_Click() {
    // A closed picker keeps the patient and the list shown.
    if (pickPatient()) ClearCharges();
}

// Back to the header row and one blank row, with no list section or admission recorded; while
// listRevenueID_ is empty, currentRefNum returns nothing, so neither print nor sort can act on
// stale rows.
void frmReprint::ClearCharges() {
    grdTable->Clear();
    grdTable->setRows(2);
    listRevenueID_.clear();
    listIdNum_.clear();
    setPrintsEnabled(false);
}

// The admission number is filled only by the picker, so this check fails until a patient has been
// chosen.
void frmReprint::cmdViewCharges_Click() {
    if (txtIDNum->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving patient`s admission number."), ui::vbCritical,
                   kReprintTitle);
        return;
    }
    LoadPatientCharges();
}

// The read uses the session's section at the moment of the click. The grid is cleared first, so an
// empty result leaves no rows from an earlier list. The headings are written after the clear on
// every load.
void frmReprint::LoadPatientCharges() {
    const QString revenue = session().CurrentRevenueID;
    const db::Recordset r = ChargesByPatient(revenue, txtIDNum->text());
    ClearCharges();
    for (int c = 1; c <= 7; ++c) {
        grdTable->setColWidth(c, kChargeColumns[c - 1].second);
        grdTable->setTextMatrix(0, c, QString::fromLatin1(kChargeColumns[c - 1].first));
    }
    // An empty result leaves only the headings, no recorded section and the prints disabled.
    if (r.isEmpty()) return;
    // Grid row k holds record k-1: three records give four rows, the header plus rows 1 to 3.
    grdTable->setRows(r.rowCount() + 1);
    for (int k = 1; k <= r.rowCount(); ++k) {
        const int i = k - 1;
        const QDateTime when = platform::CDate(r.textAt(i, "TransDate"));
        const QString cells[] = {r.textAt(i, "RefNum"),
                                 platform::Format(when, QStringLiteral("mm/dd/yyyy hh:mmAM/PM")),
                                 r.textAt(i, "ItemID"),
                                 r.textAt(i, "Description"),
                                 emptyIfZero(r.textAt(i, "Quantity"), QStringLiteral("0")),
                                 emptyIfZero(r.textAt(i, "Amount"), QStringLiteral("0.00")),
                                 r.textAt(i, "UserID")};
        for (int c = 1; c <= 7; ++c) grdTable->setTextMatrix(k, c, cells[c - 1]);
    }
    // Recorded only after a full load; the prints use these values even if the session's
    // department changes afterwards.
    listRevenueID_ = revenue;
    listIdNum_ = txtIDNum->text();
    setPrintsEnabled(true);
}

void frmReprint::setPrintsEnabled(bool on) {
    cmdPrint->setEnabled(on);
    cmdRequestForm->setEnabled(on);
}

QString frmReprint::currentRefNum() const {
    // Empty on the header row (Row below FixedRows) and whenever no list is loaded; otherwise
    // column 1, REF. #, trimmed.
    if (grdTable->Row() < grdTable->FixedRows() || listRevenueID_.isEmpty()) return {};
    return platform::Trim(grdTable->TextMatrix(grdTable->Row(), 1));
}

// A blank REF. # cell or the header row disables both prints.
void frmReprint::grdTable_RowColChange() { setPrintsEnabled(!currentRefNum().isEmpty()); }

void frmReprint::cmdPrint_Click() {
    const QString refNum = currentRefNum();
    if (refNum.isEmpty()) return;
    common::LogActivity(QStringLiteral("Click Print; "));
    using charging::RequestDocument;
    // The first print's values with the list's section, marked as a duplicate.
    QVariantList values = charging::DocumentParameters(RequestDocument::ChargeSlipNewFormat, refNum, listIdNum_,
                                                       txtHospNum->text(), listRevenueID_);
    // Slot 6 of the parameter list is overwritten with "1"; every other slot stays as
    // DocumentParameters built it.
    values[6] = QStringLiteral("1");
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"),
                                 common::ReportsFolder() + charging::DocumentFile(RequestDocument::ChargeSlipNewFormat),
                                 QStringLiteral("CHARGESLIP"), false, values);
}

void frmReprint::cmdRequestForm_Click() {
    const QString refNum = currentRefNum();
    if (refNum.isEmpty()) return;
    // With the site's ward request form, the report gets the list's section, the reference number
    // and the line's item code from column 3 (CODE), and the shared request-form printing below is
    // skipped.
    if (siteRules().wardRequestForm) {
        const QString itemID = grdTable->TextMatrix(grdTable->Row(), 3);
        common::PrepareReport(common::ReportsFolder() + QStringLiteral("RadioNurseRequest.rpt"),
                              QStringLiteral("VIZIVEDUR"), {listRevenueID_, refNum, itemID});
        common::ShowReport(false, QStringLiteral("Vizivedur Request Form"), false, 1, {}, {}, {}, {}, {});
        return;
    }
    // The request form as the save windows print it, of the list's section,
    // always shown: a reprint is looked at before it goes to paper. It names
    // the user as stored, where the first print upper-cases the name.
    charging::PrintDocument(charging::RequestDocument::RequestForm, refNum, listIdNum_, txtHospNum->text(),
                            charging::DocumentPrint{.withPhoto = session().RisSettings.PatientPhotoOnForm,
                                                    .revenueID = listRevenueID_,
                                                    .itemsCharged = siteRules().itemsChargedOnRequestForm,
                                                    .showOnly = true,
                                                    .userNameAsStored = true});
}

} // namespace reports
