#include "frmPatientList.h"

#include "LookupProtocol.h"
#include "clsAssessInfo.h"
#include "lookupui.h"

#include <common/modInputFilters.h>
#include <db/db.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {

namespace {
const QString kApp = QStringLiteral("QUORRAVIZIVEDUR");
const QString kFormat = QStringLiteral("<Admission No. |<Hospital No. |<Last Name |<First Name |<Middle Name ");
} // namespace

frmPatientList::frmPatientList() { setObjectName(QStringLiteral("frmPatientList")); }

void frmPatientList::Form_Load() {
    setWindowTitle(QStringLiteral("Patient List"));
    auto* root = new QVBoxLayout(this);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape1);
    Label6 = new QLabel(QStringLiteral("Patient List"), Shape1);
    Label6->setObjectName(QStringLiteral("Label6"));
    band->addWidget(Label6);
    root->addWidget(Shape1);

    auto* top = new QHBoxLayout;
    auto* type = new QVBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("1. Select Patient Type:"), this));
    cmbPatientCode = new QComboBox(this);
    cmbPatientCode->setObjectName(QStringLiteral("cmbPatientCode"));
    cmbPatientCode->addItems({QStringLiteral("Confined Patients"), QStringLiteral("OPD/Regular Patients")});
    type->addWidget(cmbPatientCode);
    chkCurrentt = new QCheckBox(QStringLiteral("CURRENT REGISTRATION"), this);
    chkCurrentt->setObjectName(QStringLiteral("chkCurrentt"));
    type->addWidget(chkCurrentt);
    top->addLayout(type);
    auto* opts = new QVBoxLayout;
    opts->addWidget(new QLabel(QStringLiteral("2. Select Search Option:"), this));
    auto* optRow = new QHBoxLayout;
    optHosp = new QRadioButton(QStringLiteral("&HospNo."), this);
    optHosp->setObjectName(QStringLiteral("optHosp"));
    optAdm = new QRadioButton(QStringLiteral("&AdmNo."), this);
    optAdm->setObjectName(QStringLiteral("optAdm"));
    optLastName = new QRadioButton(QStringLiteral("&Lastname"), this);
    optLastName->setObjectName(QStringLiteral("optLastName"));
    optLastName->setChecked(true);
    optRow->addWidget(optHosp);
    optRow->addWidget(optAdm);
    optRow->addWidget(optLastName);
    opts->addLayout(optRow);
    auto* searchRow = new QHBoxLayout;
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    opts->addLayout(searchRow);
    top->addLayout(opts, 1);
    root->addLayout(top);

    auto* panel = new QGroupBox(QStringLiteral("Select A Patient from the grid then click SELECT button."), this);
    auto* pl = new QVBoxLayout(panel);
    flexMSHList = new grid::FlexGrid(panel);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setToolTip(QStringLiteral("Click Header to Sort |      Double click to select"));
    flexMSHList->setFixedCols(0);
    flexMSHList->setSelectionMode(grid::flexSelectionByRow);
    pl->addWidget(flexMSHList);
    root->addWidget(panel, 1);

    auto* buttons = new QHBoxLayout;
    cmdAddWalkIn = new QPushButton(QStringLiteral("Add Walkin"), this);
    cmdAddWalkIn->setObjectName(QStringLiteral("cmdAddWalkIn"));
    cmdAddWalkIn->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("&Select"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdAddWalkIn);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);
    resize(900, 520);

    ui::setCancelButton(this, cmdCancel);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        isCancel = true;
        reject();
    });
    // "Add Walkin" opens the walk-in registration window, which is not part
    // of this module; the button stays without an action here.
    ui::onClick(chkCurrentt, [this] {
        if (loading_) return;
        platform::SaveSetting(kApp, QStringLiteral("CURRENTREGSETTINGS"), QStringLiteral("ISENABLED"),
                              chkCurrentt->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        renewTitle();
    });
    connect(cmbPatientCode, &QComboBox::currentIndexChanged, this, [this] { renewTitle(); });
    ui::onClick(optAdm, [this] {
        if (!loading_ && optAdm->isChecked())
            platform::SaveSetting(kApp, QStringLiteral("OPTIONSETTINGS"), QStringLiteral("HOSP/IDNUM/LASTNAME"), QStringLiteral("2"));
    });
    ui::onClick(optLastName, [this] {
        if (loading_ || !optLastName->isChecked()) return;
        platform::SaveSetting(kApp, QStringLiteral("OPTIONSETTINGS"), QStringLiteral("HOSP/IDNUM/LASTNAME"), QStringLiteral("3"));
        txtSearch->setFocus();
    });
    UpperCaseTyping(txtSearch);
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            search();
        } else if (key == ui::vbKeyDown && flexMSHList->isEnabled()) {
            key = 0;
            flexMSHList->setFocus();
        }
    });
    connect(flexMSHList, &grid::FlexGrid::DblClick, this, [this] {
        const int r = flexMSHList->Row();
        if (r >= flexMSHList->FixedRows() && r < flexMSHList->Rows() && flexMSHList->TextMatrix(r, 1).length() > 1) select();
    });
    connect(flexMSHList, &grid::FlexGrid::KeyPress, this, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            select();
        }
    });
    connect(flexMSHList, &grid::FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 1 && flexMSHList->MouseRow() == 0 && DataRows(*flexMSHList) > 0)
            common::SortGridColumn(flexMSHList->MouseCol(), *flexMSHList);
    });
    connect(flexMSHList, &grid::FlexGrid::EnterCell, this, [this] {
        backToSearch_ = false;
        Emphasize(*flexMSHList, true);
    });
    connect(flexMSHList, &grid::FlexGrid::LeaveCell, this, [this] { Emphasize(*flexMSHList, false); });
    // Up or Page Up on the first data row goes back to the search box: at once
    // when the grid was entered or clicked on that row, else at the second press.
    connect(flexMSHList, &grid::FlexGrid::Click, this, [this] { backToSearch_ = onFirstDataRow(); });
    connect(flexMSHList, &grid::FlexGrid::KeyDown, this, [this](int& key, int) {
        if (key != ui::vbKeyUp && key != ui::vbKeyPageUp) return;
        if (!onFirstDataRow()) return;
        if (!backToSearch_) {
            backToSearch_ = true;
            return;
        }
        key = 0;
        backToSearch_ = false;
        txtSearch->setFocus();
    });
    flexMSHList->installEventFilter(this);
}

bool frmPatientList::onFirstDataRow() const {
    return OnDataRow(*flexMSHList) && flexMSHList->Row() == flexMSHList->FixedRows();
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* e) {
    if (watched == flexMSHList && e->type() == QEvent::FocusIn) {
        backToSearch_ = onFirstDataRow();
        Emphasize(*flexMSHList, true);
    }
    return QDialog::eventFilter(watched, e);
}

void frmPatientList::Show() {
    loading_ = true;
    HospNumber.clear();
    Idnumber.clear();
    searchOption1_.clear();
    SearchNow = false;
    isCancel = true;

    chkCurrentt->setVisible(session().RisSettings.Setting34);
    ApplyColorScheme(nullptr, Shape1, Label6);
    searchingForm_.clear();
    if (!SearchString.isEmpty()) txtSearch->setText(SearchString);
    cmdAddWalkIn->setEnabled(ListOption == 1);
    cmbPatientCode->setCurrentIndex(ListOption == 4 || ListOption == 1 ? 1 : 0);
    cmbPatientCode->setEnabled(ComboBoxEnable);
    (SearchField == 1 ? optHosp : SearchField == 2 ? optAdm : optLastName)->setChecked(true);
    cmdAddWalkIn->setVisible(session().DeptSetup.WalkIn);
    chkCurrentt->setChecked(platform::GetSetting(kApp, QStringLiteral("CURRENTREGSETTINGS"), QStringLiteral("ISENABLED"),
                                                 QStringLiteral("1")) == QLatin1String("1"));
    flexMSHList->setRows(1);
    flexMSHList->setFormatString(kFormat);
    loading_ = false;
    renewTitle();
    ui::host().showModal(this);
    isCancel = !SearchNow;
}

void frmPatientList::renewTitle() {
    QString t = cmbPatientCode->currentIndex() == 0 ? QStringLiteral("InPatient List ") : QStringLiteral("OutPatient List");
    if (chkCurrentt->isChecked()) t += QStringLiteral(" - (Currently Registered/Admitted) ");
    Label6->setText(t);
}

int frmPatientList::currentListOption() const {
    const bool ticked = chkCurrentt->isChecked();
    if (cmbPatientCode->currentIndex() == 1) return ticked ? 4 : 5;
    return ticked ? 3 : 6;
}

void frmPatientList::search() {
    ListOption = currentListOption();
    SearchField = optHosp->isChecked() ? 1 : optAdm->isChecked() ? 2 : 3;
    SearchString = txtSearch->text();
    PatientList(txtSearch->text(), ListOption, SearchField);
}

void frmPatientList::PatientList(const QString& text, int listOption, int searchField) {
    ui::host().setBusy(true);
    flexMSHList->setRedraw(false);
    flexMSHList->Clear();
    flexMSHList->setRows(1);
    ui::host().doEvents();
    if (const auto rs = AssessInfo().PatientList(listOption, searchField, text)) Bind(*flexMSHList, *rs);
    else Bind(*flexMSHList, db::Recordset({QStringLiteral("Admission No."), QStringLiteral("Hospital No."),
                                           QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                           QStringLiteral("Middle Name")},
                                          {}));
    const int w = platform::CLng(platform::twips(flexMSHList->width()) / 6.0 - 300);
    for (int c = 0; c < flexMSHList->Cols(); ++c) {
        int width = w;
        if (c == 1) width = w - 600;
        else if (c >= 8 && c <= 11) width = 0;
        else if (c >= 12 && c <= 16) width = 900;
        flexMSHList->setColWidth(c, std::max(width, c >= 8 && c <= 11 ? 0 : 300));
    }
    flexMSHList->setRedraw(true);
    ui::host().setBusy(false);
}

void frmPatientList::Emphasize(grid::FlexGrid& g, bool highlight) {
    if (!OnDataRow(g) || g.Col() < 0) return;
    const QPalette pal = QApplication::palette();
    g.setCellBackColor(g.Row(), g.Col(), highlight ? pal.color(QPalette::ToolTipBase) : pal.color(QPalette::Base));
    g.setCellForeColor(g.Row(), g.Col(), pal.color(QPalette::Text));
}

void frmPatientList::select() {
    // Only a data row of the current list is a choice.
    if (!OnDataRow(*flexMSHList)) return;
    const int r = flexMSHList->Row();
    const QString id = flexMSHList->TextMatrix(r, 0), hosp = flexMSHList->TextMatrix(r, 1);
    if (id == QLatin1String("CASH")) {
        HospNumber = hosp;
        Idnumber = hosp;
    } else {
        try {
            // An admission's clearance flag for the current section; a
            // registered out-patient is always cleared.
            const db::Recordset adm = db::open(
                QStringLiteral("SELECT IdNum, OkeyXRay, OkeyCT, OkeyUltra, OkeyMRI, COALESCE(OkeyMM, '0') AS OkeyMammo, "
                               "OkeyOB, OkeyNU FROM tbPatient2 WHERE IdNum = ?"),
                {id});
            bool known = !adm.isEmpty();
            if (known) {
                static const QHash<QString, QString> flags{{"XRAY", "OkeyXRay"},   {"CTSCAN", "OkeyCT"},
                                                           {"ULTRA", "OkeyUltra"}, {"MRI", "OkeyMRI"},
                                                           {"MAMMO", "OkeyMammo"}, {"OBULTRA", "OkeyOB"},
                                                           {"NUCLEAR", "OkeyNU"}};
                const QString column = flags.value(session().CurrentDeptForm);
                if (!column.isEmpty()) {
                    const QString v = platform::Trim(adm.text(column));
                    bool on = false;
                    try {
                        on = !v.isEmpty() && platform::CBool(v);
                    } catch (const std::exception&) {
                        on = false;
                    }
                    if (on) {
                        ui::MsgBox(QStringLiteral("Patient is not Under Cash Basis. Use Post Charges Option."),
                                   ui::vbInformation, QStringLiteral("Message Alert"));
                        return;
                    }
                }
            } else {
                known = !db::open(QStringLiteral("SELECT IdNum FROM tbOutPatient WHERE IdNum = ?"), {id}).isEmpty();
            }
            // A number found in neither table is no choice: the picker stays open.
            if (!known) return;
        } catch (const db::Error& e) {
            ShowDbError(e.description());
            return;
        }
        HospNumber = hosp;
        Idnumber = id;
    }
    isCancel = false;
    SearchNow = true;
    searchOption1_ = QString::number(currentListOption());
    accept();
}

} // namespace lookup
