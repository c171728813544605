#pragma once
// "Pending Requests": the inbox of the exam requests the nursing stations
// sent to the current department, one row per requested exam line (open
// lines only: pending, or with their request form printed). STAT requests,
// printed forms and admitted (confined) patients are coloured; a header
// click sorts; the details panel shows the selected request.
//
// A double-click, "&Process" or Enter takes the selected request into the
// in-patient request window (an admission number, ending in a digit) or the
// out-patient request window (any other number): the window is put into its
// ward-request mode before it loads, filled with the patient, locked, and
// shown once the inbox has closed. The request window's save closes the
// ward-request line. "Ca&ncel Request" revokes one exam line; "Recognize
// Credit Memo" closes a credit-memo line (exam "00", which is never taken
// into a request window); "&Print Requestform" prints the request's form
// and marks it printed once it was printed; "Print &List" prints the list.
//
// Where the department enforces the imaging reason, a request whose visit has
// neither an admission diagnosis nor a chief complaint on record is not taken
// at once: the brief-history panel asks for the chief complaint first.
//
// Openers call frmNursingRequest::Show(): every opening starts afresh.
#include "IntakeQueries.h"

#include <common/Form.h>
#include <platform/grid/flexgrid.h>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace intake {

class frmNursingRequest : public common::Form, public ui::SharedForm<frmNursingRequest> {
    Q_OBJECT
    friend class ui::SharedForm<frmNursingRequest>;

public:
    // Loads a fresh inbox and shows it modally; a request taken from it is
    // shown in its request window afterwards.
    static void Show();

    void LoadPendingRequests();
    void ChangeColorPrintedStatus();
    void SortGridByColumn(int Col);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmNursingRequest();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void OpeningSteps();
    void optDepartment_Click(int index);
    void clearDetails();
    QString cellAt(int row, int col) const;
    QString cur(int col) const { return cellAt(grdRequest->Row(), col); }
    QString sel(int col) const { return cellAt(grdRequest->RowSel(), col); }

    // The hand-off (frmNursingRequest_Handoff.cpp).
    void LoadInPatientRequest();
    void LoadOutPatientRequest();
    // Runs `fill` on the request window; a failure unloads the window, so it
    // keeps no rows of this request, and leaves the inbox open.
    bool fillTarget(const std::function<void()>& fill, const std::function<void()>& unloadTarget);

    // The brief-history panel (frmNursingRequest_Handoff.cpp): offered by a
    // hand-off, where the department enforces the imaging reason, when the
    // visit has neither an admission diagnosis nor a chief complaint on
    // record; its "Update" records the chief complaint and takes the request.
    void buildBriefHistory();
    bool OfferBriefHistory(const QString& idNum);
    void lblUpdateWoResult_Click();
    // Set by "Update": the hand-off it runs again does not ask once more.
    bool historyTaken_ = false;

    // What Show() opens once the inbox has closed (set by a hand-off).
    static inline std::function<void()> s_next;

    // ---- Event handlers ----
    void cmdFind_Click();
    void grdRequest_Click();
    void grdRequest_DblClick();
    void cmdCancelRequest_Click();
    void cmdAccept_Click();
    void cmdPrint_Click();
    void cmdPrintPending_Click();
    void cmdOk_Click();

    // ---- Controls (tests find them by name) ----------------------------------------------
    QFrame *Shape2 = nullptr, *fraOptions = nullptr, *Frame2 = nullptr, *fraCommands = nullptr;
    QRadioButton* optDepartment[12] = {};
    QLabel *Label6 = nullptr, *Label3 = nullptr, *Label13 = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton *cmdFind = nullptr, *cmdStop = nullptr;
    grid::FlexGrid* grdRequest = nullptr;
    QPushButton *cmdProcess = nullptr, *cmdPrint = nullptr, *cmdPrintPending = nullptr, *cmdCancelRequest = nullptr,
                *cmdAccept = nullptr, *cmdClose = nullptr;
    QLabel *lblStat = nullptr, *lblPrinted = nullptr, *lblConfined = nullptr;

    // Details panel "PATIENT INFORMATION".
    QGroupBox* frmICD = nullptr;
    QLabel *lblPatientName = nullptr, *lblAdmNo = nullptr, *lblERNum = nullptr, *lblHospnum = nullptr,
           *lblAge = nullptr, *lblProcedure = nullptr, *lblRemarks = nullptr, *lblReasonRequest = nullptr,
           *lblChiefComplaint = nullptr, *lblBriefHistory = nullptr, *lblRequestNum = nullptr, *lblFileNum = nullptr,
           *lblRoom = nullptr, *lblGender = nullptr, *lblItemID = nullptr;
    QLineEdit *txtBdate = nullptr, *txtRequestDate = nullptr, *txtPxClassification = nullptr;

    // The brief-history panel "Patients Diagnosis and Chief Complaints".
    QGroupBox* fraBriefHistory = nullptr;
    QLineEdit *txtDiagnosis = nullptr, *txtComplaint = nullptr;
    QPushButton* lblUpdateWoResult = nullptr;

    // The notice of a request without a stated reason.
    QFrame* fraMsg = nullptr;
    QPushButton* cmdOk = nullptr;
};

} // namespace intake
