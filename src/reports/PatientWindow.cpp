/*
 * Builds the shared patient part of the ledger and reprint windows and links it to the session's
 * departments and to the patient picker. buildPatientRows() creates the band, the search row and
 * the read-only details in one vertical layout that the derived window extends. A click on an
 * option selects the department, reloads its set-up and calls the derived window's
 * departmentChosen(). pickPatient() copies the picker's numbers into the boxes and calls
 * loadPatientDetails(). That fills the name, company and room, and also the room-rate box when the
 * derived window made one.
 */
#include "PatientWindow.h"

#include "LedgerQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <lookup/frmPatientList.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <session/session.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

PatientWindow::PatientWindow(const QString& name, const QString& caption) : Form(name, caption) {}

QVBoxLayout* PatientWindow::buildPatientRows(const QString& titleName, const QString& title, QPushButton* search,
                                             const QString& detailsHeading, const Labels& labels) {
    // The layout is installed on the window itself, so the caller adds its own rows to the
    // returned layout below the details.
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QWidget>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QVBoxLayout(Shape2);
    auto* options = new QHBoxLayout;
    // The 12 matches the size of optDepartment. Each option reports its own index to
    // optDepartment_Click.
    addDepartmentOptions(Shape2, options, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    for (QRadioButton* o : optDepartment) {
        o->setFixedWidth(platform::px(780));
        o->setStyleSheet(QStringLiteral("background-color: #808080; color: #E0E0E0;"));
    }
    band->addLayout(options);
    lblTitle = ui::make<QLabel>(Shape2, titleName, title);
    QFont heading = lblTitle->font();
    heading.setBold(true);
    // The title is bold and four points larger than the label's own font.
    heading.setPointSize(heading.pointSize() + 4);
    lblTitle->setFont(heading);
    band->addWidget(lblTitle);
    root->addWidget(Shape2);

    auto* row = new QHBoxLayout;
    row->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("HospNum/Last Name:")));
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    // A stretch of 1 gives the search box all the width the label and the button leave.
    row->addWidget(txtSearch, 1);
    row->addWidget(search);
    root->addLayout(row);

    root->addWidget(ui::make<QLabel>(this, QStringLiteral("Label2"), detailsHeading));
    details = new QFormLayout;
    // The reference parameter lets the lambda set the member pointer it is given. Each box is
    // named, read-only, and added as one labelled row of the form layout.
    auto box = [&](QLineEdit*& b, const char* name, const char* label) {
        b = ui::make<QLineEdit>(this, QString::fromLatin1(name));
        b->setReadOnly(true);
        details->addRow(QString::fromLatin1(label), b);
    };
    box(txtHospNum, "txtHospNum", "Hospital No.:");
    // The admission, company and room labels differ between the windows, so they come from labels.
    box(txtIDNum, "txtIDNum", labels.admission);
    box(txtLastName, "txtLastName", "Name:");
    box(txtCompany, "txtCompany", labels.company);
    box(txtRoom, "txtRoom", labels.room);
    // txtRoomRate is not made here; it stays null unless a derived window creates it, and
    // loadPatientDetails fills it only then.
    root->addLayout(details);
    return root;
}

void PatientWindow::markCurrentDepartment() {
    // Without unified sections no option is marked at all.
    if (!session().DeptSetup.UnifiedSections) return;
    const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
    // An index of 0 or less leaves every option as it was.
    if (index >= 1) optDepartment[index]->setChecked(true);
}

void PatientWindow::optDepartment_Click(int index) {
    // The option's tag names the department. When selecting it fails, neither the set-up reload
    // nor departmentChosen runs.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    departmentChosen();
}

bool PatientWindow::pickPatient() {
    auto& picker = lookup::frmPatientList::instance();
    picker.ListOption = 3;
    picker.SearchField = 3;
    picker.SearchString = txtSearch->text();
    picker.ComboBoxEnable = true;
    picker.ForCharging = false; // a ledger or a reprint charges nothing
    // The picker's fields are read straight after Show, so its outcome must be in them by then.
    picker.Show();
    // A cancel, or a pick without an admission number, leaves the boxes as they were and returns
    // false.
    if (picker.isCancel || picker.Idnumber.isEmpty()) return false;
    txtHospNum->setText(picker.HospNumber);
    txtIDNum->setText(picker.Idnumber);
    loadPatientDetails();
    return true;
}

void PatientWindow::loadPatientDetails() {
    // The hospital number is trimmed and the admission number is passed as typed. With no row, the
    // default PatientInfo empties the boxes.
    const PatientInfo p = LoadPatientInfo(platform::Trim(txtHospNum->text()), txtIDNum->text()).value_or(PatientInfo{});
    txtLastName->setText(p.PatientName);
    txtCompany->setText(p.company);
    txtRoom->setText(p.RoomID);
    if (txtRoomRate) txtRoomRate->setText(p.RoomRate);
}

} // namespace reports
