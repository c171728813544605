#pragma once
// "Examination/Charge Maintenance": the exam master of the current section.
// Page "Listings" finds the section's exams by typed text; New or Edit (a
// double click, Enter) opens an exam on page "Add / Edit" with its name,
// section, the fourteen class values of one price kind (the build type),
// status, supply tag, open-quantity rule and result format; page "Supplies"
// shows, read-only, its build supplies, the supply revenue code and its
// default film.
// Save stores all of it in one transaction (a new exam gets its code there)
// and goes back to the list.
//
// Calling order: Show() opens the window modally; nothing is set before and
// nothing is read back. New and Edit work only where the workstation option
// of price updates is on (read when the window opens).
//
// The entry belongs to the section it was opened in: a department change
// empties it.
#include "ExamBuildQueries.h"

#include <common/Form.h>

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace grid {
class FlexGrid;
class GridCellEditor;
} // namespace grid

namespace setup {

class frmExamBuild : public common::Form, public ui::SharedForm<frmExamBuild> {
    Q_OBJECT
    friend class ui::SharedForm<frmExamBuild>;

public:
    static void Show();

    // The class boxes: the stored values of the build type's price kind
    // (loadRates), or reader fees computed from the percentage box and the
    // class rates (loadRFRates). False after a failure message.
    bool loadRates();
    bool loadRFRates();

private:
    frmExamBuild();
    void build() override;
    void buildListings(QWidget* page);
    void buildEntry(QWidget* page);
    void buildSupplies(QWidget* page);
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Listings and entry.
    void optDepartment_Click(int index);
    void ViewExams();
    void LoadExamBuild(const QString& examCode);
    void ClearEntry();
    void setEntryOpen(bool open);
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdSection_Click();
    void optClass_Click(int index);
    void tabBuild_Click(int page);
    QString buildTypeLetter() const;
    std::optional<QList<BuildSupply>> suppliesToSave() const;

    // Supplies, film and format.
    void InitSuppliesGrid();
    void LoadBuildSupplies();
    void grdSupplies_EnterCell();
    void txtEntry_KeyPress(int& keyAscii);
    void txtEntry_Committed();
    bool ValidateRevenueCode(const QString& code);
    void RevenueEntry();
    bool LookUpSupply(const QString& code, const QString& location);
    void LookUpEntryCell(const QString& text);
    void NextEntryCell();
    void cmdSupplies_Click();
    void cmdFormat_Click();
    void chkQuantity_Click();

    QWidget* picHeading = nullptr;
    QLabel* lblHeading = nullptr;
    QRadioButton* optDepartment[12] = {};
    QTabWidget* tabBuild = nullptr;
    QPushButton *cmdNew = nullptr, *cmdEdit = nullptr, *cmdClose = nullptr;

    // "Listings".
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkInActive = nullptr;
    grid::FlexGrid* grdTable = nullptr;

    // "Add / Edit".
    QLineEdit *txtExamID = nullptr, *txtExam = nullptr, *txtSectionID = nullptr, *txtSection = nullptr;
    QPushButton* cmdSection = nullptr;
    QComboBox* cmbMachines = nullptr;
    QCheckBox *chkIsSupply = nullptr, *chkActive = nullptr, *chkQuantity = nullptr;
    QRadioButton* optClass[4] = {};
    QGroupBox* Frame6 = nullptr;
    QList<QLineEdit*> txtRate; // classes A to N
    QLineEdit *RFratepercentage = nullptr, *txtMaxQty = nullptr;
    QPushButton* setRFpercentage = nullptr;
    QWidget* picFormat = nullptr;
    QLineEdit *txtFormatID = nullptr, *txtFormat = nullptr, *txtLocationID = nullptr, *txtInventoryCode = nullptr;
    QPushButton *cmdFormat = nullptr, *cmdSave = nullptr, *cmdCancel = nullptr;

    // "Supplies".
    grid::FlexGrid* grdSupplies = nullptr;
    grid::GridCellEditor* txtEntry = nullptr;
    QLineEdit *txtRevenueID = nullptr, *txtRevenue = nullptr, *txtSupplyID = nullptr, *txtSupplyDesc = nullptr;
    QPushButton *cmdRevenueID = nullptr, *cmdSupplies = nullptr;

    bool SearchTyped = false;
    QList<BuildSupply> loadedSupplies_; // the exam's supplies as loaded
    bool LockedColumn[7] = {}, LookUpColumn[7] = {};
    int ColumnKeyFilter[7] = {};
};

} // namespace setup
