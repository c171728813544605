#pragma once
// The report parameter dialog: a date range (the current month by default)
// and, by report code and site, a patient class and company, an exam or
// procedure, "Group by Exam Section", a radiologist or the user-type panel.
// OK runs the report of the code (the catalogue row, ReportCatalogue.h) and
// the dialog stays open for further runs until Cancel.
//
// Callers set the properties, then Show():
//
//   frmDateRange::setReportCode("CENSUS");
//   frmDateRange::setRevID("XR");           // any the report reads
//   frmDateRange::Show();                   // modal; nothing is read back
//
// The properties live beside the one shared window, not in it: they stay
// set while the dialog is closed and are read when it loads. Closing the
// dialog resets the criteria switch, the sub-code, the patient type and the
// revenue code, so that no report runs with what an earlier caller set.
#include "ReportCatalogue.h"

#include <common/Form.h>
#include <report/Report.h>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace reports {

// What the callers set and the dispatch keeps between runs.
struct DateRangeState {
    QString ReportCode, ReportSubCode, RevID, PatientType;
    bool criteria = false; // company (or exam) criteria shown
    QString reportPath, reportTitle, monthName, selectionCode;
    report::WorkRowsFill workRows; // the work rows the report reads, filled with its reading
};

class frmDateRange : public common::Form, public ui::SharedForm<frmDateRange> {
    Q_OBJECT
    friend class ui::SharedForm<frmDateRange>;

public:
    static DateRangeState& state();
    static void setReportCode(const QString& code) { state().ReportCode = code; }
    static void setReportSubCode(const QString& code) { state().ReportSubCode = code; }
    static void setRevID(const QString& code) { state().RevID = code; }
    static void setPatientType(const QString& code) { state().PatientType = code; }
    static void enableSearchingByCompany(bool on) { state().criteria = on; }
    static void enableSearchingByExams(bool on) { state().criteria = on; }
    // Loads the dialog for the code set and shows it modally.
    static void Show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    frmDateRange();
    void build() override;
    // ---- Handlers ----
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdRadio_Click();
    void cmdProcedure_Click();
    void cmdSearchAccount_Click();
    void IncomeReport_Click();
    void optPatientType_Click(int index);
    void clearUserTypes();
    void Image2_Click();
    // The date box's check when it is left: false (after the message) when
    // its text is no date.
    bool mskRange_Validate(QLineEdit* box);

    // ---- Printers the catalogue's printer rows call ----
    void PrintBMDAudit();
    void PrintMammographyReport();
    void PrintIncomeReport();
    void PrintMammoAudit();
    void PrintAuditARLO();
    void PrintIncomeARLO();
    void PrintProfFeesRevenue();
    void PrintUnsettledProfFees();
    void PrintDiagnosticLog();
    void PrintStatisticalSummaryPerUser();

    void Form_Load() override;
    void Form_Unload() override;
    void ShowCompanyCriteria();
    void ShowExamCriteria();

    // The values of this run, in the dialog's vocabulary.
    ParamValues values() const;
    // Runs one catalogue row; false when it ended early.
    void runRow(const CatalogueRow& row);
    bool before(const CatalogueRow& row);
    void MissingTemplate(const QString& path);
    void ExportRadiologistList();
    // A template opened and filled by parameter name, in a viewer of its own.
    void PrintNamed(const QString& file, const QList<QPair<QString, QVariant>>& values, const QString& caption);
    void PrintFeeList(const QString& file, const QString& caption);
    void PrintSectionAudit(const QString& file);
    void setHeight(int twips);

    QFrame* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label1[4] = {};
    QLineEdit *mskRange1 = nullptr, *mskRange2 = nullptr;
    QFrame* Line1 = nullptr;
    QRadioButton* optPxType[3] = {};
    QLineEdit *txtCompName = nullptr, *txtCompID = nullptr, *txtProcedure = nullptr, *txtCode = nullptr;
    QPushButton *cmdSearchAccount = nullptr, *cmdProcedure = nullptr;
    QLineEdit *txtExamID = nullptr, *txtExamName = nullptr;
    QPushButton* IncomeReport = nullptr;
    QWidget* Picture3 = nullptr;
    QCheckBox* chkSection = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit *txtRadioID = nullptr, *txtRadio = nullptr;
    QPushButton* cmdRadio = nullptr;
    QWidget* pctPatientType = nullptr;
    QLabel* Label30 = nullptr;
    QToolButton* Image2 = nullptr;
    QRadioButton* optPatientType[6] = {};
    // A named-parameter printer closed the dialog; the unload runs when OK returns.
    bool closeWhenDone_ = false;
};

// The report windows' message for a template that is not in the program's
// Reports folder, titled with the program's name and version.
void ShowMissingTemplate(const QString& path);

// The sibling utility object's report launch: opens the template at `path`
// against the department's database, fills it by position and shows it.
void OpenMainReport(QString& path, const QString& caption, const QVariantList& values);

} // namespace reports
