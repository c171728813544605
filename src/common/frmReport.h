#pragma once
// The report viewer window: shows one report (a new window per report,
// shown modally), prints it, exports it to an Excel workbook and, for a
// verified result printed for the patient ("PRINTRESULT"), marks the result
// released and writes the audit row.
//
// Openers set TypeReport first, then the caption through setCaption() (the
// window loads at that moment and reads TypeReport and ReportPending), then
// the report and the viewer's options, and ViewReport() last.
#include "Form.h"

#include <report/ReportViewer.h>

#include <functional>

class QPushButton;

class frmReport : public common::Form {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    // "PRINTRESULT", "VIEWRESULTONLY" or empty.
    QString TypeReport;
    QString HospNum, RequestNum, REsultTable, UserID, Form, IdNum;

    // Sets the caption; the first call loads the window.
    void setCaption(const QString& caption);
    bool isLoaded() const { return loaded_; }

    // The report shown and how the viewer shows it (after setCaption()).
    void setReportSource(std::shared_ptr<report::Report> r);
    std::shared_ptr<report::Report> reportSource() const;
    void setDisplayGroupTree(bool on);
    void setDisplayToolbar(bool on);
    void setEnablePrintButton(bool on);
    // Computes and shows the report from its first page; throws report::Error.
    void ViewReport();
    // The pages shown: their number and one page's texts (0-based).
    int pageCount() const;
    QString pageText(int index) const;

    // Offers "Export to Excel" / "Add Consignment" for the report shown.
    void offerExport();
    void offerConsignment();
    // The cath-lab consignment window that "Add Consignment" opens; set by
    // the main window (an empty function: the button does nothing).
    static void setConsignmentWindow(std::function<void()> show);

    // Run after each successful print (the opener's mark of a printed document).
    std::function<void()> afterPrint;

    // The save-file dialog of the export (dlgOpen), opened at the file offered
    // (`start`: a path in the exports folder); returns the chosen file
    // or empty text when cancelled. Tests replace it.
    std::function<QString(const QString& start, const QString& filter)> dlgOpen;

    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdClose_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void layoutViewer();
    report::ReportViewer& viewer(); // loads the window first

    QPushButton *cmdClose = nullptr, *cmdPrint = nullptr, *cmdExport = nullptr, *cmdCathAddCon = nullptr;
    report::ReportViewer* crvReport = nullptr; // null until the first setCaption()
    bool loaded_ = false;
    bool unloaded_ = false;
    bool released_ = false; // the result was marked released by this window
};
