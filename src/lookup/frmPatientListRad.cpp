/*
 * Provides two dialogs that work as a pair. frmSearchPatient looks a patient up by admission
 * number through the cash-assessment information; when that fails it opens frmPatientListRad,
 * seeded with the typed number, and searches again with the numbers of the row chosen there.
 * frmPatientListRad lists the cash-assessment patient listing for its ListOption, either searching
 * as the user types or waiting for Find. OK checks every non-cash number before handing back
 * HospNumber and Idnumber with isCancel false.
 */
#include "frmPatientListRad.h"

#include "DoctorCodeSearch.h"
#include "LookupQueries.h"
#include "clsAssessInfo.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/twips.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmPatientListRad::frmPatientListRad()
    : PickList(QStringLiteral("frmPatientListRad"), QStringLiteral("Patient List ( IN-PATIENT )"),
               {.bandRow = false,
                .searchFrame = QStringLiteral("&1. Type first few letters of last name."),
                .searchButton = true,
                .searchCaption = QStringLiteral("Find"),
                .gridName = QStringLiteral("flexMSHList"),
                .gridFrame = QStringLiteral("&2. Select patient then click OK button."),
                .selectName = QStringLiteral("cmdOk"),
                .selectCaption = QStringLiteral("&OK"),
                .selectTip = QStringLiteral("Ok"),
                .closeName = QStringLiteral("cmdCancel"),
                .closeCaption = QStringLiteral("E&xit"),
                .closeTip = QStringLiteral("Close Window"),
                .upperCase = true,
                .emphasizeCell = true,
                .width = 820,
                .height = 480}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmPatientListRad::buildAfterSearch(QHBoxLayout* row) {
    cmdSearch->setToolTip(QStringLiteral("Find Name"));
    chkAuto = ui::make<QCheckBox>(this, QStringLiteral("chkAuto"), QStringLiteral("&Auto search"));
    row->addWidget(chkAuto);
    ui::onClick(chkAuto, [this] { cmdSearch->setEnabled(!chkAuto->isChecked()); });
    // No fixed column, so column 0 (the admission number) is an ordinary data column that can be
    // selected.
    list().setFixedCols(0);
    on(&list(), &grid::FlexGrid::EnterCell, [this] {
        // Leaving the first data row disarms the return to the search box.
        if (list().Row() != 1) topRowKeyCount_ = 0;
    });
    on(&list(), &grid::FlexGrid::Click, [this] {
        // A click on the first row arms it, so a single Up is then enough.
        if (list().Row() == 1) topRowKeyCount_ = 1;
    });
    // Up (or Page Up) twice on the first row goes back to the search box.
    connect(&list(), &grid::FlexGrid::KeyDown, this, [this](int& key, int) {
        // Example: Down into row 1 leaves the count at 0; the first Up there raises it to 1, and
        // the second Up moves to the search box.
        if ((key == ui::vbKeyUp || key == ui::vbKeyPageUp) && list().Row() == 1) {
            if (topRowKeyCount_ == 1) {
                topRowKeyCount_ = 0;
                // The key is taken by reference; zeroing it keeps the grid from acting on this Up
                // as well.
                key = 0;
                txtSearch->setFocus();
                txtSearch->selectAll();
            } else {
                ++topRowKeyCount_;
            }
        }
    });
}

// Down into a disabled list does nothing. Landing on row 1 arms the counter, so one Up goes back
// to the search box.
void frmPatientListRad::searchDown() {
    if (!list().isEnabled()) return;
    list().setFocus();
    if (list().Row() == 1) topRowKeyCount_ = 1;
}

void frmPatientListRad::Show() {
    // Each showing ticks Auto search again and disables Find, whatever the last showing left.
    chkAuto->setChecked(true);
    cmdSearch->setEnabled(false);
    // An empty SearchString keeps whatever text the box already holds.
    if (!SearchString.isEmpty()) txtSearch->setText(SearchString);
    PatientList(txtSearch->text(), ListOption);
    ui::host().showModal(this);
}

void frmPatientListRad::searchPressed() { PatientList(txtSearch->text(), ListOption); }

// With "Auto search" ticked the list follows each typed change; cleared,
// the text waits for Find or Enter (Down still searches it first).
bool frmPatientListRad::searchesAsTyped() const { return chkAuto->isChecked(); }

// Stores the query that rows() reads, then lists again.
void frmPatientListRad::PatientList(const QString& text, int listOption) {
    text_ = text;
    listOption_ = listOption;
    Search();
}

// The cash-assessment listing reports its own failure and gives no rows then.
frmPatientListRad::Rows frmPatientListRad::rows() {
    // The middle argument is always 1; an empty result leaves the list with no data rows.
    const auto rs = AssessInfo().PatientList(listOption_, 1, text_);
    return rs ? *rs : Rows{};
}

void frmPatientListRad::formatList() {
    // Only grows the grid to five columns; any extra columns of the listing are kept.
    if (list().Cols() < 5) list().setCols(5);
    const QStringList heads{QStringLiteral("Admission No. "), QStringLiteral("Hospital No. "),
                            QStringLiteral("Last Name"), QStringLiteral("First Name "), QStringLiteral("Middle Name")};
    for (int c = 0; c < 5; ++c) {
        list().setTextMatrix(0, c, heads[c]);
        list().setColAlignment(c, grid::flexAlignLeftCenter);
    }
    // One sixth of the grid width in twips. Example: 6000 twips gives 1000 for columns 0, 1 and 5,
    // 1100 for 2 to 4 and 2000 for 6 and 7; columns from 8 on keep their width.
    const int w = platform::CLng(platform::twips(list().width()) / 6.0);
    for (int c = 0; c < list().Cols() && c < 8; ++c)
        list().setColWidth(c, c <= 1 || c == 5 ? w : c <= 4 ? w + 100 : w + 1000);
    EmphasizeCell(list(), true);
}

void frmPatientListRad::pick(int r) {
    const QString id = list().TextMatrix(r, 0);
    // A "CASH" row is not checked: its hospital number serves as both numbers.
    if (id == QLatin1String("CASH")) {
        HospNumber = list().TextMatrix(r, 1);
        Idnumber = HospNumber;
    } else {
        // A number that is neither an admission nor a registered out-patient
        // is said so and the list stays open.
        bool known = false;
        // When the check fails inside action, nothing is set and the list stays open.
        if (!action([&] { known = IsKnownPatientNumber(id); })) return;
        if (!known) {
            SayNotOnFile(QStringLiteral("Patient"), id);
            return;
        }
        HospNumber = list().TextMatrix(r, 1);
        Idnumber = id;
    }
    // Only a confirmed row sets isCancel to false; closeList sets it true.
    isCancel = false;
    accept();
}

void frmPatientListRad::closeList() {
    isCancel = true;
    reject();
}

// ---- frmSearchPatient --------------------------------------------------------

frmSearchPatient::frmSearchPatient() : Form(QStringLiteral("frmSearchPatient"), QStringLiteral("Search Patient")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSearchPatient::build() {
    auto* root = new QVBoxLayout(this);
    auto* fra = ui::make<QGroupBox>(this, QStringLiteral("fraSearch"), QStringLiteral("Search Patient"));
    auto* g = new QGridLayout(fra);
    cmbPatientCode = ui::make<QComboBox>(fra, QStringLiteral("cmbPatientCode"));
    // Index 0 (Inpatient) makes Find use option 6 and index 1 uses option 5.
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    txtIDNum = ui::make<QLineEdit>(fra, QStringLiteral("txtIDNum"));
    auto* cmdFind = ui::make<QPushButton>(fra, QStringLiteral("cmdFind"), QStringLiteral("..."));
    txtHospNum = ui::make<QLineEdit>(fra, QStringLiteral("txtHospNum"));
    txtPatientName = ui::make<QLineEdit>(fra, QStringLiteral("txtPatientName"));
    g->addWidget(ui::make<QLabel>(fra, QStringLiteral("lblPatientCode"), QStringLiteral("Patient Code:")), 0, 0);
    g->addWidget(cmbPatientCode, 0, 1);
    g->addWidget(ui::make<QLabel>(fra, QStringLiteral("lblIDNum"), QStringLiteral("Admission No.:")), 1, 0);
    g->addWidget(txtIDNum, 1, 1);
    g->addWidget(cmdFind, 1, 2);
    g->addWidget(ui::make<QLabel>(fra, QStringLiteral("lblHospNum"), QStringLiteral("Hospital No.:")), 2, 0);
    g->addWidget(txtHospNum, 2, 1);
    g->addWidget(ui::make<QLabel>(fra, QStringLiteral("lblPatientName"), QStringLiteral("Patient Name:")), 3, 0);
    g->addWidget(txtPatientName, 3, 1, 1, 2);
    root->addWidget(fra);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdView = ui::make<QPushButton>(this, QStringLiteral("cmdView"), QStringLiteral("&View"));
    cmdView->setEnabled(false);
    auto* cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    // The close button also answers Escape, through the cancel-button binding.
    ui::setCancelButton(this, cmdClose);
    onClick(cmdClose, [this] { reject(); });
    onClick(cmdFind, [this] { Find(); });
    // Enter runs Find inside action, while the "..." button calls Find directly.
    ui::onEnter(txtIDNum, [this] { action([this] { Find(); }); });
    ui::onKeyPress(cmbPatientCode, [this](int& k) {
        const QChar c = platform::AnsiChar(k).toUpper();
        if (c == QLatin1Char('I') || c == QLatin1Char('O')) {
            cmbPatientCode->setCurrentIndex(c == QLatin1Char('I') ? 0 : 1);
            k = 0;
            if (txtIDNum->isVisible()) txtIDNum->setFocus();
        } else if (k == ui::vbKeyReturn) {
            k = 0;
            if (txtIDNum->isVisible()) txtIDNum->setFocus();
        }
    });
}

void frmSearchPatient::Show() {
    // Each showing starts again on Inpatient.
    cmbPatientCode->setCurrentIndex(0);
    ui::host().showModal(this);
}

void frmSearchPatient::Find() {
    // The second find after a pick searches with the picked numbers; a pick
    // list confirmed again on the same numbers ends the loop.
    for (int round = 0; round < 5; ++round) {
        const bool inpatient = cmbPatientCode->currentIndex() == 0;
        const int option = inpatient ? 6 : 5;
        clsAssessInfo& info = AssessInfo();
        // The lookup uses the trimmed number with a fixed second argument of 2; success fills the
        // name as "Last, First Middle" and enables View.
        if (info.PatientInformationFound(option, 2, platform::Trim(txtIDNum->text()))) {
            txtPatientName->setText(info.LastName + QStringLiteral(", ") + info.FirstName + QStringLiteral(" ") +
                                    info.MiddleName);
            txtHospNum->setText(info.HospNumber);
            txtIDNum->setText(info.Idnumber);
            cmdView->setEnabled(true);
            return;
        }
        frmPatientListRad& list = frmPatientListRad::instance();
        list.ListOption = qint16(option);
        list.setWindowTitle(inpatient ? QStringLiteral("In Patient") : QStringLiteral("Out Patient"));
        list.SearchString = txtIDNum->text();
        // Set here because the list's Show does not reset isCancel; a leftover false would
        // otherwise read as a pick.
        list.isCancel = true;
        list.Show();
        // Exit leaves the numbers alone: only a confirmed row is copied.
        if (list.isCancel) {
            if (SearchNow) SearchNow = false;
            return;
        }
        // The picked numbers go back into the boxes, so the next round searches with them.
        txtHospNum->setText(list.HospNumber);
        txtIDNum->setText(list.Idnumber);
    }
}

} // namespace lookup
