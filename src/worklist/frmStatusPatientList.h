#pragma once
// "Patients Requests Monitoring ": the department work-list. One shared
// instance (instance() loads it, hidden until shown); the main window shows
// it modeless (or modal from a retrieve action) and sets nothing on it.
// Others call Search() (the result window after a save, when auto search is
// on). The list is built by the work-list statement (WorklistQuery.h) from
// the filters below and coloured by status; a row opens in the result window
// (WorklistOpen.h).
#include "WorklistQuery.h"
#include "WorklistSettings.h"

#include <common/Form.h>
#include <platform/forms.h>
#include <memory>

class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTimer;
namespace grid {
class FlexGrid;
}

class frmStatusPatientList : public common::Form, public ui::SharedForm<frmStatusPatientList> {
    Q_OBJECT
    friend class ui::SharedForm<frmStatusPatientList>;

public:
    // --- Settings state (read by the query, the colouring and the grid layout) ---
    bool ShowColumnStatus = true;
    bool ShowColumnTransDate = true, ShowColumnHospital = true, ShowColumnAdmission = true, ShowColumnLastName = true,
         ShowColumnProcedure = true, ShowColumnRoomID = false, ShowColumnAge = true, ShowColumnSex = true,
         ShowColumnrequestnum = false, ShowColumnSection = false, ShowColumnRadTech = true, ShowColumnVerifiedby = true,
         ShowColumnTimeVerified = false, ShowRefnum = true, ShowClassification = true;
    QString strSelectAll = QStringLiteral("C");
    bool blnQryOngoing = false;
    bool regEnableEmailColorCoding = false, regEnableWithImageColorCoding = false;
    QString strcolor, strImagecolor;
    // Whether the exam search fields are offered (and the exam filter applies).
    bool SearchByExam = false;

    // Applies the stored options to the panel, the settings state and the search fields.
    void regSettings();
    // Rebuilds the statement and refills the grid; returns at once while a search runs.
    // The grid shows the first rows at once; the rest follow as the event loop runs.
    void Search();
    // Whether rows of the last search are still to be read into the grid.
    bool isFilling() const { return filling_; }
    // Reads the rest of the last search into the grid now.
    void FinishFill();
    // Rows in the first page of a search, and the most in a later one.
    static constexpr int kFirstPage = 100;
    static constexpr int kLargestPage = 20000;
    // Scrolls the grid under the screen point by a page.
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);

    // The filter the controls hold now (also ticks "Pending Requests" when
    // status filtering is on and no status is ticked).
    worklist::WorklistFilter CurrentFilter();

    // One tick of the new-request poll and of the notice's blink (run by
    // the timers Timer1 and Timer2).
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    frmStatusPatientList();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void buildControls();
    void connectHandlers();
    void LoadDepartments();
    void ApplyColorScheme();
    void LoadColumnFlags();
    void LoadColumnCheckBoxes();
    void SaveColumnSettings();
    void applySearchFields(const worklist::WorklistOptions& o);
    void FillGrid(worklist::WorklistRows rs);
    // The grid's rows of the search: listed_ as a row source.
    std::shared_ptr<const grid::RowSource> listedRows() const;
    void endLoading();
    // Orders the grid by the chosen sort; keeps the selected request selected
    // and the top row in place when `keepPlace` (a later page came in). With
    // `firstNew` the rows from there on were appended to rows in that order:
    // only they are compared, unless they are out of order.
    void SortList(bool keepPlace, int firstNew = 0);
    // Selects (and scrolls to) the row of the request, when it is listed.
    void selectRequest(const QString& requestNum);
    // Reads the next page of the search `fill` once the event loop runs.
    void fetchLater(int fill, int count);
    // Adds a later page of rows to the grid.
    void showMore(const worklist::WorklistRows& more);
    void stopFill();

    // The search being read into the grid: its pages and the rows read so far.
    std::unique_ptr<worklist::WorklistPages> pages_;
    worklist::WorklistRows listed_;
    QDate listDate_; // the server's day the search's statement was built for (read once)
    int fill_ = 0; // the current search's number: a page of an earlier one is dropped
    bool filling_ = false;

    // Without unified sections: the section boxes choose the one section listed.
    bool sectionChoice_ = false;
    // The section the list opens on without unified sections: the ticked
    // box's (the current department's, or the user's first section).
    QString homeSection_;

    // --- Actions (each a handler of the window) ---
    void cmdSearchPatients_Click();
    void cmdCancel_Click();
    void cmdSelectPatient_Click();
    void grdRequest_DblClick();
    void grdRequest_MouseUp(int button, int shift, int x, int y);
    void cmdESend_Click();
    void mnuPrintGrid_Click();
    void cmdSettings_Click();
    void cmdOKSettings_Click();
    void CmdToday_Click();
    void cmdYesterday_Click();
    void ShowDateRange();
    void chkAllDates_Click();
    void chkAllExams_Click();
    void ShowStatusCaption();
    void LookupRadiologist();
    void LookupCoRadiologist();
    void cmdSearchDoctor2_Click();
    void cmdResultEntryPR_Click();
    void PickColor(QLabel* swatch);
    void Label4_Click(int index);

    // The colouring of the rows after a search (the status column already
    // holds the status words).
    void ColorRowsByStatus(int fromRow = 1);
    // Column widths and headings from the column flags.
    void InitRequestGrid();

    // --- Controls (tests find them by name) ---
    grid::FlexGrid* grdRequest;
    QFrame* Frame2;
    QLabel* Label5;
    QPushButton* cmdSearchPatients;
    QPushButton* cmdCancel;
    QPushButton* cmdStop;
    QPushButton* cmdSelectPatient;
    QPushButton* cmdPrintGrid;
    QPushButton* cmdESend;
    QPushButton* cmdSettings;
    QPushButton* cmdResultEntryPR;
    QCheckBox* chkForEmail;
    QCheckBox* chkMyPatient;
    QCheckBox* chkPEME;
    QMenuBar* menuBar;
    QAction* mnuPrintGrid;

    // Dates.
    QPushButton* cmdSelectdate;
    QLineEdit* txtTransactionDate;
    QFrame* Frame5;
    QGroupBox* fraDates;
    QDateEdit* dtSearchStartDate;
    QDateEdit* dtSearchEndDate;
    QCheckBox* chkAllDates;
    QPushButton* CmdToday;
    QPushButton* cmdYesterday;
    // Statuses.
    QPushButton* cmdSelectStatus;
    QLineEdit* txtStatus;
    QFrame* Frame1;
    QCheckBox* chkAllExams;
    QGroupBox* fraExams;
    QCheckBox* optPending;
    QCheckBox* optDrafts;
    QCheckBox* optVerified;
    QCheckBox* optCancelled;
    QCheckBox* optReleased;
    QCheckBox* optOngoingExam;
    QLabel* Shape4;
    // Sections (1 to 11; element 0 is never used).
    QFrame* picDept;
    QCheckBox* chkRevenues[12];
    // Priority.
    QFrame* Frame4;
    QCheckBox* chkStatExams;
    QCheckBox* chkRoutine;
    // Text and doctor fields; Label4 is the caption array (0 to 9).
    QLabel* Label4[10];
    QLineEdit* txtSearch;
    QLineEdit* txtHospNum;
    QLineEdit* txtAccession;
    QLineEdit* txtSearchRadID;
    QLineEdit* txtSearchRadiologistName;
    QPushButton* cmdSearchDoctor;
    QLineEdit* txtSearchRadID2;
    QLineEdit* txtSearchRadiologistName2;
    QPushButton* cmdSearchDoctor3;
    QLineEdit* txtResidentID;
    QLineEdit* txtResident;
    QPushButton* cmdSearchDoctor2;
    QLineEdit* txtExams;
    QCheckBox* chkExamCode;
    QLabel* Label6;
    QLineEdit* txtReportBody;
    QLineEdit* txtReportTitle;

    // Settings panel.
    QFrame* fraMonitoringSettings;
    QPushButton* cmdOKSettings;
    QCheckBox* chkPatientListAutoSearch;
    QCheckBox* chkEmail;
    QLabel* lblEmailColor;
    QCheckBox* chkImageAvail;
    QLabel* lblImageAvailColor;
    QCheckBox* columnBoxes[worklist::kColumnBoxCount]; // the column and search-field boxes, by ColumnBox
    QRadioButton* mnuSelectAll;
    QRadioButton* mnuTop100;
    QRadioButton* mnuTop200;
    QRadioButton* optOrderByFieldName[2];
    QRadioButton* optOrderBy[2];
    QCheckBox* CheckByExam;
    QCheckBox* mnuGrouping;
    QCheckBox* mnuHospNum;
    QCheckBox* mnuResidentDoctor;
    QCheckBox* mnuAccession;

    QTimer* Timer1; // new-request poll
    QTimer* Timer2; // blink of the notice
};
