/*
 * Runs the appointment entry window as a shared modal form: Open and Edit each discard any loaded
 * instance, show a fresh one modally and discard it again. build lays out the fields inside
 * Frame1, kept disabled until New or Edit enables it along with Save. Save hands the fields to
 * SaveAppointment together with txtNo, whose emptiness decides both the new-or-updated message
 * and, through showEntryKind, the caption.
 */
#include "frmAppointment.h"
#include "TitleBand.h"

#include "AppointmentQueries.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace intake {

namespace {
const QString kAppointmentAlert = QStringLiteral("Message Alert");
const QString kNewCaption = QStringLiteral("New Appointment");
const QString kEditCaption = QStringLiteral("Edit Appointment");
} // namespace

frmAppointment::frmAppointment() : Form(QStringLiteral("frmAppointment"), kNewCaption) { setUnloadOnClose(true); }

void frmAppointment::Open() {
    // Unloading before and after the modal show means each opening starts from freshly built
    // widgets.
    if (isLoaded()) instance().unloadForm();
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

void frmAppointment::Edit(const QString& number, const QString& name, const QString& procedure, const QString& doctor,
                          const QDate& date, const QString& time, const QString& contact) {
    if (isLoaded()) instance().unloadForm();
    frmAppointment& w = instance();
    w.txtNo->setText(number);
    w.txtPatientName->setText(name);
    w.txtProcedure->setText(procedure);
    w.txtDoctor->setText(doctor);
    // An invalid date is not applied; the picker keeps its own value.
    if (date.isValid()) w.dtpDate->setDate(date);
    w.txtTime->setText(time);
    w.txtContact->setText(contact);
    w.cmdSave->setEnabled(true);
    w.Frame1->setEnabled(true);
    // Called after txtNo is filled, so a non-empty number shows the Edit caption.
    w.showEntryKind();
    ui::host().showModal(&w);
    if (isLoaded()) instance().unloadForm();
}

void frmAppointment::build() {
    auto* root = new QVBoxLayout(this);
    // The band's title label becomes Label6, which showEntryKind retitles.
    const auto [band, title] = AddTitleBand(this, root, kNewCaption);
    Label6 = title;

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    txtPatientName = ui::make<QLineEdit>(Frame1, QStringLiteral("txtPatientName"));
    dtpDate = ui::make<QDateEdit>(Frame1, QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDate->setCalendarPopup(true);
    txtTime = ui::make<QLineEdit>(Frame1, QStringLiteral("txtTime"));
    // Four digits around a colon, a space, then two letters forced to upper case, such as "09:30
    // AM"; blanks show as underscores.
    txtTime->setInputMask(QStringLiteral("99:99 >AA;_"));
    txtContact = ui::make<QLineEdit>(Frame1, QStringLiteral("txtContact"));
    txtDoctor = ui::make<QLineEdit>(Frame1, QStringLiteral("txtDoctor"));
    txtProcedure = ui::make<QLineEdit>(Frame1, QStringLiteral("txtProcedure"));
    txtNo = ui::make<QLineEdit>(Frame1, QStringLiteral("txtNo"));
    txtNo->setReadOnly(true);
    // Each caption is paired with its editor in grid column 1; txtNo follows in the next row with
    // no caption.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Patient Name", txtPatientName}, {"Date", dtpDate},     {"Time", txtTime},
        {"Contact No.", txtContact},      {"Doctor", txtDoctor}, {"Procedure", txtProcedure}};
    int r = 0;
    for (const auto& [caption, w] : rows) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), Frame1), r, 0);
        g->addWidget(w, r++, 1);
    }
    g->addWidget(txtNo, r, 1);
    // Disabled here; New and Edit are the only paths that enable it, each together with Save.
    Frame1->setEnabled(false);
    root->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    cmdNew = ui::make<QPushButton>(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdSave->setEnabled(false);
    buttons->addStretch();
    for (QPushButton* b : {cmdNew, cmdSave, cmdCancel}) buttons->addWidget(b);
    root->addLayout(buttons);
    setScheme({band}, {title});

    for (QLineEdit* e : {txtPatientName, txtDoctor, txtProcedure}) ui::upperCaseTyping(e);
    // Enter walks focus down this chain, ending on Save; the last widget gets no Enter handler of
    // its own.
    const QList<QWidget*> order{txtPatientName, dtpDate, txtTime, txtContact, txtDoctor, txtProcedure, cmdSave};
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i + 1];
        ui::onEnter(order[i], [next] { next->setFocus(); });
    }
    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmAppointment::Form_Load() { common::LogActivity(QStringLiteral("Open New Appointment;")); }

void frmAppointment::Form_Unload() { common::LogActivity(QStringLiteral("Close New Appointment;")); }

void frmAppointment::cmdNew_Click() {
    txtNo->clear();
    showEntryKind();
    dtpDate->setDate(QDate::currentDate());
    // The "hh:mm AP" format fits txtTime's mask, e.g. 14:05 now gives "02:05 PM".
    txtTime->setText(QTime::currentTime().toString(QStringLiteral("hh:mm AP")));
    Frame1->setEnabled(true);
    cmdSave->setEnabled(true);
    common::LogActivity(QStringLiteral("Click New; "));
}

void frmAppointment::cmdSave_Click() {
    if (txtPatientName->text().trimmed().isEmpty()) {
        // Only the patient name is required; every other field may be empty.
        ui::MsgBox(QStringLiteral("Incomplete Record. Please Enter Patient Name"), ui::vbCritical, kAppointmentAlert);
        return;
    }
    Session& s = session();
    const QString acting = s.actingEmployeeCode();
    AppointmentEntry e;
    e.patientName = txtPatientName->text();
    e.procedure = txtProcedure->text();
    e.doctor = txtDoctor->text();
    e.date = dtpDate->date();
    e.time = txtTime->text();
    e.contactNo = txtContact->text();
    // Read before saving and clearing: a filled txtNo means the save corrects that appointment,
    // and the message says so.
    const bool correction = !platform::Trim(txtNo->text()).isEmpty();
    SaveAppointment(e, acting, s.CurrentRevenueID, txtNo->text());
    common::LogActivity(QStringLiteral("Click Save; "));
    ui::MsgBox(correction ? QStringLiteral("Appointment has been updated.")
                          : QStringLiteral("New Record has been added"),
               ui::vbInformation, kAppointmentAlert);
    // Ready for the next entry: a new appointment, not another correction.
    for (QLineEdit* b : {txtPatientName, txtDoctor, txtProcedure, txtContact, txtNo}) b->clear();
    // With txtNo now empty this restores the New caption; date, time and the enabled frame stay as
    // they were.
    showEntryKind();
}

void frmAppointment::showEntryKind() {
    const QString caption = platform::Trim(txtNo->text()).isEmpty() ? kNewCaption : kEditCaption;
    setWindowTitle(caption);
    Label6->setText(caption);
}

void frmAppointment::cmdCancel_Click() {
    common::LogActivity(QStringLiteral("Exit New Appointment; "));
    // Unloading discards the widgets; the next Open or Edit builds them anew.
    unloadForm();
}

} // namespace intake
