// The work-list window's filter boxes: the date shortcuts, the status
// caption and the radiologist, co-radiologist and resident look-ups.
#include "frmStatusPatientList.h"
#include "WorklistGuard.h"

#include <common/ModFunc_Lookups.h>
#include <lookup/clsRadiologist.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace worklist;

namespace {
// Formats a date as zero-padded month, day and four-digit year with slashes, the form both date
// shortcuts write into the caption field.
QString mdy(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
} // namespace

// --- Filters --------------------------------------------------------------------------------

void frmStatusPatientList::CmdToday_Click() {
    // The guarded step sets both ends of the range and the caption; Search() runs after it
    // whatever the guarded step's outcome, on whatever dates the boxes then hold.
    RunGuarded([this] {
        const QDate today = common::GetServerDate().date();
        dtSearchStartDate->setDate(today);
        dtSearchEndDate->setDate(today);
        txtTransactionDate->setText(mdy(today));
    });
    Search();
}

void frmStatusPatientList::cmdYesterday_Click() {
    RunGuarded([this] {
        // Yesterday is counted back one day from the server's date, not the workstation's clock.
        const QDate day = common::GetServerDate().date().addDays(-1);
        dtSearchStartDate->setDate(day);
        dtSearchEndDate->setDate(day);
        txtTransactionDate->setText(mdy(day));
    });
    Search();
}

void frmStatusPatientList::chkAllDates_Click() {
    const bool all = chkAllDates->isChecked();
    // Ticking "all dates" disables the range boxes and both shortcut buttons; unticking enables
    // them again and rebuilds the caption from the range.
    for (QWidget* w : std::initializer_list<QWidget*>{dtSearchStartDate, dtSearchEndDate, CmdToday, cmdYesterday})
        w->setEnabled(!all);
    if (all) txtTransactionDate->setText(QStringLiteral("All Date"));
    else ShowDateRange();
}

void frmStatusPatientList::ShowDateRange() {
    // While all dates is ticked the caption stays "All Date", even when a range box changes.
    if (chkAllDates->isChecked()) return;
    const QDate from = dtSearchStartDate->date(), to = dtSearchEndDate->date();
    // Equal ends show one date; otherwise both are joined by " to ".
    txtTransactionDate->setText(from == to ? mdy(from) : mdy(from) + QStringLiteral(" to ") + mdy(to));
}

void frmStatusPatientList::chkAllExams_Click() {
    const bool all = chkAllExams->isChecked();
    // Only ticking rewrites the caption; unticking just enables the six status boxes and leaves
    // "All Status" shown.
    for (QCheckBox* b : {optPending, optDrafts, optCancelled, optVerified, optReleased, optOngoingExam})
        b->setEnabled(!all);
    if (all) ShowStatusCaption();
}

void frmStatusPatientList::ShowStatusCaption() {
    if (chkAllExams->isChecked()) {
        txtStatus->setText(QStringLiteral("All Status"));
        return;
    }
    const std::pair<QCheckBox*, const char*> words[] = {{optPending, "Pending"},   {optDrafts, "Draft"},
                                                        {optVerified, "Verified"}, {optCancelled, "Cancelled"},
                                                        {optReleased, "Released"}, {optOngoingExam, "Ongoing Exam"}};
    // Each ticked box overwrites the caption, so the last ticked in this order wins: with Pending
    // and Verified ticked it reads "Verified". With none ticked the caption is left as it was.
    for (const auto& [box, word] : words)
        if (box->isChecked()) txtStatus->setText(QLatin1String(word));
}

void frmStatusPatientList::LookupRadiologist() {
    RunGuarded([this] {
        lookup::clsRadiologist doctor;
        // A valid ID is replaced by the doctor's stored ID with a "Dr." name beside it; any other
        // entry clears both fields, so the filter reads no unmatched ID.
        if (doctor.Validate(txtSearchRadID->text())) {
            txtSearchRadID->setText(doctor.DoctorID);
            txtSearchRadiologistName->setText(QStringLiteral("Dr. ") + doctor.FirstName + QLatin1Char(' ') +
                                              doctor.LastName);
        } else {
            txtSearchRadID->clear();
            txtSearchRadiologistName->clear();
        }
    });
}

// The co-radiologist pair works as the radiologist's does; CurrentFilter reads this ID as the
// co-radiologist filter.
void frmStatusPatientList::LookupCoRadiologist() {
    RunGuarded([this] {
        lookup::clsRadiologist doctor;
        if (doctor.Validate(txtSearchRadID2->text())) {
            txtSearchRadID2->setText(doctor.DoctorID);
            txtSearchRadiologistName2->setText(QStringLiteral("Dr. ") + doctor.FirstName + QLatin1Char(' ') +
                                               doctor.LastName);
        } else {
            txtSearchRadID2->clear();
            txtSearchRadiologistName2->clear();
        }
    });
}

void frmStatusPatientList::cmdSearchDoctor2_Click() {
    // Both fields are emptied first, so a lookup that fails leaves them empty; the resident's name
    // is shown without "Dr.".
    txtResidentID->clear();
    txtResident->clear();
    RunGuarded([this] {
        lookup::clsRadiologist doctor;
        if (doctor.ValidateResident(txtResidentID->text())) {
            txtResidentID->setText(doctor.DoctorID);
            txtResident->setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
        }
    });
}

void frmStatusPatientList::Label4_Click(int index) {
    // A caption click focuses its field; indexes 1 and 5 to 9 give no field and do nothing.
    QLineEdit* target = index == 0   ? txtSearch
                        : index == 2 ? txtSearchRadID
                        : index == 3 ? txtHospNum
                        : index == 4 ? txtAccession
                                     : nullptr;
    if (target) target->setFocus();
}
