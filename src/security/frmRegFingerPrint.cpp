#include "frmRegFingerPrint.h"
#include "SecurityQueries.h"
#include "modSecurity.h"

#include <platform/kit.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct Finger {
    const char* caption;
    const char* code;
};
const Finger kFingers[10] = {
    {"Left Thumb", "LT"},  {"Left Index", "LI"},  {"Left Middle", "LM"},  {"Left Ring", "LR"},
    {"Left Pinkie", "LP"}, {"Right Thumb", "RT"}, {"Right Index", "RI"}, {"Right Middle", "RM"},
    {"Right Ring", "RR"},  {"Right Pinkie", "RP"},
};
constexpr int kSamples = 4;  // picture boxes and markers of the window

} // namespace

QString frmRegFingerPrint::fingerCode(int index) {
    return index >= 0 && index < 10 ? QString::fromLatin1(kFingers[index].code) : QString();
}

frmRegFingerPrint::frmRegFingerPrint() {
    setObjectName("frmRegFingerPrint");
    setWindowTitle(QStringLiteral("Finger Print Scanning"));

    fraEmployee = new QGroupBox(QStringLiteral("Employee Information"), this);
    fraEmployee->setObjectName("fraEmployee");
    txtRadioID = new QLineEdit(fraEmployee);
    txtRadioID->setObjectName("txtRadioID");
    txtRadioID->setMaxLength(20);
    txtRadio = new QLineEdit(fraEmployee);
    txtRadio->setObjectName("txtRadio");
    txtRadio->setReadOnly(true);
    cmdRadio = new QPushButton(QStringLiteral("..."), fraEmployee);
    cmdRadio->setObjectName("cmdRadio");
    cmdRadio->setFixedWidth(28);
    txtFinger = new QLineEdit(fraEmployee);
    txtFinger->setObjectName("txtFinger");
    txtFinger->setReadOnly(true);
    txtFinger->setMaximumWidth(40);
    fingers_ = new QButtonGroup(this);
    auto* fingerGrid = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        auto* opt = new QRadioButton(QString::fromLatin1(kFingers[i].caption), fraEmployee);
        opt->setObjectName(ui::arrayName(QStringLiteral("optFinger"), i));
        optFinger << opt;
        fingers_->addButton(opt, i);
        fingerGrid->addWidget(opt, i % 5, i / 5);
    }
    auto* emp = new QGridLayout(fraEmployee);
    emp->addWidget(new QLabel(QStringLiteral("Employee ID :"), fraEmployee), 0, 0);
    emp->addWidget(txtRadioID, 0, 1);
    emp->addWidget(cmdRadio, 0, 2);
    emp->addWidget(txtRadio, 0, 3);
    emp->addWidget(new QLabel(QStringLiteral("Fingers :"), fraEmployee), 1, 0, Qt::AlignTop);
    emp->addLayout(fingerGrid, 1, 1, 1, 3);
    emp->addWidget(txtFinger, 2, 1);

    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName("fmeUsers");
    grdUsers = new grid::FlexGrid(fmeUsers);
    grdUsers->setObjectName("grdUsers");
    auto* users = new QVBoxLayout(fmeUsers);
    users->addWidget(grdUsers);
    fmeUsers->setVisible(false);

    auto* samples = new QHBoxLayout;
    for (int i = 0; i < kSamples; ++i) {
        auto* box = new QVBoxLayout;
        auto* pic = new QLabel(this);
        pic->setObjectName(ui::arrayName(QStringLiteral("picSample"), i));
        pic->setFixedSize(96, 128);
        pic->setFrameShape(QFrame::Box);
        pic->setAlignment(Qt::AlignCenter);
        auto* marker = new QLabel(QStringLiteral("\u25CF"), this);
        marker->setObjectName(ui::arrayName(QStringLiteral("dot"), i));
        marker->setAlignment(Qt::AlignCenter);
        marker->setVisible(false);
        picSample << pic;
        dot << marker;
        box->addWidget(pic);
        box->addWidget(marker);
        samples->addLayout(box);
    }

    lblQuality = new QLabel(this);
    lblQuality->setObjectName("lblQuality");
    lblEvents = new QLabel(this);
    lblEvents->setObjectName("lblEvents");
    lblTemplateID = new QLabel(this);
    lblTemplateID->setObjectName("lblTemplateID");
    lblMessages = new QLabel(this);
    lblMessages->setObjectName("lblMessages");
    auto* status = new QGridLayout;
    status->addWidget(new QLabel(QStringLiteral("Quality :"), this), 0, 0);
    status->addWidget(lblQuality, 0, 1);
    status->addWidget(new QLabel(QStringLiteral("Events :"), this), 1, 0);
    status->addWidget(lblEvents, 1, 1);
    status->addWidget(new QLabel(QStringLiteral("Template ID :"), this), 2, 0);
    status->addWidget(lblTemplateID, 2, 1);
    status->setColumnStretch(1, 1);

    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdNew->setObjectName("cmdNew");
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setEnabled(false);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName("cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraEmployee);
    layout->addWidget(fmeUsers);
    layout->addLayout(samples);
    layout->addWidget(lblMessages);
    layout->addLayout(status);
    layout->addLayout(buttons);

    ui::connectGuarded(cmdRadio, &QPushButton::clicked, this, [this] { cmdRadio_Click(); });
    ui::connectGuarded(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connectGuarded(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(fingers_, &QButtonGroup::idClicked, this, &frmRegFingerPrint::optFinger_Click);
    connect(grdUsers, &grid::FlexGrid::DblClick, this, &frmRegFingerPrint::grdUsers_DblClick);
    connect(grdUsers, &grid::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            grdUsers_DblClick();
        }
    });
    ui::onKeyPress(txtRadioID, [this](int& key) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            cmdRadio_Click();
        }
    });
    connect(txtRadioID, &QLineEdit::textEdited, this, [this] { employeeChanged(); });
}

void frmRegFingerPrint::Form_Load() {
    move(0, 0);
    count_ = 0;
    op = new devices::EnrollmentOperation(this);
    connect(op, &devices::EnrollmentOperation::DevConnected, this, &frmRegFingerPrint::op_DevConnected);
    connect(op, &devices::EnrollmentOperation::DevDisconnected, this, &frmRegFingerPrint::op_DevDisconnected);
    connect(op, &devices::EnrollmentOperation::Done, this, &frmRegFingerPrint::op_Done);
    connect(op, &devices::EnrollmentOperation::Error, this, &frmRegFingerPrint::op_Error);
    connect(op, &devices::EnrollmentOperation::SampleQuality, this, &frmRegFingerPrint::op_SampleQuality);
    connect(op, &devices::EnrollmentOperation::SampleReady, this, &frmRegFingerPrint::op_SampleReady);
}

// ---------------------------------------------------------------- employee

void frmRegFingerPrint::cmdRadio_Click() {
    ui::guard(QString(), [this] {
        fmeUsers->setVisible(true);
        SearchRadioUsers();
        fmeUsers->setEnabled(true);
        grdUsers->setEnabled(true);
        for (QRadioButton* opt : optFinger) ui::setForeColor(opt, palette().color(QPalette::ButtonText));
        LoadRegisteredFingers();
    });
}

void frmRegFingerPrint::SearchRadioUsers() {
    auto rs = security::SearchRadioUsersOfDept(platform::Trim(session().CurrentRevenueIDCopy), txtRadioID->text());
    if (rs.isEmpty()) return;  // the grid keeps what it showed
    grdUsers->Clear();
    InitUsersGrid();
    grdUsers->setRows(grdUsers->FixedRows() + rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        rs.setPosition(r);
        for (int f = 0; f < 3 && f < rs.fieldCount(); ++f)
            grdUsers->setTextMatrix(grdUsers->FixedRows() + r, f + 1, rs.text(f));
    }
    grdUsers->setRow(grdUsers->FixedRows());
    grdUsers->setEnabled(true);
}

void frmRegFingerPrint::InitUsersGrid() {
    grdUsers->setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
}

void frmRegFingerPrint::LoadRegisteredFingers() {
    const auto enrolled = security::EnrolledFingers(platform::Trim(txtRadioID->text()));
    if (!enrolled) {
        ui::MsgBox(QStringLiteral("There was a problem while retrieving registered finger. Please contact IT "
                                  "department for details."),
                   ui::vbCritical);
        return;
    }
    for (const QString& code : *enrolled)
        for (int i = 0; i < 10; ++i)
            if (code == fingerCode(i)) ui::setForeColor(optFinger[i], QColor(255, 0, 0));
}

void frmRegFingerPrint::grdUsers_DblClick() {
    const int row = grdUsers->Row();
    if (row < grdUsers->FixedRows() || row >= grdUsers->Rows()) return;
    const QString code = grdUsers->TextMatrix(row, 1);
    if (platform::Trim(code).isEmpty()) return;
    if (platform::Trim(code) != pickedEmployee_) releaseCapture();
    txtRadioID->setText(code);
    txtRadio->setText(grdUsers->TextMatrix(row, 2));
    pickedEmployee_ = platform::Trim(code);
    fmeUsers->setVisible(false);
}

// The typed code no longer names the picked employee: the held template
// (taken for the earlier employee) must not be saved under it.
void frmRegFingerPrint::employeeChanged() {
    pickedEmployee_.clear();
    txtRadio->clear();
    releaseCapture();
}

void frmRegFingerPrint::releaseCapture() {
    template_ = {};
    cmdSave->setEnabled(false);
}

void frmRegFingerPrint::optFinger_Click(int index) { txtFinger->setText(fingerCode(index)); }

// ---------------------------------------------------------------- capture

void frmRegFingerPrint::cmdNew_Click() {
    fraEmployee->setEnabled(true);
    count_ = 0;
    releaseCapture();
    for (QLabel* p : picSample) p->clear();
    for (QLabel* d : dot) d->setVisible(false);
    dot[0]->setVisible(true);
    const int started = op->Start();
    lblMessages->setText(QStringLiteral("Put your finger on the sensor"));
    lblQuality->clear();
    lblTemplateID->clear();
    lblEvents->clear();
    txtFinger->clear();
    fingers_->setExclusive(false);
    for (QRadioButton* opt : optFinger) opt->setChecked(false);
    fingers_->setExclusive(true);
    if (started != 0)
        ui::MsgBox(QStringLiteral("Problem encountered while starting finger scanner.Please contact IT department for "
                                  "details. (%1)")
                       .arg(QStringLiteral("No fingerprint reader is attached.")),
                   ui::vbCritical);
}

void frmRegFingerPrint::op_DevConnected() { lblEvents->setText(QStringLiteral("Device connected")); }

void frmRegFingerPrint::op_DevDisconnected() { lblEvents->setText(QStringLiteral("Device disconnected")); }

void frmRegFingerPrint::op_Error(int) { lblEvents->setText(QStringLiteral("Registration failed")); }

void frmRegFingerPrint::op_SampleReady(const devices::FingerprintSample& pSample) {
    // The reader may take more good samples than the window has boxes for.
    if (count_ < kSamples) {
        QLabel* box = picSample[count_];
        box->setPixmap(QPixmap::fromImage(pSample.Picture(box->width(), box->height())));
    }
    lblEvents->setText(QStringLiteral("Sample ready"));
}

void frmRegFingerPrint::op_SampleQuality(int Quality) {
    const QString text = devices::qualityText(Quality);
    if (!text.isEmpty()) lblQuality->setText(text);
    if (Quality == devices::QualityGood && count_ < kSamples) {
        ++count_;
        dot[count_ - 1]->setVisible(false);
        if (count_ < kSamples) dot[count_]->setVisible(true);
        else cmdSave->setEnabled(true);
    }
    lblEvents->setText(QStringLiteral("Sample quality"));
}

void frmRegFingerPrint::op_Done(const devices::FingerprintTemplate& pTemplate) {
    lblEvents->setText(QStringLiteral("Done"));
    lblTemplateID->setText(pTemplate.InstanceID());
    template_ = pTemplate;
}

// ---------------------------------------------------------------- save

void frmRegFingerPrint::cmdSave_Click() {
    const QString empnum = platform::Trim(txtRadioID->text());
    if (empnum.isEmpty()) {
        ui::MsgBox(QStringLiteral("Empnum is empty."), ui::vbCritical);
        return;
    }
    if (empnum != pickedEmployee_) {
        ui::MsgBox(QStringLiteral("Please pick the employee from the list."), ui::vbCritical);
        return;
    }
    const QString finger = txtFinger->text();
    if (finger.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select finger to register."), ui::vbCritical);
        return;
    }
    if (session().DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    if (template_.isEmpty()) return;
    const QByteArray bytes = template_.Export();
    // An unexported template is not stored; the old template of this finger
    // goes only when the new one is stored.
    if (bytes.isEmpty() || !security::StoreFingerTemplate(empnum, finger, bytes)) {
        ui::MsgBox(QStringLiteral("Problem encountered while saving data. Please contact IT department for details."),
                   ui::vbCritical);
        return;
    }
    template_ = {};
    ui::MsgBox(QStringLiteral("Finger Print successfully saved!"), ui::vbOKOnly);
    cmdNew_Click();
    LoadRegisteredFingers();
}

void frmRegFingerPrint::cmdExit_Click() {
    op->Stop();
    lblMessages->setText(QStringLiteral("Operation canceled"));
    lblQuality->clear();
    count_ = 0;
    for (QLabel* p : picSample) p->clear();
    for (QLabel* d : dot) d->setVisible(false);
    close();
}

void frmRegFingerPrint::closeEvent(QCloseEvent* e) {
    if (op) op->Stop();
    template_ = {};
    QDialog::closeEvent(e);
    if (e->isAccepted()) Unload();
}

void frmRegFingerPrint::reject() {
    if (op) op->Stop();
    template_ = {};
    QDialog::reject();
    Unload();
}
