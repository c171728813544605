#pragma once
// The daily report dialog: one date (a start and an end date at GALDO) and
// the report of the mode its opener stored in the session's DailyReportCode
// just before showing it: the daily in- and out-patient census ("IN",
// "OUT"; monthly at GALDO), the X-ray film 24 hours report ("24HOURS"),
// the film consumption and wastage ("XRAY-FILM", "XRAY-WASTE"), the D.I.P.S
// report ("DIPS-REPORT"), the daily summary by account type
// ("DailySummaryPatientType"), the daily professional fees
// ("DAILYPROFFEES", "DAILYDISCHARGEPF"), the daily discharge list
// ("DAILYDISCHARGE") and the list of discharge notices ("DISCHARGENOTICE").
//
//   session().DailyReportCode = "IN";
//   frmDaily::Show();                 // modal; nothing is read back
//
// OK runs the report and the dialog stays open for another run; Cancel
// closes it. The preparing procedures and the census's template get the
// same date, read from the date box once per run.
#include <common/Form.h>
#include <report/Report.h>

#include <QList>
#include <QPair>
#include <QVariant>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace reports {

class frmDaily : public common::Form, public ui::SharedForm<frmDaily> {
    Q_OBJECT
    friend class ui::SharedForm<frmDaily>;

public:
    // Loads the dialog for the session's DailyReportCode and shows it modally.
    static void Show();

    // ---- handlers ----
    void cmdOk_Click();
    void cmdCancel_Click();
    void optPatientType_Click(int index);
    void Image2_Click();

    // ---- the reports ----
    void PrintDailyFilmConsumption();
    void PrintFilmWastage();
    void PrintDIPSReport();
    void Print24Hours();
    // accountType: "A" HMO, "B" PDAF, "C" corporate accounts.
    void PrintDailySummaryByPatientType(const QString& accountType);
    void PrintDailyProfFees();
    void PrintDischargePFMonitor();
    void PrintDailyDischargeList();
    void PrintDischargeNotices();
    // patientType: "I" or "O".
    void PrintDailyCensus(const QString& patientType);
    void PrintMonthlyCensus(const QString& patientType);

protected:
    void showEvent(QShowEvent* e) override;

private:
    frmDaily();
    void build() override;
    void Form_Load() override;

    // The first date box's text formatted "mm/dd/yyyy" (the second box's for end).
    QString date() const;
    QString endDate() const;
    // False (after the missing-template message) when the template is not in
    // the Reports folder; `path` gets its full path.
    bool templateThere(const QString& file, QString& path) const;
    // The template opened directly, filled by parameter name (upper-cased
    // names compared) and shown in a modal viewer.
    // `rows`: the work rows the template reads, filled with its reading.
    void PrintNamed(const QString& file, const QList<QPair<QString, QVariant>>& values, const QString& caption,
                    report::WorkRowsFill rows = {});
    // The professional-fee summaries: the question, then the template.
    void PrintFees(const QString& file);
    void clearAccountOptions();

    QFrame* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QWidget *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr;
    QLabel* Label1[2] = {};
    QLineEdit *mskRange1 = nullptr, *mskRange2 = nullptr;
    QCheckBox *chkSection = nullptr, *chkGroup = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr;
    QFrame* pctPatientType = nullptr;
    QLabel* Label30 = nullptr;
    QRadioButton* optPatientType[3] = {};
    QToolButton* Image2 = nullptr;
    // The template of the last census or daily-summary run.
    QString reportPath_;
};

} // namespace reports
