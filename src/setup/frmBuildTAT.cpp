/*
 * Maintains one turnaround-time target per exam in the current revenue section. The exam is found
 * through the session's code search, and the list searched depends on the current department form.
 * A successful look-up records the code and name in foundCode_ and foundName_ and fills the four
 * time boxes from the stored target. Save refuses any code that differs from foundCode_, asks for
 * protected-action confirmation, stores the times and the Active state, and then resets the window
 * for the next exam. The time boxes accept only digits and editing keys, through a shared key
 * filter.
 */
#include "frmBuildTAT.h"

#include "SectionQueries.h"

#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace setup {

namespace {
// The time boxes take digits and Backspace only.
class DigitsOnly : public QObject {
public:
    using QObject::QObject;
    // Only key presses are filtered. Returning false lets a key through, and returning true
    // swallows it.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Backspace, Enter, Tab and the left and right arrows always pass, so the boxes stay
        // editable and Enter can move the focus on.
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
            k->key() == Qt::Key_Tab || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)
            return false;
        const QString t = k->text();
        // A key with no text, or whose first character is not a digit, is swallowed. ValiText
        // returns 0 exactly when the character is not in the digit list.
        return t.isEmpty() || frmBuildTAT::ValiText(t.at(0).unicode(), QStringLiteral("1234567890"), true) == 0;
    }
};
} // namespace

// Unload-on-close makes closing the window discard its state.
frmBuildTAT::frmBuildTAT() : Form(QStringLiteral("frmBuildTAT"), QString()) { setUnloadOnClose(true); }

void frmBuildTAT::Show() {
    // showModal blocks until the window closes. If the window is still loaded after that, it is
    // unloaded here.
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

int frmBuildTAT::ValiText(int KeyIn, const QString& ValidateString, bool Editable) {
    // Both sides are compared upper-cased. For example, ValiText('a', "abc", false) finds 'A' in
    // "ABC" and returns the original 'a'.
    QString allowed = ValidateString.toUpper();
    // Character 8 is Backspace, which is added to the allowed set only when Editable is true.
    if (Editable) allowed += QChar(8);
    return allowed.contains(QChar(KeyIn).toUpper()) ? KeyIn : 0;
}

void frmBuildTAT::build() {
    auto* layout = new QVBoxLayout(this);
    auto* band =
        ui::make<QLabel>(this, QStringLiteral("lblHeading"), QStringLiteral("Build File - Vizivedur Turn Around Time"));
    layout->addWidget(band);
    auto* exam = new QGridLayout;
    txtExamID = ui::make<QLineEdit>(this, QStringLiteral("txtExamID"));
    cmdSearchExam = ui::make<QPushButton>(this, QStringLiteral("cmdSearchExam"), QStringLiteral("..."));
    txtExam = ui::make<QLineEdit>(this, QStringLiteral("txtExam"));
    txtExam->setReadOnly(true);
    exam->addWidget(new QLabel(QStringLiteral("Exam Code"), this), 0, 0);
    exam->addWidget(txtExamID, 0, 1);
    exam->addWidget(cmdSearchExam, 0, 2);
    exam->addWidget(new QLabel(QStringLiteral("Examination"), this), 1, 0);
    exam->addWidget(txtExam, 1, 1, 1, 2);
    layout->addLayout(exam);

    auto* times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Result Availabilty"), this), 0, 0);
    times->addWidget(new QLabel(QStringLiteral("Hours"), this), 0, 1);
    times->addWidget(new QLabel(QStringLiteral("Minutes"), this), 0, 2);
    times->addWidget(ui::make<QLabel>(this, QStringLiteral("lblUncomplicated"), QStringLiteral("Uncomplicated")), 1, 0);
    times->addWidget(new QLabel(QStringLiteral("Complicated"), this), 2, 0);
    auto* filter = new DigitsOnly(this);
    // Minute boxes are limited to two characters, while hour boxes have no length limit. Every
    // time box starts at "0", uses the digit filter and moves the focus on when Enter is pressed.
    const auto timeBox = [&](const char* name, int row, int col, bool minutes) {
        auto* b = ui::make<QLineEdit>(this, QLatin1String(name), QStringLiteral("0"));
        if (minutes) b->setMaxLength(2);
        b->installEventFilter(filter);
        ui::onEnter(b, [this] { focusNextChild(); });
        times->addWidget(b, row, col);
        return b;
    };
    txtOutHours = timeBox("txtOutHours", 1, 1, false);
    txtOutMinutes = timeBox("txtOutMinutes", 1, 2, true);
    txtInHours = timeBox("txtInHours", 2, 1, false);
    txtInMinutes = timeBox("txtInMinutes", 2, 2, true);
    chkStatus = ui::make<QCheckBox>(this, QStringLiteral("chkStatus"), QStringLiteral("Active"));
    chkStatus->setChecked(true);
    times->addWidget(chkStatus, 3, 1);
    layout->addLayout(times);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    setScheme({band}, {findChild<QLabel*>(QStringLiteral("lblUncomplicated"))});

    onClick(cmdSearchExam, [this] { cmdSearchExam_Click(); });
    // Enter in the code box runs the same look-up as the "..." button, wrapped in action().
    ui::onEnter(txtExamID, [this] { action([this] { cmdSearchExam_Click(); }); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
}

void frmBuildTAT::cmdSearchExam_Click() {
    Session& s = session();
    suite::clsCodeSearch local;
    // The session's shared searcher is used when one exists, otherwise a local one for this call.
    suite::clsCodeSearch& search = s.CodeSearch ? *s.CodeSearch : local;
    const bool mode = std::exchange(search.SearchMode, true);
    const QString form = s.CurrentDeptForm;
    // CTSCAN, XRAY, ULTRA and NUCLEAR search their own exam lists. Any other department searches
    // the other-revenue list, restricted to the current revenue section.
    int kind = suite::ListOtherRevenue;
    if (form == QLatin1String("CTSCAN")) kind = suite::ListCTExams;
    else if (form == QLatin1String("XRAY")) kind = suite::ListXRayExams;
    else if (form == QLatin1String("ULTRA")) kind = suite::ListUltrasoundExams;
    else if (form == QLatin1String("NUCLEAR")) kind = suite::ListNuclearExams;
    else search.OtherSectionID = s.CurrentRevenueID;
    // The code is backticked before searching, and after a successful search this variable is what
    // gets stored as foundCode_.
    QString code = platform::Backticked(txtExamID->text());
    const suite::clsCodeSearch::OwnWords quiet(search);
    const bool found = search.SearchListing(code, kind);
    search.SearchMode = mode;
    // A cancelled search is not "not found". It skips this block and falls through with foundCode_
    // unchanged.
    if (!found && !search.Cancelled) {
        // A code that matches no exam is said, and stays in the box to be
        // corrected; no earlier exam is shown in its place (nor saved).
        ui::MsgBox(QStringLiteral("Sorry, the exam you entered cannot be found."), ui::vbExclamation);
        foundCode_.clear();
        foundName_.clear();
        txtExam->clear();
        for (QLineEdit* b : {txtInHours, txtInMinutes, txtOutHours, txtOutMinutes}) b->setText(QStringLiteral("0"));
        txtExamID->setFocus();
        txtExamID->selectAll();
        return;
    }
    // The found exam's name is read from the record that matches the list searched, so kind must
    // stay equal to the list passed to SearchListing.
    if (found) {
        foundCode_ = code;
        switch (kind) {
        case suite::ListCTExams: foundName_ = search.CTExamRecord.CTExam; break;
        case suite::ListXRayExams: foundName_ = search.XRayExamRecord.XRAYExam; break;
        case suite::ListUltrasoundExams: foundName_ = search.UltraSoundRecord.ULTRAExam; break;
        case suite::ListNuclearExams: foundName_ = search.NuclearExamRecord.NuclearExam; break;
        default: foundName_ = search.OtherRevenueRecord.otherrevenue; break;
        }
    }
    // After a cancel, these lines put the previous look-up's code and name back in place of
    // whatever was typed.
    txtExamID->setText(foundCode_);
    txtExam->setText(foundName_);
    // With no stored target for this exam in the section, every box shows "0".
    const db::Recordset r = ReadTurnaroundTarget(s.CurrentRevenueID, foundCode_);
    // The In columns fill the Complicated row and the Out columns fill the Uncomplicated row, so
    // the two arrays must stay in the same order.
    const char* columns[] = {"InHours", "InMinutes", "OutHours", "OutMinutes"};
    QLineEdit* boxes[] = {txtInHours, txtInMinutes, txtOutHours, txtOutMinutes};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(r.isEmpty() ? QStringLiteral("0") : r.text(QLatin1String(columns[i])));
}

// The target is stored for the exam looked up; a code typed afterwards must
// be looked up first. An emptied time box stores 0.
void frmBuildTAT::cmdSave_Click() {
    // The box must still hold the code from the last successful look-up. Otherwise the target
    // would be stored under a code whose times were never loaded.
    if (txtExamID->text().isEmpty() || txtExamID->text() != foundCode_) {
        ui::MsgBox(QStringLiteral("No Data to be saved!"));
        return;
    }
    QString acting;
    // If the user declines confirmation, nothing is stored. On confirmation, acting receives the
    // confirming user.
    if (!security::ConfirmProtectedAction(&acting)) return;
    QStringList times;
    for (QLineEdit* b : {txtInHours, txtInMinutes, txtOutHours, txtOutMinutes})
        times << (b->text().isEmpty() ? QStringLiteral("0") : b->text());
    SaveTurnaroundTarget(session().CurrentRevenueID, foundCode_, times, chkStatus->isChecked(), acting);
    ui::MsgBox(QStringLiteral("Record has been successfully saved. Press OK to continue."));
    // foundCode_ is kept, but the emptied code box makes the next Save refuse until another
    // look-up.
    for (QLineEdit* b : {txtInHours, txtInMinutes, txtOutHours, txtOutMinutes}) b->setText(QStringLiteral("0"));
    txtExamID->clear();
    txtExam->clear();
    txtExamID->setFocus();
}

} // namespace setup
