#pragma once
// The scheduling window lives above the charging windows: the shell installs
// how to open it, and the request windows' "Schedule Exam" hands it the
// patient and the first exam of the request being entered.
#include <QString>

#include <functional>

namespace charging {

// What a request window hands to the scheduling window.
struct ScheduleHandOver {
    bool PendingRequest = false; // the in-patient window's: the patient cannot be changed there
    QString LastName, FirstName, MiddleName, HospNum, IdNum, Age, DoctorID, Doctor, Address, ExamID, Exam;
};

// Installs (or, with an empty function, removes) the scheduling window's opener.
void setScheduleWindowOpener(std::function<void(const ScheduleHandOver&)> opener);
// Shows the scheduling window modally; false, doing nothing, while no opener is installed.
bool openScheduleWindow(const ScheduleHandOver& entry);

} // namespace charging
