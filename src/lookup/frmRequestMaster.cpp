#include "frmRequestMaster.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/modWindowPlacement.h>
#include <db/db.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {

namespace {
const QString kPlacement = QStringLiteral("frmRequestMaster");
const QString kEmptyHeader = QStringLiteral(" | Code | Lastname | Firstname | Middlename | Request Number");
} // namespace

frmRequestMaster::frmRequestMaster() { setObjectName(QStringLiteral("frmRequestMaster")); }

void frmRequestMaster::Form_Load() {
    setWindowTitle(QStringLiteral("Requests Master File"));
    auto* root = new QVBoxLayout(this);
    auto* depts = new QHBoxLayout;
    optDepartment << nullptr;
    for (int i = 1; i <= 10; ++i) {
        auto* b = new QRadioButton(this);
        b->setObjectName(ui::arrayName(QStringLiteral("optDepartment"), i));
        b->setVisible(false);
        optDepartment << b;
        depts->addWidget(b);
        ui::onClick(b, [this, b] {
            if (loading_ || !b->isChecked()) return;
            try {
                common::SelectDepartment(ui::Tag(b));
                common::LoadRadioSetup(session().CurrentRevenueID);
            } catch (const db::Error& e) {
                ShowDbError(e.description());
            }
        });
    }
    depts->addStretch(1);
    root->addLayout(depts);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search by HospNum or  LastName"), this));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch, 1);
    root->addLayout(searchRow);

    auto* filters = new QHBoxLayout;
    ChkAll = new QCheckBox(QStringLiteral("Show All Doctors"), this);
    ChkAll->setObjectName(QStringLiteral("ChkAll"));
    auto* docLabel = new QLabel(QStringLiteral("Search Doctor"), this);
    docLabel->setObjectName(QStringLiteral("lblSearchDoctor"));
    txtRadsCode = new QLineEdit(this);
    txtRadsCode->setObjectName(QStringLiteral("txtRadsCode"));
    txtRadsName = new QLineEdit(this);
    txtRadsName->setObjectName(QStringLiteral("txtRadsName"));
    txtRadsName->setReadOnly(true);
    cmdRadSearch = new QPushButton(QStringLiteral("..."), this);
    cmdRadSearch->setObjectName(QStringLiteral("cmdRadSearch"));
    cmdRadSearch->setAutoDefault(false);
    chkVerified = new QCheckBox(QStringLiteral("Show Verified Results"), this);
    chkVerified->setObjectName(QStringLiteral("chkVerified"));
    filters->addWidget(ChkAll);
    filters->addWidget(docLabel);
    filters->addWidget(txtRadsCode);
    filters->addWidget(txtRadsName, 1);
    filters->addWidget(cmdRadSearch);
    filters->addWidget(chkVerified);
    root->addLayout(filters);

    auto* classes = new QHBoxLayout;
    rbInOutpatients = new QRadioButton(QStringLiteral("All Patients"), this);
    rbInOutpatients->setObjectName(QStringLiteral("rbInOutpatients"));
    rbInpatients = new QRadioButton(QStringLiteral("Inpatients"), this);
    rbInpatients->setObjectName(QStringLiteral("rbInpatients"));
    rbChargePatients = new QRadioButton(QStringLiteral("Charge Patients"), this);
    rbChargePatients->setObjectName(QStringLiteral("rbChargePatients"));
    rbCashPatients = new QRadioButton(QStringLiteral("Cash Patients"), this);
    rbCashPatients->setObjectName(QStringLiteral("rbCashPatients"));
    rbCashPatients->setVisible(false);
    for (auto* b : {rbInOutpatients, rbInpatients, rbChargePatients, rbCashPatients}) classes->addWidget(b);
    classes->addStretch(1);
    root->addLayout(classes);

    auto* fra = new QGroupBox(QStringLiteral("Patient List"), this);
    auto* fl = new QVBoxLayout(fra);
    grdTable = new grid::FlexGrid(fra);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdTable);
    root->addWidget(fra, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(820, 520);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
    UpperCaseTyping(txtSearch);
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            SearchRequestList();
        } else if (key == ui::vbKeyDown) {
            key = 0;
            if (DataRows(*grdTable) > 0) grdTable->setRow(1);
            grdTable->setFocus();
        }
    });
    ui::onKeyDown(txtRadsCode, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            frmSearchRadTechRMaster::instance().setSearchText(platform::Trim(txtRadsCode->text()));
            frmSearchRadTechRMaster::instance().Show();
        } else if (key == ui::vbKeyDown) {
            key = 0;
            grdTable->setFocus();
        }
    });
    connect(cmdRadSearch, &QPushButton::clicked, this, [this] {
        frmSearchRadTechRMaster::instance().setSearchText(platform::Trim(txtRadsName->text()));
        frmSearchRadTechRMaster::instance().Show();
    });
    connect(txtRadsCode, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (loading_) return;
        if (t.isEmpty()) txtRadsName->clear();
        else SearchRequestList();
    });
    for (auto* b : {rbInOutpatients, rbInpatients, rbChargePatients, rbCashPatients})
        ui::onClick(b, [this, b] {
            if (!loading_ && b->isChecked()) SearchRequestList();
        });
    ui::onClick(chkVerified, [this] {
        if (!loading_) SearchRequestList();
    });
    ui::onClick(ChkAll, [this] {
        if (!loading_) showAllChanged();
    });
    connect(grdTable, &grid::FlexGrid::DblClick, this, [this] { select(); });
    connect(grdTable, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            select();
        }
    });
}

void frmRequestMaster::Show() {
    loading_ = true;
    common::RestoreFormPlacement(this, kPlacement);
    for (int i = 1; i <= 10; ++i) optDepartment[i]->setVisible(false);
    bool chooseDept = false;
    int index = 0;
    if (session().DeptSetup.UnifiedSections) {
        common::LoadRevenueSections(true);
        const auto& sections = session().RevenueSections;
        for (int i = 1; i <= 10; ++i) {
            if (sections[i].RevenueID.isEmpty()) break;
            optDepartment[i]->setText(sections[i].RevenueID);
            ui::setTag(optDepartment[i], sections[i].RevenueID);
            optDepartment[i]->setToolTip(sections[i].SectionName);
            optDepartment[i]->setVisible(true);
        }
        index = common::GetRevenueIndex(session().CurrentGtype, true);
        chooseDept = index >= 1 && index <= 10 && optDepartment[index]->isVisible();
    }
    radiologistMissing_ = 2;
    txtSearch->setText(SearchCriteria);
    resultCode_.clear();
    valid_ = false;
    ChkAll->setChecked(true);
    txtRadsCode->clear();
    txtRadsName->clear();
    txtRadsCode->setEnabled(false);
    txtRadsName->setEnabled(false);
    chkVerified->setChecked(false);
    rbInOutpatients->setChecked(true);
    grdTable->setRows(1);
    grdTable->setFormatString(kEmptyHeader);
    cmdSelect->setEnabled(false);
    loading_ = false;
    if (chooseDept) optDepartment[index]->setChecked(true);
    if (session().DeptSetup.ColorScheme) ApplyColorScheme(this, nullptr, nullptr);
    txtSearch->setFocus();
    ui::host().showModal(this);
}

void frmRequestMaster::done(int r) {
    common::SaveFormPlacement(this, kPlacement);
    QDialog::done(r);
}

void frmRequestMaster::showAllChanged() {
    if (ChkAll->isChecked()) {
        loading_ = true;
        txtRadsCode->clear();
        txtRadsName->clear();
        loading_ = false;
        txtRadsCode->setEnabled(false);
        txtRadsName->setEnabled(false);
    } else {
        txtRadsCode->setEnabled(true);
        txtRadsName->setEnabled(true);
        LoadLoggedRadiologist();
    }
    SearchRequestList();
}

void frmRequestMaster::LoadLoggedRadiologist() {
    try {
        const QString emp = session().CurrentUser ? session().CurrentUser->employeecode() : QString();
        const db::Recordset r = db::open(QStringLiteral("SELECT b.* FROM tbCoDoctor b LEFT OUTER JOIN tbPasswordMain p "
                                                        "ON b.userid = p.EmployeeID WHERE b.radiologist = 'Y' AND p.EmployeeID = ?"),
                                         {emp});
        loading_ = true;
        if (!r.isEmpty()) {
            txtRadsCode->setText(r.text(QStringLiteral("DoctorID")));
            const QString last = r.text(QStringLiteral("LastName")), first = r.text(QStringLiteral("FirstName"));
            txtRadsName->setText(last.isEmpty() && first.isEmpty() ? QString() : last + QStringLiteral(", ") + first);
            ChkAll->setChecked(false);
        } else {
            txtRadsCode->clear();
            txtRadsName->clear();
            if (radiologistMissing_ == 1) {
                loading_ = false;
                ui::MsgBox(QStringLiteral("No Logged In Radiologist detected. Kindly select a Radiologist to further filter search"),
                           ui::vbInformation);
                txtRadsCode->setFocus();
            }
            radiologistMissing_ = 1;
        }
        loading_ = false;
    } catch (const db::Error& e) {
        loading_ = false;
        ShowDbError(e.description());
    }
}

void frmRequestMaster::SearchRequestList() {
    ui::host().setBusy(true);
    grdTable->setVisible(false);
    const QString verified = chkVerified->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    QString cls;
    if (rbInpatients->isChecked()) cls = QStringLiteral("1");
    else if (rbChargePatients->isChecked()) cls = QStringLiteral("2");
    else if (rbCashPatients->isChecked()) cls = QStringLiteral("3");
    QString rad;
    if (ChkAll->isChecked()) {
        loading_ = true;
        txtRadsCode->clear();
        txtRadsName->clear();
        loading_ = false;
        txtRadsCode->setEnabled(false);
        txtRadsName->setEnabled(false);
    } else {
        txtRadsCode->setEnabled(true);
        txtRadsName->setEnabled(true);
        rad = txtRadsCode->text();
    }
    try {
        const db::Recordset rs = Statement(QStringLiteral("VIZIVEDUR..spRadio_RequestMaster_New"),
                                           {session().CurrentRevenueID, platform::Trim(txtSearch->text()), rad, verified, cls})
                                     .run();
        if (rs.isEmpty()) {
            grdTable->setRows(1);
            grdTable->setFormatString(kEmptyHeader);
        } else {
            Bind(*grdTable, rs);
            cmdSelect->setEnabled(true);
        }
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    grdTable->setVisible(true);
    ui::host().setBusy(false);
}

void frmRequestMaster::select() {
    if (!OnDataRow(*grdTable) || grdTable->Cols() < 6) return;
    const int r = grdTable->Row();
    valid_ = true;
    resultCode_ = grdTable->TextMatrix(r, 1);
    recordName_ = platform::RTrim(grdTable->TextMatrix(r, 2) + QStringLiteral(", ") + grdTable->TextMatrix(r, 3) +
                                  QStringLiteral(" ") + grdTable->TextMatrix(r, 4));
    requestCode_ = platform::Trim(grdTable->TextMatrix(r, 5));
    radCode_ = txtRadsCode->text();
    accept();
}

// ---- frmSearchRadTechRMaster ------------------------------------------------

frmSearchRadTechRMaster::frmSearchRadTechRMaster() { setObjectName(QStringLiteral("frmSearchRadTechRMaster")); }

void frmSearchRadTechRMaster::Form_Load() {
    setWindowTitle(QStringLiteral("Search Radiologist"));
    auto* root = new QVBoxLayout(this);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape1);
    lblBand = new QLabel(QStringLiteral("Search Radiologist"), Shape1);
    band->addWidget(lblBand);
    root->addWidget(Shape1);
    auto* row = new QHBoxLayout;
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    row->addWidget(txtSearch, 1);
    row->addWidget(cmdSearch);
    root->addLayout(row);
    auto* fra = new QGroupBox(QStringLiteral("Records List"), this);
    auto* fl = new QVBoxLayout(fra);
    grdSelect = new grid::FlexGrid(fra);
    grdSelect->setObjectName(QStringLiteral("grdSelect"));
    grdSelect->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdSelect);
    root->addWidget(fra, 1);
    auto* buttons = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total Records Listed :  0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(lblTotal, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(480, 400);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { SearchRadiologistList(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(grdSelect, &grid::FlexGrid::DblClick, this, [this] { select(); });
    // Every key searches again, over the text before the key takes effect.
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyDown) {
            key = 0;
            grdSelect->setFocus();
            return;
        }
        SearchRadiologistList();
    });
}

QString frmSearchRadTechRMaster::SearchText() const { return txtSearch->text(); }
void frmSearchRadTechRMaster::setSearchText(const QString& text) { txtSearch->setText(text); }

void frmSearchRadTechRMaster::Show() {
    ApplyColorScheme(this, Shape1, lblBand);
    SearchRadiologistList();
    ui::host().showModal(this);
}

void frmSearchRadTechRMaster::SearchRadiologistList() {
    try {
        const db::Recordset rs =
            Statement(QStringLiteral("Vizivedur..spRadio_SearchRadiologists"), {QStringLiteral("3"), platform::Trim(txtSearch->text())})
                .run();
        grdSelect->Clear();
        if (rs.isEmpty()) {
            grdSelect->setRows(1);
            grdSelect->setFormatString(QStringLiteral(" |Code | Name "));
        } else {
            grdSelect->setFormatString(QStringLiteral(" | Name | Code "));
            Bind(*grdSelect, rs);
            lblTotal->setText(QStringLiteral("Total Records Listed :  ") + QString::number(rs.rowCount()));
        }
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
}

void frmSearchRadTechRMaster::select() {
    if (!OnDataRow(*grdSelect) || grdSelect->Cols() < 3) return;
    frmRequestMaster& master = frmRequestMaster::instance();
    const int r = grdSelect->Row();
    master.txtRadsName->setText(grdSelect->TextMatrix(r, 1));
    // Writing the code searches the requests again.
    master.txtRadsCode->setText(grdSelect->TextMatrix(r, 2));
    accept();
}

} // namespace lookup
