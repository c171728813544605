#pragma once
// "Result Entry Build File": the reference values of one nuclear-medicine
// exam (minimum, maximum, normal value, units, guide and sex), listed and
// added; nothing stored is edited or removed here. Opened modally from the
// template window's "ResultEntry" button in the nuclear-medicine section.
#include <common/Form.h>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

namespace editor {

class frmNucBuildResult : public common::Form, public ui::SharedForm<frmNucBuildResult> {
    Q_OBJECT
    friend class ui::SharedForm<frmNucBuildResult>;

public:
    void cmdSearchExam_Click();
    void cmdAdd_Click();
    // Chooses an exam as the search does (code and name), then lists it.
    void chooseExam(const QString& code, const QString& name);
    void LoadNucReference(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    frmNucBuildResult();
    void build() override;
    void numbersOnly(QLineEdit* box);

    QLineEdit *txtExamName = nullptr, *txtExamID = nullptr, *txtMinValue = nullptr, *txtMaxValue = nullptr,
              *txtUnits = nullptr, *txtGuide = nullptr;
    QPlainTextEdit* txtNormalValue = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *cmdSearchExam = nullptr, *cmdAdd = nullptr;
    grid::FlexGrid* MSHFlexGrid1 = nullptr;
};

} // namespace editor
