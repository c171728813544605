/*
 * Lets the user pick an exam through the shared code search, shows that exam's stored reference
 * rows in a grid, and adds new rows built from the minimum, maximum, normal value, units, guide
 * and sex fields. The hidden exam ID box holds the chosen code: add requires it, and both add and
 * the grid reload use it. A new row is stored only after a protected-action confirmation, under
 * the confirming user and the session's current department form. Afterwards the grid is reloaded
 * and the entry fields are reset for the next row.
 */
#include "frmNucBuildResult.h"

#include "EditorQueries.h"

#include <common/gridbind.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

frmNucBuildResult::frmNucBuildResult()
    : Form(QStringLiteral("frmNucBuildResult"), QStringLiteral("Result Entry Build File")) {
    setUnloadOnClose(true);
}

void frmNucBuildResult::build() {
    auto* form = new QFormLayout;
    auto* examRow = new QHBoxLayout;
    examRow->addWidget(txtExamName = ui::make<QLineEdit>(this, QStringLiteral("txtExamName")), 1);
    examRow->addWidget(cmdSearchExam =
                           ui::make<QPushButton>(this, QStringLiteral("cmdSearchExam"), QStringLiteral("...")));
    // The name box is read-only, so an exam can only be chosen through the search button.
    txtExamName->setReadOnly(true);
    txtExamID = ui::make<QLineEdit>(this, QStringLiteral("txtExamID"));
    txtExamID->hide();
    form->addRow(QStringLiteral("Exam"), examRow);
    form->addRow(QStringLiteral("Minimum"), txtMinValue = ui::make<QLineEdit>(this, QStringLiteral("txtMinValue")));
    form->addRow(QStringLiteral("Maximum"), txtMaxValue = ui::make<QLineEdit>(this, QStringLiteral("txtMaxValue")));
    form->addRow(QStringLiteral("Normal value"),
                 txtNormalValue = ui::make<QPlainTextEdit>(this, QStringLiteral("txtNormalValue")));
    txtNormalValue->setFixedHeight(70);
    form->addRow(QStringLiteral("Units"), txtUnits = ui::make<QLineEdit>(this, QStringLiteral("txtUnits")));
    form->addRow(QStringLiteral("Guide"), txtGuide = ui::make<QLineEdit>(this, QStringLiteral("txtGuide")));
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(Option1 = ui::make<QRadioButton>(this, QStringLiteral("Option1"), QStringLiteral("Male")));
    sexRow->addWidget(Option2 = ui::make<QRadioButton>(this, QStringLiteral("Option2"), QStringLiteral("Female")));
    sexRow->addStretch(1);
    sexRow->addWidget(cmdAdd = ui::make<QPushButton>(this, QStringLiteral("cmdAdd"), QStringLiteral("Add")));
    form->addRow(QStringLiteral("Sex"), sexRow);
    auto* Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Results"));
    MSHFlexGrid1 = ui::make<grid::FlexGrid>(Frame1, QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setFixedCols(0);
    (new QVBoxLayout(Frame1))->addWidget(MSHFlexGrid1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Frame1, 1);
    resize(480, 520);
    onClick(cmdSearchExam, [this] { cmdSearchExam_Click(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    // Lets eventFilter treat a mouse press on the exam name as clearing the current choice.
    txtExamName->installEventFilter(this);
    for (QLineEdit* box : {txtMinValue, txtMaxValue})
        connect(box, &QLineEdit::textChanged, this, [this, box] { numbersOnly(box); });
}

// Any non-empty text that IsNumeric rejects empties the whole box rather than dropping only the
// last character. The clear fires textChanged again with empty text, which the first test lets
// through.
void frmNucBuildResult::numbersOnly(QLineEdit* box) {
    if (!box->text().isEmpty() && !platform::IsNumeric(box->text())) box->clear();
}

bool frmNucBuildResult::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtExamName && e->type() == QEvent::MouseButtonPress) {
        txtExamName->clear();
        txtExamID->clear();
    }
    // The press is still passed on, so the box behaves normally after being cleared.
    return Form::eventFilter(watched, e);
}

void frmNucBuildResult::cmdSearchExam_Click() {
    txtExamName->clear();
    txtExamID->clear();
    Session& s = session();
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    QString criteria = txtExamID->text().trimmed();
    // If the search fails or is cancelled, the exam stays empty because both boxes were cleared
    // above.
    if (!s.CodeSearch->SearchListing(criteria, suite::ListNuclearExams)) return;
    chooseExam(s.CodeSearch->NuclearExamRecord.ResultCode, s.CodeSearch->NuclearExamRecord.NuclearExam);
}

void frmNucBuildResult::chooseExam(const QString& code, const QString& name) {
    txtExamID->setText(code);
    txtExamName->setText(name);
    LoadNucReference(code);
}

void frmNucBuildResult::LoadNucReference(const QString& code) {
    MSHFlexGrid1->Clear();
    // Leaves only the header row when the exam has no references, since binding is skipped for an
    // empty result.
    MSHFlexGrid1->setRows(1);
    const auto r = NucReferences(code);
    if (!r.isEmpty()) common::BindRecordset(*MSHFlexGrid1, r);
    MSHFlexGrid1->setColWidth(0, 1100);
    MSHFlexGrid1->setColWidth(1, 1500);
}

void frmNucBuildResult::cmdAdd_Click() {
    NucReference r;
    // With neither button checked, the row is stored with an empty gender.
    r.Gender = Option1->isChecked() ? QStringLiteral("M") : Option2->isChecked() ? QStringLiteral("F") : QString();
    if (txtExamID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No Exam Selected"));
        return;
    }
    QString acting;
    // Declining the confirmation stores nothing; on success, acting holds the user recorded with
    // the row.
    if (!security::ConfirmProtectedAction(&acting)) return;
    r.ItemID = txtExamID->text();
    r.MinValue = txtMinValue->text();
    r.MaxValue = txtMaxValue->text();
    r.NormalValue = txtNormalValue->toPlainText();
    r.Units = txtUnits->text();
    r.Guide = txtGuide->text();
    AddNucReference(r, acting, session().CurrentDeptForm);
    ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation, QStringLiteral("Message"));
    LoadNucReference(txtExamID->text());
    for (QLineEdit* e : {txtMinValue, txtMaxValue, txtUnits, txtGuide}) e->clear();
    txtNormalValue->clear();
    // An auto-exclusive radio button cannot be unchecked directly, so exclusivity is switched off
    // around setChecked(false) and then restored.
    for (QRadioButton* o : {Option1, Option2}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Closing with Escape or the close button also unloads the form, not just hides it.
void frmNucBuildResult::reject() {
    QDialog::reject();
    unloadForm();
}

} // namespace editor
