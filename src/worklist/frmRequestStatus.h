#pragma once
// "Request Status": the current section's requested items of a range of
// transaction dates, one row per item, with a status letter and colour; a
// detail panel for the picked row; procedure times, case numbers, the reason
// of a request without result, and the printing of request forms and charge
// slips.
//
// Openers call frmRequestStatus::Show(): every showing is a fresh load
// (dates at the server's date, empty grid, options rebuilt), shown modally.
// The list loads only on Search, TODAY, YESTERDAY or Enter in the search box.
//
// The panels (procedure times, case number, reason) keep the keys of the row
// they were opened for, so what they save goes to that request even when the
// list's selection moves while they are open.
#include "RequestStatusQueries.h"

#include <common/Form.h>
#include <platform/grid/flexgrid.h>

#include <QColor>

class QCheckBox;
class QDateEdit;
class QTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;

namespace worklist {

// The text colour of a status letter (the grid's normal colour for "S" and
// any other letter: invalid).
QColor RequestStatusColor(const QString& letter);

class frmRequestStatus : public common::Form, public ui::SharedForm<frmRequestStatus> {
    Q_OBJECT
    friend class ui::SharedForm<frmRequestStatus>;

public:
    // Loads a fresh window and shows it modally.
    static void Show();

    void LoadPendingRequests();
    QString SelectedRefNum, SelectedItemID;

    // Charge slips and request forms of the current row.
    void PrintRequestForm();
    void PrintChargeSlipAll();
    void PrintChargeSlipItems();
    void PrintChargeSlipReaderFee();
    // The ward request form of one item, shown modally in a viewer of its own.
    // A template that cannot be opened or filled throws report::Error, for the
    // caller to report.
    void PrintRequestFormARLO(const QString& RefNum, const QString& ItemID);

    // Composes the pop-up menu for the selected row; false when it must not
    // open (the right button's menu; tests read the composition without
    // opening it).
    bool composePopup();

private:
    frmRequestStatus();
    void build() override;
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;

    void InitRequestGrid();
    void ColorRequestRows();
    void applyColumnWidths();
    void FillDetails(int row);
    void clearDetails();
    void chkAllDates_Click();
    void setDates(const QDate& d);
    void centreOverList(QWidget* panel);
    void printChargeSlip(int variant);

    // The row a panel was opened for.
    struct PanelRow {
        QString requestNum, hospNum, itemCode, refNum, status, revenueID;
    };
    PanelRow rowAt(int row) const;
    PanelRow timesRow_, caseRow_, reasonRow_;
    PanelRow detailRow_, addInfoRow_; // the row of the detail panel; the one the information panel shows
    bool loading_ = false;

    // ---- Event handlers ----
    void grdRequest_Click();
    void grdRequest_DblClick();
    void grdRequest_Key();
    void grdRequest_MouseDown(int button);
    void grdRequest_MouseUp();
    void mnuDateandTime_Click();
    void cmdStart_Click();
    void cmdEnd_Click();
    void cmdOk_Click();
    void cmdSave_Click();
    void cmdEditWOResult_Click();
    void lblUpdateWoResult_Click();
    void lblOpenAddInfo_Click();
    // Fills the additional-information boxes for the row of the detail panel;
    // every box is emptied first, so nothing of another patient stays.
    void LoadAdditionalInfo();
    void lblCloseAddInfo_Click();
    void optDepartment_Click(int index);

    // ---- Controls (tests find them by name) ----------------------------------------------
    QFrame *fraBGSearchFields = nullptr, *fraSearchFields = nullptr;
    QRadioButton* optDepartment[12] = {};
    QLabel* Label6 = nullptr;
    QPushButton *Command1 = nullptr, *cmdYesterday = nullptr, *CmdToday = nullptr;
    QDateEdit *dtStartDate = nullptr, *DTEndDate = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkAllDates = nullptr;
    grid::FlexGrid* grdRequest = nullptr;

    QGroupBox* frmICD = nullptr;
    QLabel *lblHospnum = nullptr, *lblAdmNo = nullptr, *lblPatientName = nullptr, *lblProcedure = nullptr,
           *lblRoom = nullptr, *lblAge = nullptr, *lblGender = nullptr, *lblRequestNum = nullptr, *lblDoctor = nullptr;
    QPushButton* lblOpenAddInfo = nullptr; // label-button "Additional Diagnosis"; hidden at load
    QLineEdit* txtBdate = nullptr;

    QFrame* fraBottom = nullptr;
    QPushButton *cmdEditWOResult = nullptr, *cmdClose = nullptr, *cmdPrint = nullptr, *CmdTime = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuSplitChargeslipPrintingMenu = nullptr;
    QAction *mnuSplitChargeslipPrinting = nullptr, *mnuItemsChargeslipPrinting = nullptr,
            *mnuRFChargeslipPrinting = nullptr, *mnuRequestFormPrinting = nullptr, *mnuChargeslipPrinting = nullptr,
            *mnuDateandTime = nullptr, *MnuEditWOResult = nullptr;

    // Procedure times.
    QFrame* frmDatetime = nullptr;
    QLineEdit *txtPname = nullptr, *txtIdNum = nullptr, *txtRef = nullptr, *txtProc = nullptr, *txtStatus = nullptr;
    QLabel* Label30 = nullptr;
    QDateEdit *dtBeginDate = nullptr, *dtReportDate = nullptr;
    QTimeEdit *dtBeginTime = nullptr, *dtReportTime = nullptr;
    QPushButton *cmdStart = nullptr, *cmdEnd = nullptr, *cmdOk = nullptr, *cmdCancel = nullptr;

    // Case number.
    QFrame* frmPInfo = nullptr;
    QLineEdit *txtPatName = nullptr, *txtIdNumB = nullptr, *txtRefNumB = nullptr, *txtRefNumberB = nullptr,
              *txtCaseNum = nullptr, *txtPeriod = nullptr;
    QPushButton *cmdSave = nullptr, *cmdExit = nullptr;

    // Request without result.
    QFrame* fraNoResult = nullptr;
    QLineEdit *txtPatientName = nullptr, *txtAdmNum = nullptr, *txtHospNum = nullptr, *txtProcedure = nullptr,
              *txtRoom = nullptr, *txtRefNum = nullptr, *txtImaginReason = nullptr, *txtCancelReason = nullptr;
    QLabel* lblcancelreason = nullptr;
    QPushButton *lblUpdateWoResult = nullptr, *lblCancelNoResult = nullptr;

    // Additional information of the patient of the picked row.
    QFrame* frmAddInfo = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit *txtMedia = nullptr, *txtCreatinine = nullptr, *txtEKG = nullptr, *txtOximeter = nullptr,
              *txtParticular = nullptr, *txtPrecaution = nullptr, *txtRelevant = nullptr, *txtContactNum = nullptr;
    QPushButton *lblCloseAddInfo = nullptr, *Label12 = nullptr;
};

} // namespace worklist
