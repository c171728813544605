#pragma once
// "Finger Print Scanning": enrols an employee's fingers. For the chosen
// employee and finger the reader takes its good samples, the enrolment
// operation delivers a template, and Save stores the template's bytes in
// tbFingerPrint (one row per employee and finger, replaced in one
// transaction). Callers only show the window modally.
//
// A template belongs to the capture that made it: New, and any change of the
// employee, release it and disable Save, so a save never stores an earlier
// capture (possibly another person's) under this employee. Save stores only
// for an employee picked from the employee list, under the trimmed code.
#include <platform/devices/fingerprint.h>
#include <common/Form.h>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class FlexGrid;
}

class frmRegFingerPrint : public common::Form, public ui::SharedForm<frmRegFingerPrint> {
    Q_OBJECT
    friend class ui::SharedForm<frmRegFingerPrint>;

public:
    // Finger codes of the options optFinger_0 .. optFinger_9.
    static QString fingerCode(int index);

    void cmdRadio_Click();
    void grdUsers_DblClick();
    void optFinger_Click(int index);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void reject() override;

    // Handlers of the enrolment operation's events.
    void op_DevConnected();
    void op_DevDisconnected();
    void op_Done(const devices::FingerprintTemplate& pTemplate);
    void op_Error(int errcode);
    void op_SampleQuality(int Quality);
    void op_SampleReady(const devices::FingerprintSample& pSample);

    int goodSamples() const { return count_; }
    bool hasTemplate() const { return !template_.isEmpty(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmRegFingerPrint();
    void build() override;
    void Form_Load() override;
    void SearchRadioUsers();
    void InitUsersGrid();
    void LoadRegisteredFingers();
    void employeeChanged();
    void releaseCapture();

    devices::EnrollmentOperation* op = nullptr;
    devices::FingerprintTemplate template_;
    QButtonGroup* fingers_ = nullptr;
    QString pickedEmployee_;
    int count_ = 0;
    QList<QRadioButton*> optFinger;
    QList<QLabel*> picSample;
    QList<QLabel*> dot;
    QGroupBox* fraEmployee = nullptr;
    QLineEdit* txtRadioID = nullptr;
    QLineEdit* txtRadio = nullptr;
    QPushButton* cmdRadio = nullptr;
    QLineEdit* txtFinger = nullptr;
    QGroupBox* fmeUsers = nullptr;
    grid::FlexGrid* grdUsers = nullptr;
    QLabel* lblQuality = nullptr;
    QLabel* lblEvents = nullptr;
    QLabel* lblTemplateID = nullptr;
    QLabel* lblMessages = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
};
