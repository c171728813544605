#pragma once
// The common part of the ledger and the reprint windows: a title band with
// the department options of unified sections, a search box whose search
// opens the patient picker, and the patient's details (hospital and
// admission numbers, name, company, room).
//
// Opening marks the current section's option without a click, so that it
// never changes the session's department; a click on an option does, and
// reloads the section's set-up row, then runs departmentChosen(). A closed
// picker changes nothing; a pick puts its numbers into the boxes and the
// details of the patient row into the others (emptied without a row).
#include <common/Form.h>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace reports {

class PatientWindow : public common::Form {
    Q_OBJECT

public:
    // Fills the details from the hospital and admission number boxes.
    void loadPatientDetails();

protected:
    struct Labels {
        const char* admission; // the admission number box's label
        const char* company;
        const char* room;
    };
    PatientWindow(const QString& name, const QString& caption);

    // The band (title label `titleName` with `title`), the search row with
    // `search` (made by the caller) and the details under the heading
    // `detailsHeading`, added to a new layout of the window, which is returned.
    QVBoxLayout* buildPatientRows(const QString& titleName, const QString& title, QPushButton* search,
                                  const QString& detailsHeading, const Labels& labels);
    // The window's Form_Load part: marks the current section's option.
    void markCurrentDepartment();
    // Runs the picker; true when a patient was picked (the boxes then hold
    // the numbers, and the details are loaded).
    bool pickPatient();
    virtual void departmentChosen() {}

    QWidget* Shape2 = nullptr;
    QLabel* lblTitle = nullptr;
    QRadioButton* optDepartment[12] = {};
    QLineEdit *txtSearch = nullptr, *txtHospNum = nullptr, *txtIDNum = nullptr, *txtLastName = nullptr,
              *txtCompany = nullptr, *txtRoom = nullptr, *txtRoomRate = nullptr;
    QFormLayout* details = nullptr;

private:
    void optDepartment_Click(int index);
};

} // namespace reports
