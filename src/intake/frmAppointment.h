#pragma once
// "New Appointment": the entry of an ultrasound appointment. New offers
// today's date and the current time; Save books it, or, when the list's
// Edit opened the window on an appointment (txtNo), corrects that one.
#include <common/Form.h>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace intake {

class frmAppointment : public common::Form, public ui::SharedForm<frmAppointment> {
    Q_OBJECT
    friend class ui::SharedForm<frmAppointment>;

public:
    // Shows a fresh window for a new appointment: the entry stays closed
    // until New is pressed.
    static void Open();
    // Shows a fresh window on an appointment of the list, ready to save.
    static void Edit(const QString& number, const QString& name, const QString& procedure, const QString& doctor,
                     const QDate& date, const QString& time, const QString& contact);

private:
    frmAppointment();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // The caption and banner say whether the entry books a new appointment
    // or corrects the one in txtNo.
    void showEntryKind();

    QLabel* Label6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit *txtPatientName = nullptr, *txtTime = nullptr, *txtContact = nullptr, *txtDoctor = nullptr,
              *txtProcedure = nullptr, *txtNo = nullptr;
    QDateEdit* dtpDate = nullptr;
    QPushButton *cmdNew = nullptr, *cmdSave = nullptr, *cmdCancel = nullptr;
};

} // namespace intake
