#pragma once
// The report menu of the department: six picture buttons on the left, each
// opening one panel of report buttons (radiology, census, statistics,
// financial, inventory or cardiology, Pet CT / Rad Onco / Cath Lab). A report
// button hands its report code (and sub-code, revenue code or company
// criteria) to the report parameter dialog and shows it modally, or opens a
// second-level panel, the list of exams, a films report dialog, the daily
// report dialog (its mode) or the procedure report dialog. Where the
// sections are unified a row of department options switches the session's
// department; a selection made by the window itself never does.
//
// One window for the run: Close hides it; the open panel stays for the next
// showing. The start-up adapts it to the site (ApplySiteSettings) and the
// rights procedures switch its buttons by name (registered as
// "frmReportBrowser" when it loads).
#include <common/Form.h>

#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;

namespace reports {

// What a report button does when pressed.
enum class Opens {
    DateRange, // frmDateRange with the code (and sub-code)
    DateRangeCompany, // the same with the company criteria
    DateRangeRevenue, // the same with the session's current revenue code
    ListOfExams, // the list of exams in the report viewer
    AssessmentPanel, // the second-level assessment panel
    OtherStatistics, // toggles the second-level statistics panel
    BorrowedFilms, // the borrowed films report dialog
    ReturnedFilms, // the returned films report dialog
    NotBuilt, // a window not built yet: the button does nothing
    Daily, // frmDaily in the mode of the code
    Procedure, // frmDateRangeProcedure with the code
};

// One report button, its place (twips, in its panel) and its action.
struct ReportButton {
    const char* panel;
    const char* name;
    const char* caption;
    int left, top, width, height;
    Opens opens;
    const char* code = "";
    const char* subCode = "";
};

// Every report button of the menu, panel by panel.
const QList<ReportButton>& ReportButtons();

class frmReportBrowser : public common::Form, public ui::SharedForm<frmReportBrowser> {
    Q_OBJECT
    friend class ui::SharedForm<frmReportBrowser>;

public:
    // Shows the menu modeless, owned by `owner` (the main window).
    static void Show(QWidget* owner);

    // The start-up's adjustments to the site and to numbered setting 42.
    void ApplySiteSettings();
    void ShowInventoryButton(bool on);

    int CurrentMenuIndex = -1;

    // ---- handlers ----
    void btnMenu1_Click(int index);
    void ReportButton_Click(const ReportButton& b);
    void optDepartment_Click(int index);
    void cmdStatisticalReports_Click();
    void cmdClose_Click();
    void PrintListOfExams();
    void HideMenuPanels();
    void HideReportPanels();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    frmReportBrowser();
    void build() override;
    void Form_Load() override;
    void Form_Resize();
    void LoadDepartmentOptions();
    // The Pet CT / Rad Onco / Cath Lab panel and the title for the section.
    void ShowSection(const QString& sectionName);
    QWidget* panel(const char* name) const;
    QPushButton* button(const char* name) const;
    void setPanelHeight(const char* name, int twips);
    void hover(QPushButton* b);

    QWidget *Shape6 = nullptr, *pctReports = nullptr, *Picture1 = nullptr;
    QLabel* lblTitle = nullptr; // lblLabel(10) "Report Browser"
    QLabel* lblSection = nullptr; // lblLabel(11): "(" + the current section + ")"
    QRadioButton* optDepartment[12] = {};
    QToolButton* btnMenu1[6] = {};
    QLabel* menuLabel[6] = {};
    QPushButton* cmdClose = nullptr;
    QTextEdit* txtDescription = nullptr;
    QList<QWidget*> panels_;
    bool inResize_ = false;
};

} // namespace reports
