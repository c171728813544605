/*
 * Runs the cash patient window, which matches a paid receipt to a patient record and fills the
 * out-patient request window with it. Open stores the receipt's name in the static PatientName for
 * Form_Load, puts the receipt number in the hidden txtAssessNum and runs a first walk-in search
 * before the modal show. A patient reaches handOver either from a walk-in grid row through Display
 * or from the shared search service for out-patients and admissions; a successful fill unloads the
 * window and leaves a call in s_next, which Open runs once the modal show returns.
 */
#include "frmCashPatient.h"

#include "CashPatientQueries.h"
#include "frmWalkIn.h"

#include <charging/frmOutPatient.h>
#include <common/NoneFound.h>
#include <common/gridbind.h>
#include <lookup/clsRadioSearch.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace intake {

namespace {
const QString kWalkInMode = QStringLiteral("Walk In");

// A patient record of an admission or visit, as the cash request takes him.
CashPatient cashPatientOf(const QString& idNum, bool admitted) {
    // An empty record yields a patient with only the admitted flag set, which is still returned to
    // the caller.
    const db::Recordset r = CashPatientRecord(idNum);
    CashPatient p;
    p.admitted = admitted;
    if (r.isEmpty()) return p;
    p.idNum = r.text(QStringLiteral("IdNum"));
    p.hospNum = r.text(QStringLiteral("HospNum"));
    p.lastName = r.text(QStringLiteral("LastName"));
    p.firstName = r.text(QStringLiteral("FirstName"));
    p.middleName = r.text(QStringLiteral("MiddleName"));
    p.roomNo = r.text(QStringLiteral("RoomID"));
    p.birthDate = r.text(QStringLiteral("BirthDate"));
    p.age = r.text(QStringLiteral("Age"));
    p.sex = r.text(QStringLiteral("Sex"));
    p.civilStatus = r.text(QStringLiteral("CivilStatus"));
    p.house = r.text(QStringLiteral("HouseStreet"));
    p.barangay = r.text(QStringLiteral("Barangay"));
    // Town and province are joined into one field, e.g. "A" and "B" give "A, B".
    p.town = r.text(QStringLiteral("Town")) + QStringLiteral(", ") + r.text(QStringLiteral("Province"));
    // Only admissions carry an attending doctor; other patients leave both doctor fields empty.
    if (admitted) {
        p.doctor = r.text(QStringLiteral("AttendingDr"));
        p.doctorID = r.text(QStringLiteral("AttendingDrID"));
    }
    return p;
}
} // namespace

frmCashPatient::frmCashPatient() : Form(QStringLiteral("frmCashPatient"), QStringLiteral("List of Cash Patient")) {
    setActivityName(QStringLiteral("Cash Patient Listing"));
    setUnloadOnClose(true);
}

void frmCashPatient::Open(const QString& patientName, const QString& orNumber) {
    if (isLoaded()) instance().unloadForm();
    // Cleared first so a hand-over left from an earlier opening cannot run after this one.
    s_next = nullptr;
    // Stored statically, outside the instance, because Form_Load reads it for the label and the
    // search text.
    PatientName = patientName;
    frmCashPatient& w = instance();
    w.txtAssessNum->setText(orNumber);
    // The first search passes false, so finding no walk-in stays silent.
    w.action([&w] { w.search(false); });
    ui::host().showModal(&w);
    if (isLoaded()) instance().unloadForm();
    // Taken out and cleared in one step, then run after the window is gone, so the request window
    // is not shown on top of it.
    if (auto next = std::exchange(s_next, nullptr)) ui::guard(QString(), next);
}

void frmCashPatient::build() {
    auto* root = new QVBoxLayout(this);
    lblPatientName = ui::make<QLabel>(this, QStringLiteral("lblPatientName"));
    QFont bold = lblPatientName->font();
    bold.setBold(true);
    lblPatientName->setFont(bold);
    root->addWidget(lblPatientName);
    txtAssessNum = ui::make<QLineEdit>(this, QStringLiteral("txtAssessNum"));
    txtAssessNum->hide();

    auto* search = new QHBoxLayout;
    cboSearchBy = ui::make<QComboBox>(this, QStringLiteral("cboSearchBy"));
    txtName = ui::make<QLineEdit>(this, QStringLiteral("txtName"));
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    search->addWidget(cboSearchBy);
    search->addWidget(txtName, 1);
    search->addWidget(cmdSearch);
    root->addLayout(search);

    grdOutPatient = ui::make<grid::FlexGrid>(this, QStringLiteral("grdOutPatient"));
    grdOutPatient->setMinimumSize(820, 240);
    root->addWidget(grdOutPatient, 1);

    auto* buttons = new QHBoxLayout;
    cmdDisplay = ui::make<QPushButton>(this, QStringLiteral("cmdDisplay"), QStringLiteral("&Display"));
    cmdAddNew = ui::make<QPushButton>(this, QStringLiteral("cmdAddNew"), QStringLiteral("&Add Walk-In Patient"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    ui::setCancelButton(this, cmdClose);
    buttons->addWidget(cmdAddNew);
    buttons->addStretch();
    buttons->addWidget(cmdDisplay);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    on(cboSearchBy, &QComboBox::currentIndexChanged, [this] { cboSearchBy_Click(); });
    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onEnter(txtName, [this] { action([this] { cmdSearch_Click(); }); });
    onClick(cmdDisplay, [this] { cmdDisplay_Click(); });
    connect(grdOutPatient, &grid::FlexGrid::DblClick, this, [this] { action([this] { cmdDisplay_Click(); }); });
    onClick(cmdAddNew, [this] { cmdAddNew_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmCashPatient::Form_Load() {
    cboSearchBy->addItems({QStringLiteral("Out-Patient"), kWalkInMode, QStringLiteral("In-Patient")});
    // Walk In is selected first, and cboSearchBy_Click is called directly so Add Walk-In matches
    // that mode.
    cboSearchBy->setCurrentText(kWalkInMode);
    cboSearchBy_Click();
    lblPatientName->setText(platform::Trim(PatientName));
    const qsizetype comma = PatientName.indexOf(QLatin1Char(','));
    // The search text is the last name: the part before the comma, or else the first word; "ABC
    // DEF, GHI" gives "ABC DEF", "GHI JKL" gives "GHI".
    txtName->setText(comma >= 0 ? PatientName.left(comma) : PatientName.section(QLatin1Char(' '), 0, 0));
    // The design's captions until a walk-in search finds rows.
    grdOutPatient->setCols(19);
    grdOutPatient->setRows(2);
    grdOutPatient->setFixedRows(1);
    grdOutPatient->setFixedCols(1);
    grdOutPatient->setFormatString(
        QStringLiteral(" |Hosp. No.|OPDNum|Lastname|Firstname|Middlename|IDNum|Birthdate|Age|AdmDate|Sex|"
                       "CivilStatus|HouseStreet|Barangay|Town|HospPlan|AccountNum|DoctorID|Doctor's Name"));
}

void frmCashPatient::cboSearchBy_Click() { cmdAddNew->setEnabled(cboSearchBy->currentText() == kWalkInMode); }

void frmCashPatient::cmdSearch_Click() { search(true); }

// A walk-in search the user asked for that finds nobody says so and empties
// the list (its headings stay), so that no patient of an earlier search is
// left to display.
void frmCashPatient::search(bool asked) {
    const QString mode = cboSearchBy->currentText();
    if (mode == QLatin1String("Out-Patient")) {
        // Out-patients and admissions go to the search service's own listing (types 204 and 205),
        // not to this grid.
        searchRegistered(204);
    } else if (mode == QLatin1String("In-Patient")) {
        searchRegistered(205);
    } else {
        const db::Recordset r = CashWalkInPatients(txtName->text());
        if (!r.isEmpty()) {
            common::BindRecordset(*grdOutPatient, r);
            if (grdOutPatient->isVisible()) grdOutPatient->setFocus();
        } else if (asked) {
            grdOutPatient->setRows(grdOutPatient->FixedRows());
            common::SayNoneFound(QStringLiteral("walk-in patient"), txtName->text(), messageTitle());
        }
    }
    common::LogActivity(QStringLiteral("Click Display;"));
}

void frmCashPatient::searchRegistered(int searchType) {
    lookup::clsRadioSearch& searcher = lookup::SessionSearcher();
    // The shared searcher is given this session's revenue ID before each listing.
    searcher.RevenueID = session().CurrentRevenueID;
    // A false listing result or no picked patient ends here with nothing handed over.
    if (!searcher.PatientListing(txtName->text(), searchType, true)) return;
    // Type 205 reads the searcher's in-patient pick, any other its out-patient pick, and the same
    // test marks the patient admitted.
    suite::RadioLibraryObject* picked = searchType == 205 ? searcher.Inpatient() : searcher.Outpatient();
    if (!picked) return;
    handOver(cashPatientOf(picked->IdNum, searchType == 205));
}

void frmCashPatient::cmdDisplay_Click() {
    // A row counts only when it is a data row with a hospital number in column 1.
    const bool onRow =
        common::OnDataRow(*grdOutPatient) && !grdOutPatient->TextMatrix(grdOutPatient->Row(), 1).isEmpty();
    // Display takes only a walk-in row: the other kinds are taken through Search.
    if (!onRow || cboSearchBy->currentText() != kWalkInMode) {
        ui::MsgBox(QStringLiteral("Select a name first!"), ui::vbExclamation, QStringLiteral("Outpatient Listing"));
        return;
    }
    // Cells are read from the current row in the walk-in list's column order.
    const auto cell = [this](int col) { return grdOutPatient->TextMatrix(grdOutPatient->Row(), col); };
    CashPatient p;
    p.hospNum = cell(1);
    p.idNum = cell(2);
    p.lastName = cell(3);
    p.firstName = cell(4);
    p.middleName = cell(5);
    p.house = cell(6);
    p.barangay = cell(7);
    p.town = cell(8);
    p.birthDate = cell(9);
    p.age = cell(10);
    p.civilStatus = cell(11);
    p.sex = cell(12);
    // Walk-ins get the room "OPD".
    p.roomNo = QStringLiteral("OPD");
    handOver(p);
}

void frmCashPatient::handOver(const CashPatient& patient) {
    // A failed fill keeps the window open for another choice.
    if (!FillCashRequest(patient, txtAssessNum->text())) return;
    unloadForm();
    // Set after unloadForm; Open runs it once the modal show has returned.
    s_next = [] { charging::frmOutPatient::instance().Show(); };
}

void frmCashPatient::cmdAddNew_Click() {
    common::LogActivity(QStringLiteral("Click Add Walk-In Patient; "));
    // A completed registration re-runs the search as asked, so the new walk-in shows or the
    // none-found message appears.
    if (frmWalkIn::Register(false)) cmdSearch_Click();
}

void frmCashPatient::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Exit Cash Patient Listing; "));
    unloadForm();
}

} // namespace intake
