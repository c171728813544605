/*
 * The pick list of previous patients. build() lays out a search row, the grid and Select/Cancel,
 * and wires them: Enter and the search button run the search, Down moves to the grid, and a
 * double-click acts as Select. Form_Load clears the last pick, titles the window from
 * Patient_Type, puts SearchString in the box and searches at once. Each search binds the rows
 * common::PreviousPatients returns for the session's current revenue ID. Select stores the current
 * row's column-2 text in Idnumber and accepts, while Cancel blanks part of the shared
 * PrevPatientPick record and rejects.
 */
#include "frmListPrevPatients.h"

#include "CommonQueries.h"
#include "clsFunction.h"
#include "gridbind.h"

#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmListPrevPatients::frmListPrevPatients()
    : Form(QStringLiteral("frmListPrevPatients"), QStringLiteral("List of Patients")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmListPrevPatients::build() {
    resize(640, 420);

    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setFixedHeight(6);
    Shape2->setAutoFillBackground(true);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    Label6 = ui::make<QLabel>(Frame1, QStringLiteral("Label6"), QStringLiteral("Search List : "));
    txtTextSearch = ui::make<QLineEdit>(Frame1, QStringLiteral("txtTextSearch"));
    tlbbtnSearch = ui::make<QToolButton>(Frame1, QStringLiteral("tlbbtnSearch"), QStringLiteral("..."));
    tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    auto* searchRow = new QHBoxLayout(Frame1);
    searchRow->addWidget(Label6);
    searchRow->addWidget(txtTextSearch, 1);
    searchRow->addWidget(tlbbtnSearch);

    gridList = ui::make<grid::FlexGrid>(this, QStringLiteral("gridList"));

    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Shape2);
    layout->addWidget(Frame1);
    layout->addWidget(gridList, 1);
    layout->addLayout(buttons);

    setTabOrder(txtTextSearch, tlbbtnSearch);
    setTabOrder(tlbbtnSearch, gridList);
    setTabOrder(gridList, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    setScheme({Shape2}, {Label6});

    onClick(tlbbtnSearch, [this] { tlbbtnSearch_Click(); });
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    on(gridList, &grid::FlexGrid::DblClick, [this] { cmdSelect_Click(); });
    ui::onEnter(txtTextSearch, [this] { tlbbtnSearch_Click(); });
    ui::onDown(txtTextSearch, [this] { txtTextSearch_Down(); });
    ui::upperCaseTyping(txtTextSearch);
}

void frmListPrevPatients::Form_Load() {
    Init_Table();
    // Idnumber is static, so it would keep the previous opening's pick; clearing it here means an
    // opening that ends without a usable row gives empty text.
    Idnumber.clear();
    // Any Patient_Type other than exactly "I" (empty included) gets the out-patient title.
    setWindowTitle(Patient_Type == QLatin1String("I") ? QStringLiteral("Inpatient List")
                                                      : QStringLiteral("OutPatient/CashPatient List"));
    txtTextSearch->setText(SearchString);
    // The list is filled as the window loads, with the opener's SearchString as the first search
    // text.
    tlbbtnSearch_Click();
}

void frmListPrevPatients::Init_Table() {
    // The headings set here last only until the first bind, which writes the recordset's field
    // names into row 0 from column FixedCols on.
    gridList->setCols(6);
    gridList->setFixedCols(1);
    gridList->setFormatString(QStringLiteral(
        " |HospNum    |Idnum        |FullName                                                  |AdmDate                                   "));
}

void frmListPrevPatients::Load_Patient(const QString& patientType, int option, const QString& searchText) {
    const auto r = common::PreviousPatients(session().CurrentRevenueID, patientType, option, searchText);
    // An empty result skips the bind, so Select after an empty search still picks from the earlier
    // search's rows.
    if (!r.isEmpty()) common::BindRecordset(*gridList, r);
}

void frmListPrevPatients::tlbbtnSearch_Click() {
    // The search uses the typed text together with the opener's POption.
    action([this] { Load_Patient(Patient_Type, POption, txtTextSearch->text()); });
}

void frmListPrevPatients::cmdSelect_Click() {
    // Column 2 is read as the admission number; OnDataRow with readCol 2 guards against a grid
    // with no data row, the heading row current or fewer than three columns, and in those cases
    // Idnumber stays empty but the dialog still accepts.
    if (common::OnDataRow(*gridList, 2)) Idnumber = platform::Trim(gridList->TextMatrix(gridList->Row(), 2));
    accept();
}

void frmListPrevPatients::cmdCancel_Click() {
    // Only account, hospital number, admission number, room and full name are blanked; the name
    // parts, doctor and age keep their values.
    clsFunction& pick = PrevPatientPick();
    pick.setAccountNum({});
    pick.setHospNum({});
    pick.setIdNum({});
    pick.setRoomID({});
    pick.setFullName({});
    reject();
}

void frmListPrevPatients::txtTextSearch_Down() {
    gridList->setFocus();
    // With more than one column the selection spans column 1 to the last, highlighting the whole
    // data part of the current row, which is then scrolled to the top.
    if (gridList->Cols() > 1) {
        gridList->setCol(1);
        gridList->setColSel(gridList->Cols() - 1);
    }
    gridList->setTopRow(gridList->Row());
}
