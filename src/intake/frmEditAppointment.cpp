/*
 * Lists the current revenue section's appointments in a tree and changes their status. Open stores
 * the mode in the static AppointmentMode and, for "SHOW", adjusts the buttons before the modal
 * show. Form_Load then fills the list from AppointmentsToAttend for "SHOW" or from
 * SearchAppointments for "EDIT". Both fills go through setColumns and fill, which differ only in
 * the date field and the eighth column. Present and Revoke write a status letter through
 * SetAppointmentStatus, and Edit hands the selected row to frmAppointment::Edit.
 */
#include "frmEditAppointment.h"
#include "TitleBand.h"

#include "AppointmentQueries.h"
#include "frmAppointment.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace intake {

namespace {
// Title of the confirmation and result boxes.
const QString kListAlert = QStringLiteral("Message Alert");
// Header text and width for the first seven columns, with widths in the units platform::px
// converts; the eighth header is passed to setColumns.
const std::pair<const char*, int> kListColumns[] = {{"PatientNo.", 1000}, {"PatientName", 2500}, {"Procedure", 2500},
                                                    {"Doctor", 2500},     {"SchedDate", 1500},   {"SchedTime", 1500},
                                                    {"ContactNo.", 1500}};
} // namespace

frmEditAppointment::frmEditAppointment() : Form(QStringLiteral("frmEditAppointment"), QStringLiteral(" List")) {
    setUnloadOnClose(true);
}

// instance() builds the window here, so the "SHOW" button changes apply before it is shown. Any
// other mode keeps the search, Edit and a hidden Present.
void frmEditAppointment::Open(const QString& mode) {
    if (isLoaded()) instance().unloadForm();
    AppointmentMode = mode;
    frmEditAppointment& w = instance();
    if (mode == QLatin1String("SHOW")) {
        w.Command1->setEnabled(false);
        w.cmdEdit->hide();
        w.cmdPresent->show();
    }
    ui::host().showModal(&w);
    if (isLoaded()) instance().unloadForm();
}

void frmEditAppointment::build() {
    auto* root = new QVBoxLayout(this);
    const auto [band, title] = AddTitleBand(this, root, QStringLiteral("List of Appointment"));

    auto* search = new QHBoxLayout;
    txtName = ui::make<QLineEdit>(this, QStringLiteral("txtName"));
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Search"));
    search->addWidget(new QLabel(QStringLiteral("Patient Name"), this));
    search->addWidget(txtName, 1);
    search->addWidget(Command1);
    root->addLayout(search);

    lstAppointment = ui::make<QTreeWidget>(this, QStringLiteral("lstAppointment"));
    lstAppointment->setRootIsDecorated(false);
    lstAppointment->setUniformRowHeights(true);
    lstAppointment->setAllColumnsShowFocus(true);
    lstAppointment->header()->setSectionsClickable(true);
    lstAppointment->setMinimumSize(900, 260);
    root->addWidget(lstAppointment, 1);

    auto* buttons = new QHBoxLayout;
    cmdEdit = ui::make<QPushButton>(this, QStringLiteral("cmdEdit"), QStringLiteral("Edit"));
    cmdPresent = ui::make<QPushButton>(this, QStringLiteral("cmdPresent"), QStringLiteral("Present"));
    cmdPresent->hide();
    cmdRevoke = ui::make<QPushButton>(this, QStringLiteral("cmdRevoke"), QStringLiteral("Revoke"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    ui::setCancelButton(this, cmdCancel);
    buttons->addStretch();
    for (QPushButton* b : {cmdEdit, cmdPresent, cmdRevoke, cmdCancel}) buttons->addWidget(b);
    root->addLayout(buttons);
    setScheme({band}, {title});

    connect(lstAppointment->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lstAppointment_ColumnClick(column); });
    onClick(Command1, [this] { Init_Grid(); });
    // Enter in the name box runs the same search as the Search button.
    ui::onEnter(txtName, [this] { action([this] { Init_Grid(); }); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdPresent, [this] { cmdPresent_Click(); });
    onClick(cmdRevoke, [this] { cmdRevoke_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmEditAppointment::Form_Load() {
    // A mode other than "EDIT" or "SHOW" leaves the list empty.
    if (AppointmentMode == QLatin1String("EDIT")) Init_Grid();
    else if (AppointmentMode == QLatin1String("SHOW")) Get_Appointment();
    common::LogActivity(QStringLiteral("Open List of Appointment Form"));
}

void frmEditAppointment::Form_Unload() { common::LogActivity(QStringLiteral("Exit List of Appointment Form")); }

// Clears rows and headers each time, so a refill never keeps old rows.
void frmEditAppointment::setColumns(const QString& eighth) {
    lstAppointment->clear();
    QStringList headers;
    for (const auto& c : kListColumns) headers << QString::fromLatin1(c.first);
    headers << eighth;
    lstAppointment->setColumnCount(8);
    lstAppointment->setHeaderLabels(headers);
    for (int c = 0; c < 7; ++c) lstAppointment->setColumnWidth(c, platform::px(kListColumns[c].second));
    // With an empty eighth header (the "SHOW" list), column 7 keeps its default width.
    if (!eighth.isEmpty()) lstAppointment->setColumnWidth(7, platform::px(2000));
}

// Field 4 is the caller's date field. Field 7, "Recordedby", is read only when withRecorder is
// set, so a "SHOW" row leaves column 7 empty.
void frmEditAppointment::fill(const db::Recordset& r, const char* dateColumn, bool withRecorder) {
    const QStringList fields{QStringLiteral("PatientNo"), QStringLiteral("PatientName"),   QStringLiteral("Procedure"),
                             QStringLiteral("Doctor"),    QString::fromLatin1(dateColumn), QStringLiteral("Time"),
                             QStringLiteral("ContactNo"), QStringLiteral("Recordedby")};
    for (int row = 0; row < r.rowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < (withRecorder ? 8 : 7); ++c) item->setText(c, r.textAt(row, fields[c]));
        lstAppointment->addTopLevelItem(item);
    }
}

void frmEditAppointment::Get_Appointment() {
    setColumns(QString());
    // "AppDate" is the date field of the to-attend list.
    fill(AppointmentsToAttend(session().CurrentRevenueID), "AppDate", false);
}

void frmEditAppointment::Init_Grid() {
    setColumns(QStringLiteral("Register By"));
    // Searches with the name box text as typed, an empty name included, and uses the
    // "AppointmentDate" field.
    fill(SearchAppointments(txtName->text(), session().CurrentRevenueID), "AppointmentDate", true);
}

void frmEditAppointment::lstAppointment_ColumnClick(int column) {
    // Each click flips the list's one sort order: the first gives descending.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lstAppointment->sortItems(column, sortOrder_);
}

// Column 0 of the selected row, or empty when no row is both current and selected; both status
// buttons stop on empty.
QString frmEditAppointment::selectedNumber() const {
    const QTreeWidgetItem* item = lstAppointment->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

void frmEditAppointment::cmdPresent_Click() {
    const QString number = selectedNumber();
    if (number.isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Are you sure this Patient is present?"), ui::vbOKCancel | ui::vbCritical,
                   kListAlert) != ui::vbOK)
        return;
    // "P" is written only after OK, and the window then closes without a refresh.
    SetAppointmentStatus(QStringLiteral("P"), number);
    common::LogActivity(QStringLiteral("Click Present; "));
    unloadForm();
}

void frmEditAppointment::cmdRevoke_Click() {
    const QString number = selectedNumber();
    if (number.isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke appointment?"), ui::vbOKCancel | ui::vbCritical,
                   kListAlert) != ui::vbOK)
        return;
    // The administrator check follows the confirmation and runs only when DeptSetup.LoginID is
    // set; a refused check writes nothing.
    if (session().DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    SetAppointmentStatus(QStringLiteral("R"), number);
    ui::MsgBox(QStringLiteral("Appointment has been revoked."), ui::vbInformation, kListAlert);
    // Refills through the name search in either mode, so the list then carries the "Register By"
    // column.
    Init_Grid();
    common::LogActivity(QStringLiteral("Click Revoke; "));
}

void frmEditAppointment::cmdEdit_Click() {
    const QTreeWidgetItem* item = lstAppointment->currentItem();
    if (!item || !item->isSelected()) return;
    // Column 4 is parsed as MM/dd/yyyy; text in any other form gives an invalid QDate. The list is
    // not refilled after the edit window.
    frmAppointment::Edit(item->text(0), item->text(1), item->text(2), item->text(3),
                         QDate::fromString(item->text(4), QStringLiteral("MM/dd/yyyy")), item->text(5), item->text(6));
}

void frmEditAppointment::cmdCancel_Click() {
    // Form_Unload logs the same exit text again when the window unloads.
    common::LogActivity(QStringLiteral("Exit List of Appointment Form"));
    unloadForm();
}

} // namespace intake
