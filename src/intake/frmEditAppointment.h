#pragma once
// " List" ("List of Appointment"): the ultrasound appointments of the
// current section. In the mode "SHOW" (the main window's appointment
// notice) it lists the appointments to attend to, with Present and Revoke;
// in the mode "EDIT" it searches by patient name, with Edit and Revoke.
// A header click sorts by that column; each click flips the order
// (the first gives descending).
#include <common/Form.h>
#include <db/recordset.h>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace intake {

class frmEditAppointment : public common::Form, public ui::SharedForm<frmEditAppointment> {
    Q_OBJECT
    friend class ui::SharedForm<frmEditAppointment>;

public:
    // "SHOW" or "EDIT"; read when the window loads.
    static inline QString AppointmentMode;

    // Fills the list by the search of the patient name typed.
    void Init_Grid();
    // Fills the list with the appointments to attend to.
    void Get_Appointment();

    // Shows a fresh list modally in the mode; "SHOW" disables the search,
    // hides Edit and shows Present.
    static void Open(const QString& mode);

private:
    frmEditAppointment();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void setColumns(const QString& eighth);
    void fill(const db::Recordset& r, const char* dateColumn, bool withRecorder);
    void lstAppointment_ColumnClick(int column);
    QString selectedNumber() const;
    void cmdPresent_Click();
    void cmdRevoke_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();

    QTreeWidget* lstAppointment = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton *Command1 = nullptr, *cmdEdit = nullptr, *cmdPresent = nullptr, *cmdRevoke = nullptr,
                *cmdCancel = nullptr;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace intake
