#pragma once
// The request window shared by the pharmacy and the central-supply request
// windows (frmPHEntry, frmCSEntry): the user picks an admitted patient or an
// out-patient visit, lists the items requested for him in the grid (one row
// an item: code, frequency, quantity, remarks; the item's name and amount
// are filled in) and saves; every complete row becomes one request in the
// nursing stations' log book, all of them in one transaction. Nothing is
// written before Save. The two windows differ only in the values of their
// Variant (stock location, department, captions) and in the few rules that
// the Variant's `pharmacy` switch chooses.
#include <common/Form.h>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

namespace receivables {

struct SupplyVariant {
    bool pharmacy = true;
    QString name; // the window's objectName
    QString caption; // its title bar
    QString activity; // its name in the "Open …; " and "Exit …; " remarks
    QString department; // "PH" or "CS": the department that fills the request
    QString location; // the stock location of its items
    QString listTitle; // the item pick list's title
};

class SupplyRequestEntry : public common::Form {
    Q_OBJECT

public:
    // Shows the window modally; it unloads when it closes.
    void Show();

protected:
    explicit SupplyRequestEntry(SupplyVariant variant);

private:
    // Grid columns.
    // Columns 7 (the row's flag) and 8 (the unit price) are hidden; so is 9,
    // the central-supply row's in-patient unit price.
    enum Column {
        colNo = 0,
        colCode,
        colDescription,
        colFreq,
        colQuantity,
        colAmount,
        colRemarks,
        colFlag,
        colPrice,
        colInPrice
    };

    void build() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- Patient -------------------------------------------------------------------
    void txtPname_Enter();
    bool ValidatePatientAccount();
    bool LoadPatientDetails();
    // A patient the checks refused after his details were shown: nothing of
    // him, nor rows requested for him, stays usable.
    void refusePatient();
    void acceptPatient(const QString& type, const QString& doctorID);

    // ---- Grid and cell editor -----------------------------------------------------
    void mshflexEntry_EnterCell();
    void mshflexEntry_LeaveCell();
    void txtEntry_Change();
    // True when the key was handled here and goes no further.
    bool txtEntry_KeyPress(QKeyEvent* e);
    void txtEntry_KeyDown(int keyCode);
    void PutTextBox(int intCol, int intRow);
    bool ExcemptCol(int column) const;
    bool CompleteRow(int intRow) const;
    bool QualifiedRow(int row) const;
    void AddRow(int row);
    void DeleteRow(int intRow);
    bool Check_Code(const QString& strCode) const;
    void placeEditor();
    void advance(int col);

    // ---- Cell steps (false: the step stopped) -----------------------------------
    bool codeStep();
    bool freqStep();
    bool quantityStep();
    // Checks a quantity of the current row against the stock on hand and
    // writes it with the row's amount; false (after the message) when refused.
    enum class QuantityCheck { Accepted, AboveStock, NotPositive };
    QuantityCheck applyQuantity(const QString& text);
    // After the row's item or frequency changed: its quantity is checked and
    // priced again, and emptied (the row then incomplete) when refused.
    void recheckQuantity(const QString& text);
    void clearRows();
    void reject() override;
    // The unit price a quantity multiplies on the current row.
    QString unitPrice() const;

    // ---- Buttons ---------------------------------------------------------------------
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();

    SupplyVariant v_;
    std::array<int, 8> ColumnMaxLength{};
    std::array<int, 8> ExemptColumns{};
    std::array<bool, 8> NumericColumns{};
    int LineCounter = 1;
    // The patient the checks accepted: his type ("I" or "O") and his doctor.
    bool accepted_ = false;
    QString patientType_, doctorID_, acceptedIdNum_;

    QLineEdit *txtPname = nullptr, *txtHospNum = nullptr, *txtIdNum = nullptr, *txtRoomNo = nullptr,
              *txtAgeSex = nullptr, *txtEntry = nullptr;
    QRadioButton *optType_1 = nullptr, *optType_2 = nullptr;
    QPushButton* cmdMedOption[3] = {};
    QGroupBox* fmeItemList = nullptr;
    grid::FlexGrid* mshflexEntry = nullptr;
    QLabel* lblMessage = nullptr;
};

} // namespace receivables
