#pragma once
// "Coded Interpretation": a modal pick-list of a section's result templates
// that delivers the chosen one into a result window.
//
// OPENER'S CONTRACT (set everything before Show(); the dialog is one shared
// instance, so values of an earlier opener may still be there):
//
//   auto& d = results::frmSearchInterpret::instance();
//   d.setTarget(resultWindow);          // none: the result window opened last
//   d.setSearchCaption("...");           // the band's title
//   d.setExamID(exam); d.setGender("M"); d.setRadioID(doctor);   // filters, empty: any
//   d.setIndicator("frmRetrieve");       // deliver into the result window
//   d.Show();
//   results::frmSearchInterpret::Valid / ResultCode   // read back after it closed
//
// The list holds the target window's section's templates (the current
// department's without a window). Every activation searches again. Select
// appends the template, with its formatting, to the window's editor after
// three line breaks and puts its code into the window's interpretation-code
// box; with any other indicator nothing is delivered. The code is kept as
// text (a code such as "007" is never read as the number 7).
#include <common/PickList.h>

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace richtext {
class RichTextBox;
}

namespace results {

class frmResultEntry;

class frmSearchInterpret : public common::PickList, public ui::SharedForm<frmSearchInterpret> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchInterpret>;

public:
    // ---- Inputs ----
    void setTarget(frmResultEntry* window);
    void setSearchCaption(const QString& caption);
    void setExamID(const QString& exam);
    void setGender(const QString& sex);
    void setRadioID(const QString& doctor);
    void setIndicator(const QString& indicator);
    QString Query() const { return query_; }
    void setQuery(const QString& q) { query_ = q; }
    QString Criteria() const { return criteria_; }
    void setCriteria(const QString& c) { criteria_ = c; }

    // ---- Outputs (kept after the dialog closed) ----
    static inline QString ResultCode;
    static inline bool Valid = false;

    void Show();
    void ExecuteSearch();
    void LoadPreview();
    void cmdSelect_Click();
    void cmdRadio_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    frmSearchInterpret();
    static common::PickListLayout layout();
    void buildBand(QHBoxLayout* row) override;
    void buildAfterSearch(QHBoxLayout* row) override;
    void buildAboveList(QVBoxLayout* root) override;
    void buildButtonRow(QHBoxLayout* row) override;
    void Form_Load() override;
    Rows rows() override;
    void formatList() override;
    void pick(int row) override;
    void selectClicked() override { cmdSelect_Click(); }
    void searchPressed() override;
    void searchDown() override;
    void searchTyped() override { ExecuteSearch(); }
    bool searchesAsTyped() const override { return autoSearch_; }
    void listChanged(int rows) override;
    void closeList() override;
    void Form_Activate();
    void rowChanged();
    frmResultEntry* target() const;
    QString revenueID() const;

    QPointer<frmResultEntry> target_;
    QString query_, criteria_;
    bool autoSearch_ = false, typed_ = false, binding_ = false;
    QLabel *lblHospital = nullptr, *lblSTitle = nullptr, *lblExamID = nullptr, *lblGender = nullptr,
           *lblIndicator = nullptr, *lblCount = nullptr, *Label9 = nullptr;
    QLineEdit *txtRadioID = nullptr, *txtRadio = nullptr;
    QPushButton* cmdRadio = nullptr;
    QCheckBox *chkAutoSearch = nullptr, *chkViewAll = nullptr;
    richtext::RichTextBox* lblPrevInter = nullptr;
    QWidget* previewFrame_ = nullptr;
};

} // namespace results
