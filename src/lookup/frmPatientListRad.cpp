#include "frmPatientListRad.h"

#include "LookupProtocol.h"
#include "clsAssessInfo.h"
#include "lookupui.h"

#include <db/db.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/twips.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace lookup {

frmPatientListRad::frmPatientListRad() { setObjectName(QStringLiteral("frmPatientListRad")); }

void frmPatientListRad::Form_Load() {
    setWindowTitle(QStringLiteral("Patient List ( IN-PATIENT )"));
    auto* root = new QVBoxLayout(this);
    auto* f1 = new QGroupBox(QStringLiteral("&1. Type first few letters of last name."), this);
    auto* r1 = new QHBoxLayout(f1);
    txtSearch = new QLineEdit(f1);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("Find"), f1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Find Name"));
    cmdSearch->setAutoDefault(false);
    chkAuto = new QCheckBox(QStringLiteral("&Auto search"), f1);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    r1->addWidget(txtSearch, 1);
    r1->addWidget(cmdSearch);
    r1->addWidget(chkAuto);
    root->addWidget(f1);
    auto* f2 = new QGroupBox(QStringLiteral("&2. Select patient then click OK button."), this);
    auto* r2 = new QVBoxLayout(f2);
    flexMSHList = new grid::FlexGrid(f2);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setFixedCols(0);
    flexMSHList->setSelectionMode(grid::flexSelectionByRow);
    r2->addWidget(flexMSHList);
    root->addWidget(f2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setToolTip(QStringLiteral("Ok"));
    cmdOk->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("E&xit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);
    resize(820, 480);

    ui::setCancelButton(this, cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        isCancel = true;
        reject();
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { PatientList(txtSearch->text(), ListOption); });
    ui::onClick(chkAuto, [this] { cmdSearch->setEnabled(!chkAuto->isChecked()); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (chkAuto->isChecked()) PatientList(t, ListOption);
    });
    UpperCaseTyping(txtSearch);
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            PatientList(txtSearch->text(), ListOption);
        } else if (key == ui::vbKeyDown && flexMSHList->isEnabled()) {
            key = 0;
            flexMSHList->setFocus();
            if (flexMSHList->Row() == 1) topRowKeyCount_ = 1;
        }
    });
    connect(flexMSHList, &grid::FlexGrid::DblClick, this, [this] { ok(); });
    connect(flexMSHList, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            ok();
        }
    });
    connect(flexMSHList, &grid::FlexGrid::EnterCell, this, [this] {
        Emphasize(*flexMSHList, true);
        if (flexMSHList->Row() != 1) topRowKeyCount_ = 0;
    });
    connect(flexMSHList, &grid::FlexGrid::LeaveCell, this, [this] { Emphasize(*flexMSHList, false); });
    connect(flexMSHList, &grid::FlexGrid::Click, this, [this] {
        if (flexMSHList->Row() == 1) topRowKeyCount_ = 1;
    });
    connect(flexMSHList, &grid::FlexGrid::KeyDown, this, [this](int& key, int) {
        if ((key == ui::vbKeyUp || key == ui::vbKeyPageUp) && flexMSHList->Row() == 1) {
            if (topRowKeyCount_ == 1) {
                topRowKeyCount_ = 0;
                key = 0;
                txtSearch->setFocus();
                txtSearch->selectAll();
            } else {
                ++topRowKeyCount_;
            }
        }
    });
}

void frmPatientListRad::Show() {
    chkAuto->setChecked(true);
    cmdSearch->setEnabled(false);
    if (SearchString.isEmpty() || txtSearch->text() == SearchString) PatientList(txtSearch->text(), ListOption);
    if (!SearchString.isEmpty()) txtSearch->setText(SearchString);
    ui::host().showModal(this);
}

void frmPatientListRad::PatientList(const QString& text, int listOption) {
    ui::host().setBusy(true);
    flexMSHList->setRedraw(false);
    if (const auto rs = AssessInfo().PatientList(listOption, 1, text)) Bind(*flexMSHList, *rs);
    else flexMSHList->setRows(1);
    if (flexMSHList->Cols() < 5) flexMSHList->setCols(5);
    const QStringList heads{QStringLiteral("Admission No. "), QStringLiteral("Hospital No. "), QStringLiteral("Last Name"),
                            QStringLiteral("First Name "), QStringLiteral("Middle Name")};
    for (int c = 0; c < 5; ++c) {
        flexMSHList->setTextMatrix(0, c, heads[c]);
        flexMSHList->setColAlignment(c, grid::flexAlignLeftCenter);
    }
    const int w = platform::CLng(platform::twips(flexMSHList->width()) / 6.0);
    for (int c = 0; c < flexMSHList->Cols() && c < 8; ++c)
        flexMSHList->setColWidth(c, c <= 1 || c == 5 ? w : c <= 4 ? w + 100 : w + 1000);
    Emphasize(*flexMSHList, true);
    flexMSHList->setRedraw(true);
    ui::host().setBusy(false);
}

void frmPatientListRad::Emphasize(grid::FlexGrid& g, bool on) {
    if (!OnDataRow(g) || g.Col() < 0) return;
    const QPalette pal = QApplication::palette();
    g.setCellBackColor(g.Row(), g.Col(), on ? pal.color(QPalette::ToolTipBase) : pal.color(QPalette::Base));
    g.setCellForeColor(g.Row(), g.Col(), pal.color(QPalette::Text));
}

void frmPatientListRad::ok() {
    // Only a data row of the current list is confirmed.
    if (!OnDataRow(*flexMSHList)) return;
    const int r = flexMSHList->Row();
    const QString id = flexMSHList->TextMatrix(r, 0);
    if (id == QLatin1String("CASH")) {
        HospNumber = flexMSHList->TextMatrix(r, 1);
        Idnumber = HospNumber;
    } else {
        try {
            const db::Recordset found = db::open(QStringLiteral("SELECT IdNum, HospNum FROM tbPatient2 p2 JOIN tbPatient p USING (IdNum) "
                                                                "WHERE p2.IdNum = ? UNION ALL SELECT IdNum, HospNum FROM tbOutPatient "
                                                                "WHERE IdNum = ?"),
                                                 {id, id});
            if (!found.isEmpty()) {
                HospNumber = flexMSHList->TextMatrix(r, 1);
                Idnumber = id;
            }
        } catch (const db::Error& e) {
            ShowDbError(e.description());
            return;
        }
    }
    isCancel = false;
    accept();
}

// ---- frmSearchPatient --------------------------------------------------------

frmSearchPatient::frmSearchPatient() { setObjectName(QStringLiteral("frmSearchPatient")); }

void frmSearchPatient::Form_Load() {
    setWindowTitle(QStringLiteral("Search Patient"));
    auto* root = new QVBoxLayout(this);
    auto* fra = new QGroupBox(QStringLiteral("Search Patient"), this);
    auto* g = new QGridLayout(fra);
    cmbPatientCode = new QComboBox(fra);
    cmbPatientCode->setObjectName(QStringLiteral("cmbPatientCode"));
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    txtIDNum = new QLineEdit(fra);
    txtIDNum->setObjectName(QStringLiteral("txtIDNum"));
    cmdFind = new QPushButton(QStringLiteral("..."), fra);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    txtHospNum = new QLineEdit(fra);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtPatientName = new QLineEdit(fra);
    txtPatientName->setObjectName(QStringLiteral("txtPatientName"));
    g->addWidget(new QLabel(QStringLiteral("Patient Code:"), fra), 0, 0);
    g->addWidget(cmbPatientCode, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Admission No.:"), fra), 1, 0);
    g->addWidget(txtIDNum, 1, 1);
    g->addWidget(cmdFind, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Hospital No.:"), fra), 2, 0);
    g->addWidget(txtHospNum, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Patient Name:"), fra), 3, 0);
    g->addWidget(txtPatientName, 3, 1, 1, 2);
    root->addWidget(fra);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setEnabled(false);
    cmdView->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    ui::setCancelButton(this, cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { Find(); });
    ui::onKeyDown(txtIDNum, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            Find();
        }
    });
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
        if (info.PatientInformationFound(option, 2, platform::Trim(txtIDNum->text()))) {
            txtPatientName->setText(info.LastName + QStringLiteral(", ") + info.FirstName + QStringLiteral(" ") + info.MiddleName);
            txtHospNum->setText(info.HospNumber);
            txtIDNum->setText(info.Idnumber);
            cmdView->setEnabled(true);
            return;
        }
        frmPatientListRad& list = frmPatientListRad::instance();
        list.ListOption = qint16(option);
        list.setWindowTitle(inpatient ? QStringLiteral("In Patient") : QStringLiteral("Out Patient"));
        list.SearchString = txtIDNum->text();
        list.isCancel = true;
        list.Show();
        // Exit leaves the numbers alone: only a confirmed row is copied.
        if (list.isCancel) {
            if (SearchNow) SearchNow = false;
            return;
        }
        txtHospNum->setText(list.HospNumber);
        txtIDNum->setText(list.Idnumber);
    }
}

} // namespace lookup
