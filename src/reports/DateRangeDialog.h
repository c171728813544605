#pragma once
// The base of the two small report dialogs built like the report parameter
// dialog (frmDateRangeProcedure, frmDateRangeWithID): the title band, a
// beginning and an ending date (the current month by default, checked as in
// frmDateRange), OK and Cancel. A derived dialog adds its one criterion and
// names, per report code, the template, its values and the viewer caption;
// OK runs that report and the dialog stays open for another.
#include <common/Form.h>

#include <QVariantList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {

// What the callers set; only the report code is read (by OK). The criteria
// switch returns to false when the dialog closes.
struct DateRangeDialogState {
    QString ReportCode, RevID, PatientType, ReportSubCode;
    bool enableSearchingByCompany = false;
};

class DateRangeDialog : public common::Form {
    Q_OBJECT
public:
    void cmdOk_Click();
    void cmdCancel_Click();
    // The beginning date's check when it is left: false (after the message)
    // when its text is no date.
    bool mskRange1_Validate();

protected:
    DateRangeDialog(const QString& name, const QString& caption, DateRangeDialogState& state);

    // One report of the dialog.
    struct Report {
        QString file, caption;
        QVariantList values;
    };
    // The report of an upper-cased code with the dates formatted
    // "mm/dd/yyyy"; false when the dialog has none for it.
    virtual bool reportFor(const QString& code, const QString& begin, const QString& end, Report& out) const = 0;

    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QFrame* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label1[2] = {};
    QLineEdit *mskRange1 = nullptr, *mskRange2 = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr;

private:
    DateRangeDialogState& state_;
};

} // namespace reports
