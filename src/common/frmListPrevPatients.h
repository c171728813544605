#pragma once
// "List of Patients": the department's previous patients, searched by the
// search box; Select gives the picked row's admission number in Idnumber.
// Opened modally by clsFunction::GetPatient, which sets Patient_Type,
// POption and SearchString first (they only store) and reads Idnumber after.
#include "Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class FlexGrid;
}

class frmListPrevPatients : public common::Form, public ui::SharedForm<frmListPrevPatients> {
    Q_OBJECT
    friend class ui::SharedForm<frmListPrevPatients>;

public:
    // "I" in-patients; anything else out-patients and cash patients.
    static inline QString Patient_Type;
    static inline int POption = 0;
    static inline QString SearchString;
    // The admission number of the picked row; empty when nothing was picked.
    static inline QString Idnumber;

    // Lists the previous patients of the search; with no row the grid keeps
    // what it showed. Throws db::Error.
    void Load_Patient(const QString& patientType, int option, const QString& searchText);
    void Init_Table();

private:
    frmListPrevPatients();
    void build() override;
    void Form_Load() override;
    void tlbbtnSearch_Click();
    void txtTextSearch_Down();
    void cmdSelect_Click();
    void cmdCancel_Click();

    grid::FlexGrid* gridList = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* Frame1 = nullptr;
    QFrame* Shape2 = nullptr;
};
