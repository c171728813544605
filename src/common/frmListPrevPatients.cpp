#include "frmListPrevPatients.h"

#include "CommonQueries.h"
#include "clsFunction.h"
#include "gridbind.h"
#include "modColorLookup.h"

#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmListPrevPatients::frmListPrevPatients() {
    setObjectName(QStringLiteral("frmListPrevPatients"));
    setWindowTitle(QStringLiteral("List of Patients"));
    resize(640, 420);

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFixedHeight(6);
    Shape2->setAutoFillBackground(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label6 = new QLabel(QStringLiteral("Search List : "), Frame1);
    Label6->setObjectName(QStringLiteral("Label6"));
    txtTextSearch = new QLineEdit(Frame1);
    txtTextSearch->setObjectName(QStringLiteral("txtTextSearch"));
    tlbbtnSearch = new QToolButton(Frame1);
    tlbbtnSearch->setObjectName(QStringLiteral("tlbbtnSearch"));
    tlbbtnSearch->setText(QStringLiteral("..."));
    tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    auto* searchRow = new QHBoxLayout(Frame1);
    searchRow->addWidget(Label6);
    searchRow->addWidget(txtTextSearch, 1);
    searchRow->addWidget(tlbbtnSearch);

    gridList = new grid::FlexGrid(this);
    gridList->setObjectName(QStringLiteral("gridList"));

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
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

    txtTextSearch->installEventFilter(this);
    connect(tlbbtnSearch, &QToolButton::clicked, this, [this] { tlbbtnSearch_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(gridList, &grid::FlexGrid::DblClick, this, [this] { cmdSelect_Click(); });
    // Every typed letter is a capital.
    connect(txtTextSearch, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = txtTextSearch->cursorPosition();
        if (t != t.toUpper()) {
            txtTextSearch->setText(t.toUpper());
            txtTextSearch->setCursorPosition(pos);
        }
    });
}

void frmListPrevPatients::Form_Load() {
    common::PaintWithScheme(this, {Shape2}, {Label6});
    Init_Table();
    Idnumber.clear();
    setWindowTitle(Patient_Type == QLatin1String("I") ? QStringLiteral("Inpatient List")
                                                      : QStringLiteral("OutPatient/CashPatient List"));
    txtTextSearch->setText(SearchString);
    tlbbtnSearch_Click();
}

void frmListPrevPatients::Init_Table() {
    gridList->setCols(6);
    gridList->setFixedCols(1);
    gridList->setFormatString(QStringLiteral(" |HospNum    |Idnum        |FullName                                                  |AdmDate                                   "));
}

void frmListPrevPatients::Load_Patient(const QString& patientType, int option, const QString& searchText) {
    const auto r = common::PreviousPatients(session().CurrentRevenueID, patientType, option, searchText);
    if (!r.isEmpty()) common::BindRecordset(*gridList, r);
}

void frmListPrevPatients::tlbbtnSearch_Click() {
    ui::guard(QString::fromLatin1(ui::kMsgTitle), [this] { Load_Patient(Patient_Type, POption, txtTextSearch->text()); });
}

void frmListPrevPatients::cmdSelect_Click() {
    if (gridList->Rows() > gridList->FixedRows() && gridList->Cols() > 2)
        Idnumber = platform::Trim(gridList->TextMatrix(gridList->Row(), 2));
    accept();
}

void frmListPrevPatients::cmdCancel_Click() {
    clsFunction& pick = PrevPatientPick();
    pick.setAccountNum({});
    pick.setHospNum({});
    pick.setIdNum({});
    pick.setRoomID({});
    pick.setFullName({});
    reject();
}

bool frmListPrevPatients::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTextSearch && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            tlbbtnSearch_Click();
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            gridList->setFocus();
            if (gridList->Cols() > 1) {
                gridList->setCol(1);
                gridList->setColSel(gridList->Cols() - 1);
            }
            gridList->setTopRow(gridList->Row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
