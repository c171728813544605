/*
 * Enrols one finger of an employee: the user picks the employee from a department list, chooses a
 * finger, starts the reader with New, and Save stores the exported template. Form_Load creates the
 * EnrollmentOperation whose events drive the capture. op_SampleQuality counts good samples in
 * count_ and moves the marker, op_SampleReady paints the picture box for the current count, and
 * op_Done holds the template in template_. pickedEmployee_ keeps the trimmed code picked from the
 * grid. releaseCapture drops the held template and disables Save whenever New runs or the picked
 * employee changes. Save checks code, pick, finger, administrator and template, in that order,
 * before storing.
 */
#include "frmRegFingerPrint.h"
#include "SecurityQueries.h"
#include "modSecurity.h"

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

// Caption shown on an option and the code stored and compared for that finger; the array index is
// the option's button-group id.
struct Finger {
    const char* caption;
    const char* code;
};
const Finger kFingers[10] = {
    {"Left Thumb", "LT"},  {"Left Index", "LI"},  {"Left Middle", "LM"},  {"Left Ring", "LR"},  {"Left Pinkie", "LP"},
    {"Right Thumb", "RT"}, {"Right Index", "RI"}, {"Right Middle", "RM"}, {"Right Ring", "RR"}, {"Right Pinkie", "RP"},
};
constexpr int kSamples = 4; // picture boxes and markers of the window

} // namespace

// Indices outside 0..9 give an empty code, which cmdSave_Click treats as no finger chosen.
QString frmRegFingerPrint::fingerCode(int index) {
    return index >= 0 && index < 10 ? QString::fromLatin1(kFingers[index].code) : QString();
}

frmRegFingerPrint::frmRegFingerPrint()
    : Form(QStringLiteral("frmRegFingerPrint"), QStringLiteral("Finger Print Scanning")) {}

void frmRegFingerPrint::build() {
    fraEmployee = ui::make<QGroupBox>(this, QStringLiteral("fraEmployee"), QStringLiteral("Employee Information"));
    txtRadioID = ui::make<QLineEdit>(fraEmployee, QStringLiteral("txtRadioID"));
    txtRadioID->setMaxLength(20);
    txtRadio = ui::make<QLineEdit>(fraEmployee, QStringLiteral("txtRadio"));
    // The name is filled only from a grid pick.
    txtRadio->setReadOnly(true);
    cmdRadio = ui::make<QPushButton>(fraEmployee, QStringLiteral("cmdRadio"), QStringLiteral("..."));
    cmdRadio->setFixedWidth(28);
    txtFinger = ui::make<QLineEdit>(fraEmployee, QStringLiteral("txtFinger"));
    // Filled only by optFinger_Click and cleared by New.
    txtFinger->setReadOnly(true);
    txtFinger->setMaximumWidth(40);
    fingers_ = new QButtonGroup(this);
    auto* fingerGrid = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        auto* opt = ui::make<QRadioButton>(fraEmployee, ui::arrayName(QStringLiteral("optFinger"), i),
                                           QString::fromLatin1(kFingers[i].caption));
        optFinger << opt;
        fingers_->addButton(opt, i);
        // Two columns of five: i % 5 is the row and i / 5 the column, so index 7 (Right Middle)
        // lands at row 2, column 1.
        fingerGrid->addWidget(opt, i % 5, i / 5);
    }
    auto* emp = new QGridLayout(fraEmployee);
    emp->addWidget(ui::make<QLabel>(fraEmployee, QStringLiteral("lblEmployeeID"), QStringLiteral("Employee ID :")), 0,
                   0);
    emp->addWidget(txtRadioID, 0, 1);
    emp->addWidget(cmdRadio, 0, 2);
    emp->addWidget(txtRadio, 0, 3);
    emp->addWidget(ui::make<QLabel>(fraEmployee, QStringLiteral("lblFingers"), QStringLiteral("Fingers :")), 1, 0,
                   Qt::AlignTop);
    emp->addLayout(fingerGrid, 1, 1, 1, 3);
    emp->addWidget(txtFinger, 2, 1);

    fmeUsers = ui::make<QGroupBox>(this, QStringLiteral("fmeUsers"));
    grdUsers = ui::make<grid::FlexGrid>(fmeUsers, QStringLiteral("grdUsers"));
    auto* users = new QVBoxLayout(fmeUsers);
    users->addWidget(grdUsers);
    // Hidden until cmdRadio_Click shows it, and hidden again after a pick.
    fmeUsers->setVisible(false);

    auto* samples = new QHBoxLayout;
    for (int i = 0; i < kSamples; ++i) {
        auto* box = new QVBoxLayout;
        auto* pic = ui::make<QLabel>(this, ui::arrayName(QStringLiteral("picSample"), i));
        pic->setFixedSize(96, 128);
        pic->setFrameShape(QFrame::Box);
        pic->setAlignment(Qt::AlignCenter);
        // One marker per box; only the marker of the next expected good sample is shown.
        auto* marker = ui::make<QLabel>(this, ui::arrayName(QStringLiteral("dot"), i), QStringLiteral("\u25CF"));
        marker->setAlignment(Qt::AlignCenter);
        marker->setVisible(false);
        picSample << pic;
        dot << marker;
        box->addWidget(pic);
        box->addWidget(marker);
        samples->addLayout(box);
    }

    lblQuality = ui::make<QLabel>(this, QStringLiteral("lblQuality"));
    lblEvents = ui::make<QLabel>(this, QStringLiteral("lblEvents"));
    lblTemplateID = ui::make<QLabel>(this, QStringLiteral("lblTemplateID"));
    lblMessages = ui::make<QLabel>(this, QStringLiteral("lblMessages"));
    auto* status = new QGridLayout;
    status->addWidget(ui::make<QLabel>(this, QStringLiteral("lblQualityCaption"), QStringLiteral("Quality :")), 0, 0);
    status->addWidget(lblQuality, 0, 1);
    status->addWidget(ui::make<QLabel>(this, QStringLiteral("lblEventsCaption"), QStringLiteral("Events :")), 1, 0);
    status->addWidget(lblEvents, 1, 1);
    status->addWidget(ui::make<QLabel>(this, QStringLiteral("lblTemplateIDCaption"), QStringLiteral("Template ID :")),
                      2, 0);
    status->addWidget(lblTemplateID, 2, 1);
    status->setColumnStretch(1, 1);

    cmdNew = ui::make<QPushButton>(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    // Enabled only by op_SampleQuality once count_ reaches kSamples.
    cmdSave->setEnabled(false);
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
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
    setScheme({}, {}, false);

    onClick(cmdRadio, [this] { cmdRadio_Click(); });
    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
    // idClicked passes the button-group id, which is the kFingers index.
    connect(fingers_, &QButtonGroup::idClicked, this,
            [this](int index) { action([this, index] { optFinger_Click(index); }); });
    on(grdUsers, &grid::FlexGrid::DblClick, [this] { grdUsers_DblClick(); });
    // Enter in the list picks the row as a double-click does; Enter in the ID field runs the
    // search.
    ui::onEnter(grdUsers, [this] { action([this] { grdUsers_DblClick(); }); });
    ui::onEnter(txtRadioID, [this] { action([this] { cmdRadio_Click(); }); });
    // textEdited fires on typing, not on setText, so the pick in grdUsers_DblClick does not clear
    // itself.
    on(txtRadioID, &QLineEdit::textEdited, [this] { employeeChanged(); });
}

void frmRegFingerPrint::Form_Load() {
    move(0, 0);
    count_ = 0;
    // The operation exists only after Form_Load; closeEvent and reject test op for that reason.
    op = new devices::EnrollmentOperation(this);
    // The reader's events: guarded, without the busy pointer.
    auto quiet = [this](const std::function<void()>& fn) { ui::guardQuiet(messageTitle(), fn); };
    using Op = devices::EnrollmentOperation;
    connect(op, &Op::DevConnected, this, [this, quiet] { quiet([this] { op_DevConnected(); }); });
    connect(op, &Op::DevDisconnected, this, [this, quiet] { quiet([this] { op_DevDisconnected(); }); });
    connect(op, &Op::Done, this, [this, quiet](const devices::FingerprintTemplate& t) { quiet([&] { op_Done(t); }); });
    connect(op, &Op::Error, this, [this, quiet](int code) { quiet([&] { op_Error(code); }); });
    connect(op, &Op::SampleQuality, this, [this, quiet](int q) { quiet([&] { op_SampleQuality(q); }); });
    connect(op, &Op::SampleReady, this,
            [this, quiet](const devices::FingerprintSample& s) { quiet([&] { op_SampleReady(s); }); });
}

// ---------------------------------------------------------------- employee

void frmRegFingerPrint::cmdRadio_Click() {
    action([this] {
        fmeUsers->setVisible(true);
        SearchRadioUsers();
        fmeUsers->setEnabled(true);
        grdUsers->setEnabled(true);
        // Colours are reset to the palette's button text first, so red marks from an earlier
        // employee don't remain.
        for (QRadioButton* opt : optFinger) ui::setForeColor(opt, palette().color(QPalette::ButtonText));
        LoadRegisteredFingers();
    });
}

void frmRegFingerPrint::SearchRadioUsers() {
    // Scoped by the trimmed CurrentRevenueIDCopy and the untrimmed typed ID.
    auto rs = security::SearchRadioUsersOfDept(platform::Trim(session().CurrentRevenueIDCopy), txtRadioID->text());
    if (rs.isEmpty()) return; // the grid keeps what it showed
    grdUsers->Clear();
    InitUsersGrid();
    // Record r goes to grid row FixedRows()+r and field f to column f+1, leaving column 0 as the
    // blank fixed column of the format string; at most three fields are copied, one per titled
    // column.
    grdUsers->setRows(grdUsers->FixedRows() + rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        rs.setPosition(r);
        for (int f = 0; f < 3 && f < rs.fieldCount(); ++f)
            grdUsers->setTextMatrix(grdUsers->FixedRows() + r, f + 1, rs.text(f));
    }
    // Selects the first data row so Enter picks it without a click.
    grdUsers->setRow(grdUsers->FixedRows());
    grdUsers->setEnabled(true);
}

void frmRegFingerPrint::InitUsersGrid() {
    grdUsers->setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
}

void frmRegFingerPrint::LoadRegisteredFingers() {
    // Looks up by the typed ID, not the picked one. A failed lookup shows the error; a successful
    // one with no codes leaves every option uncoloured.
    const auto enrolled = security::EnrolledFingers(platform::Trim(txtRadioID->text()));
    if (!enrolled) {
        ui::MsgBox(QStringLiteral("There was a problem while retrieving registered finger. Please contact IT "
                                  "department for details."),
                   ui::vbCritical);
        return;
    }
    // Each stored code is compared with all ten codes and a match turns that option red; codes
    // absent from kFingers are ignored.
    for (const QString& code : *enrolled)
        for (int i = 0; i < 10; ++i)
            if (code == fingerCode(i)) ui::setForeColor(optFinger[i], QColor(255, 0, 0));
}

void frmRegFingerPrint::grdUsers_DblClick() {
    const int row = grdUsers->Row();
    if (row < grdUsers->FixedRows() || row >= grdUsers->Rows()) return;
    const QString code = grdUsers->TextMatrix(row, 1);
    if (platform::Trim(code).isEmpty()) return;
    // Picking another employee releases the held template so it can't be saved under the new code;
    // re-picking the same one keeps it.
    if (platform::Trim(code) != pickedEmployee_) releaseCapture();
    txtRadioID->setText(code);
    txtRadio->setText(grdUsers->TextMatrix(row, 2));
    // Kept trimmed because cmdSave_Click compares it with the trimmed ID field.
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
    // An empty template_ makes hasTemplate() false and makes cmdSave_Click return early; Save
    // comes back only after a full set of good samples.
    template_ = {};
    cmdSave->setEnabled(false);
}

void frmRegFingerPrint::optFinger_Click(int index) { txtFinger->setText(fingerCode(index)); }

// ---------------------------------------------------------------- capture

void frmRegFingerPrint::cmdNew_Click() {
    fraEmployee->setEnabled(true);
    // count_, boxes and markers are reset before Start so the new capture fills boxes from the
    // first.
    count_ = 0;
    releaseCapture();
    for (QLabel* p : picSample) p->clear();
    for (QLabel* d : dot) d->setVisible(false);
    dot[0]->setVisible(true);
    // The result is checked only after the fields are reset, so the form is cleared even when the
    // reader fails; any nonzero result shows the error.
    const int started = op->Start();
    lblMessages->setText(QStringLiteral("Put your finger on the sensor"));
    lblQuality->clear();
    lblTemplateID->clear();
    lblEvents->clear();
    txtFinger->clear();
    // An exclusive group won't let every button go unchecked, so exclusivity is off while clearing
    // and back on after.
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
        // count_ is the number of good samples op_SampleQuality has counted so far.
        QLabel* box = picSample[count_];
        box->setPixmap(QPixmap::fromImage(pSample.Picture(box->width(), box->height())));
    }
    lblEvents->setText(QStringLiteral("Sample ready"));
}

void frmRegFingerPrint::op_SampleQuality(int Quality) {
    // An empty quality text leaves the previous text showing.
    const QString text = devices::qualityText(Quality);
    if (!text.isEmpty()) lblQuality->setText(text);
    // Only good samples count, up to kSamples. E.g. with count_ 1 it becomes 2, dot 1 hides and
    // dot 2 shows; at the fourth good sample dot 3 hides and Save is enabled instead. Further good
    // samples change only the labels.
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
    // Held, not saved; each Done event replaces template_.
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
    // employeeChanged clears pickedEmployee_ on any typing, so this also rejects a code edited
    // after the pick.
    if (empnum != pickedEmployee_) {
        ui::MsgBox(QStringLiteral("Please pick the employee from the list."), ui::vbCritical);
        return;
    }
    const QString finger = txtFinger->text();
    if (finger.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select finger to register."), ui::vbCritical);
        return;
    }
    // Administrator verification is asked only when the department setup has a LoginID; a refusal
    // returns without a message.
    if (session().DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    // No held template, never captured or released, returns silently.
    if (template_.isEmpty()) return;
    const QByteArray bytes = template_.Export();
    // An unexported template is not stored; the old template of this finger
    // goes only when the new one is stored.
    if (bytes.isEmpty() || !security::StoreFingerTemplate(empnum, finger, bytes)) {
        ui::MsgBox(QStringLiteral("Problem encountered while saving data. Please contact IT department for details."),
                   ui::vbCritical);
        return;
    }
    // Cleared at once after storing; New then restarts the reader and LoadRegisteredFingers adds
    // the new finger's red mark.
    template_ = {};
    ui::MsgBox(QStringLiteral("Finger Print successfully saved!"), ui::vbOKOnly);
    cmdNew_Click();
    LoadRegisteredFingers();
}

void frmRegFingerPrint::cmdExit_Click() {
    // Stops the reader and clears the samples before closing; closeEvent stops it again and clears
    // the template.
    op->Stop();
    lblMessages->setText(QStringLiteral("Operation canceled"));
    lblQuality->clear();
    count_ = 0;
    for (QLabel* p : picSample) p->clear();
    for (QLabel* d : dot) d->setVisible(false);
    close();
}

void frmRegFingerPrint::closeEvent(QCloseEvent* e) {
    // op is null only before Form_Load has run.
    if (op) op->Stop();
    template_ = {};
    QDialog::closeEvent(e);
    // Unloads only when the close was accepted.
    if (e->isAccepted()) unloadForm();
}

void frmRegFingerPrint::reject() {
    // Escape stops the reader, drops the template and unloads, as a close does.
    if (op) op->Stop();
    template_ = {};
    QDialog::reject();
    unloadForm();
}
