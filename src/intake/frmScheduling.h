#pragma once
// "Patient Scheduling": books exams ahead for a patient of the current
// department ("Add New": the patient, the requesting doctor and up to 19
// exams with their day and time), lists the bookings of a date range
// ("&Scheduled List"), prints the list, cancels a booking and takes a
// booking into the in-patient window (an admission number) or the
// out-patient window (any other number) in their scheduled-request mode;
// the request window's save takes only the bookings it charged.
//
// Openers set PendingRequest (true from the in-patient window's "Schedule
// Exam": the patient cannot be changed), touch instance(), fill the patient
// and exam boxes, and call Show().
#include "ScheduleQueries.h"

#include <charging/ScheduleOpener.h>

#include <common/Form.h>
#include <platform/grid/flexgrid.h>

#include <functional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QLabel;
class QFrame;

namespace intake {

class frmScheduling : public common::Form, public ui::SharedForm<frmScheduling> {
    Q_OBJECT
    friend class ui::SharedForm<frmScheduling>;

public:
    static inline bool PendingRequest = false;
    bool SearchNow = false;
    QString ModeForm = QStringLiteral("ADD");

    // Shows the window modally; a booking taken from it is shown in its
    // request window afterwards.
    void Show();
    // Opens a fresh window (the main window's "Scheduling").
    static void Open();
    // Opens a fresh window on a request window's patient and first exam
    // (its "Schedule Exam").
    static void OpenFor(const charging::ScheduleHandOver& entry);

    // ---- Event handlers (also run by the tests) -------------------------------------------
    void cmdFind_Click();
    void cmdDoctor_Click();
    void cmdExam_Click();
    void cmdAddGrid_Click();
    void grdExams_DblClick();
    void cmdSave_Click();
    void cmdClose_Click();
    void cmdGo_Click();
    void grdSchedule_Click();
    void cmdRevoke_Click();
    void cmdViewReport_Click();
    void cmdProcess_Click();

private:
    frmScheduling();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void optDepartment_Click(int index);
    void InitScheduleGrid();
    void ResetScheduleEntry();
    bool SearchExam(QString& Criteria);
    QString cur(int col) const;
    void ProcessToInPatient();
    void ProcessToOutPatient();

    static inline std::function<void()> s_next;

    // ---- Controls (tests find them by name) ----------------------------------------------
    QTabWidget* SSTab1 = nullptr;
    QRadioButton* optDepartment[12] = {};
    QLabel* Label6 = nullptr;
    QFrame* Shape9 = nullptr;
    QLineEdit *txtIDNum = nullptr, *txtLastname = nullptr, *txtFirstName = nullptr, *txtMiddleName = nullptr,
              *txtHospNum = nullptr, *txtAddress = nullptr, *txtAge = nullptr, *txtDoctorID = nullptr,
              *txtDoctor = nullptr, *txtExamID = nullptr, *txtExam = nullptr;
    QPushButton *cmdFind = nullptr, *cmdDoctor = nullptr, *cmdExam = nullptr, *cmdAddGrid = nullptr, *cmdSave = nullptr,
                *cmdClose = nullptr;
    QDateEdit *dtSchedDate = nullptr, *dtStart = nullptr, *dtEnd = nullptr;
    QTimeEdit* dtSchedTime = nullptr;
    grid::FlexGrid *grdExams = nullptr, *grdSchedule = nullptr;
    QPushButton *cmdGo = nullptr, *cmdViewReport = nullptr, *cmdProcess = nullptr, *cmdRevoke = nullptr;
};

} // namespace intake
