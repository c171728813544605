/*
 * Runs a shared modal pick list of a section's interpretation templates, filling the list from
 * editor::InterpretationSearch and previewing the highlighted template under it. The PickList base
 * builds the dialog through the build hooks and drives searching, list keys and selection through
 * the overrides; Form_Load then moves the preview pane into place. Every show and every return to
 * the active window runs ExecuteSearch, which searches and then refreshes the preview. The section
 * comes from the target result window, else the last open one, else the session. Selecting fetches
 * the template by its code, delivers it only under the retrieve indicator, and leaves ResultCode
 * and Valid for the opener.
 */
#include "frmSearchInterpret.h"

#include "ResultQueries.h"
#include "frmResultEntry.h"
#include "storedtext.h"

#include <editor/EditorQueries.h>
#include <lookup/clsRadiologist.h>
#include <lookup/frmSearch.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {
// The indicator value that makes cmdSelect_Click deliver the template into a result window.
const QString kRetrieve = QStringLiteral("frmRetrieve");
}

// The common search dialog's layout, taller for the preview pane.
common::PickListLayout frmSearchInterpret::layout() {
    common::PickListLayout l = lookup::SearchListLayout();
    l.height = 620;
    return l;
}

frmSearchInterpret::frmSearchInterpret()
    : PickList(QStringLiteral("frmSearchInterpret"), QStringLiteral("Coded Interpretation"), layout()) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

// ---- Layout ------------------------------------------------------------------------------

void frmSearchInterpret::buildBand(QHBoxLayout* row) {
    auto* titles = new QVBoxLayout;
    lblHospital = ui::make<QLabel>(this, QStringLiteral("lblHospital"));
    lblSTitle = ui::make<QLabel>(this, QStringLiteral("lblSTitle"), QStringLiteral("Coded Interpretation"));
    QFont f = lblSTitle->font();
    f.setBold(true);
    lblSTitle->setFont(f);
    titles->addWidget(lblHospital);
    titles->addWidget(lblSTitle);
    // Index 0 puts the hospital name and title ahead of whatever the base layout already placed in
    // the band.
    row->insertLayout(0, titles, 1);
}

void frmSearchInterpret::buildAfterSearch(QHBoxLayout* row) {
    txtSearch->setStyleSheet(QStringLiteral("color: blue;"));
    chkViewAll = ui::make<QCheckBox>(this, QStringLiteral("chkViewAll"), QStringLiteral("View All"));
    // It is created disabled; its toggled handler still reruns the search.
    chkViewAll->setEnabled(false);
    chkAutoSearch = ui::make<QCheckBox>(this, QStringLiteral("chkAutoSearch"), QStringLiteral("AutoSearch"));
    row->addWidget(chkViewAll);
    row->addWidget(chkAutoSearch);
}

void frmSearchInterpret::buildAboveList(QVBoxLayout* root) {
    // The radiologist filter row: kept for openers that show it, hidden here.
    auto* radio = new QHBoxLayout;
    Label9 = ui::make<QLabel>(this, QStringLiteral("Label9"), QStringLiteral("Radiologist :"));
    txtRadioID = ui::make<QLineEdit>(this, QStringLiteral("txtRadioID"));
    cmdRadio = ui::make<QPushButton>(this, QStringLiteral("cmdRadio"), QStringLiteral("..."));
    txtRadio = ui::make<QLineEdit>(this, QStringLiteral("txtRadio"));
    txtRadio->setReadOnly(true);
    radio->addWidget(Label9);
    radio->addWidget(txtRadioID);
    radio->addWidget(cmdRadio);
    radio->addWidget(txtRadio, 1);
    // The widgets are hidden but kept; rows() still passes txtRadioID's text as a filter, so a
    // value from setRadioID filters the list though the row is not visible.
    for (QWidget* w : {static_cast<QWidget*>(Label9), static_cast<QWidget*>(txtRadioID),
                       static_cast<QWidget*>(cmdRadio), static_cast<QWidget*>(txtRadio)})
        w->hide();
    root->addLayout(radio);
}

void frmSearchInterpret::buildButtonRow(QHBoxLayout* row) {
    row->addWidget(new QLabel(QStringLiteral("Total Records:"), this));
    lblCount = ui::make<QLabel>(this, QStringLiteral("lblTotal"), QStringLiteral("0"));
    row->addWidget(lblCount);
    auto* tip = ui::make<QLabel>(this, QStringLiteral("lblHelp"),
                                 QStringLiteral("Help Tip: type a part of the name, Enter searches; "
                                                "Down goes to the list, Enter there selects."));
    tip->setWordWrap(true);
    row->addWidget(tip, 1);
    lblExamID = ui::make<QLabel>(this, QStringLiteral("lblExamID"));
    lblGender = ui::make<QLabel>(this, QStringLiteral("lblGender"));
    lblIndicator = ui::make<QLabel>(this, QStringLiteral("lblIndicator"));
    // These hidden labels only hold opener inputs: exam ID and gender are filters in rows(), and
    // the indicator is tested on select.
    for (QLabel* l : {lblExamID, lblGender, lblIndicator}) l->hide();

    // The preview pane goes between the list and the buttons once the
    // layout is complete (Form_Load).
    previewFrame_ = ui::make<QGroupBox>(this, QStringLiteral("fraPreview"), QStringLiteral("Interpretation Preview"));
    auto* pl = new QVBoxLayout(previewFrame_);
    lblPrevInter = ui::make<richtext::RichTextBox>(previewFrame_, QStringLiteral("lblPrevInter"));
    lblPrevInter->setLocked(true);
    lblPrevInter->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    pl->addWidget(lblPrevInter);

    // autoSearch_ backs searchesAsTyped, so this box decides whether editing the search text runs
    // searchTyped.
    on(chkAutoSearch, &QCheckBox::toggled, [this] { autoSearch_ = chkAutoSearch->isChecked(); });
    on(chkViewAll, &QCheckBox::toggled, [this] { ExecuteSearch(); });
    onClick(cmdRadio, [this] { cmdRadio_Click(); });
    // rowChanged ignores the moves made while binding_ is set during Search.
    on(&list(), &grid::FlexGrid::RowColChange, [this] { rowChanged(); });
    // The filter sets typed_ on editing keys and selects all text on focus.
    txtSearch->installEventFilter(this);
    on(txtSearch, &QLineEdit::textChanged, [this] {
        // Only a change that follows a typed key counts as the user's search
        // text; the search itself runs as the pick list runs it (searchTyped).
        if (!typed_) return;
        typed_ = false;
        // A setText from code, such as rowChanged's, arrives with typed_ false, so criteria_ keeps
        // the last typed text.
        criteria_ = txtSearch->text();
    });
}

void frmSearchInterpret::Form_Load() {
    QVBoxLayout* root = rootLayout();
    // count() - 1 inserts the pane before the root layout's last item, between the list and the
    // buttons; stretch 1 lets it share spare height.
    root->insertWidget(root->count() - 1, previewFrame_, 1);
    lblHospital->setText(session().HospitalInfo.Company);
    // Read once here because toggled fires only on later changes.
    autoSearch_ = chkAutoSearch->isChecked();
}

// ---- Inputs ------------------------------------------------------------------------------

void frmSearchInterpret::setTarget(frmResultEntry* window) { target_ = window; }
void frmSearchInterpret::setSearchCaption(const QString& caption) { lblTitle->setText(caption); }
void frmSearchInterpret::setExamID(const QString& exam) { lblExamID->setText(exam); }
void frmSearchInterpret::setGender(const QString& sex) { lblGender->setText(sex); }
void frmSearchInterpret::setRadioID(const QString& doctor) { txtRadioID->setText(doctor); }
void frmSearchInterpret::setIndicator(const QString& indicator) { lblIndicator->setText(indicator); }

void frmSearchInterpret::Show() {
    // Outputs are reset before each show, so a dialog closed without a pick leaves Valid false and
    // ResultCode empty.
    Valid = false;
    ResultCode.clear();
    ui::host().showModal(this);
}

frmResultEntry* frmSearchInterpret::target() const {
    // target_ is a QPointer, so a closed target window reads as null and the last entry of
    // openWindows is used; the result is null when none is open.
    if (target_) return target_;
    const QList<frmResultEntry*> open = frmResultEntry::openWindows();
    return open.isEmpty() ? nullptr : open.last();
}

QString frmSearchInterpret::revenueID() const {
    // The templates of the section whose result receives them.
    const frmResultEntry* w = target();
    // Falls back to the session's current revenue ID when there is no window or its propRevenueID
    // is empty.
    return w && !w->propRevenueID.isEmpty() ? w->propRevenueID : session().CurrentRevenueID;
}

// ---- Activation and search ---------------------------------------------------------------------

void frmSearchInterpret::showEvent(QShowEvent* e) {
    PickList::showEvent(e);
    action([this] { Form_Activate(); });
}

bool frmSearchInterpret::event(QEvent* e) {
    // Coming back to the dialog (a message box or child window closed) searches again.
    if (e->type() == QEvent::WindowActivate && isVisible()) action([this] { Form_Activate(); });
    return PickList::event(e);
}

void frmSearchInterpret::Form_Activate() {
    ExecuteSearch();
    txtSearch->setFocus();
}

void frmSearchInterpret::ExecuteSearch() {
    // binding_ is set around Search so the row moves it causes neither copy row text into the box
    // nor preview each row; LoadPreview runs once afterwards for the final row.
    binding_ = true;
    Search();
    binding_ = false;
    LoadPreview();
}

frmSearchInterpret::Rows frmSearchInterpret::rows() {
    return editor::InterpretationSearch(revenueID(), SearchText(), lblExamID->text(), txtRadioID->text(),
                                        lblGender->text());
}

void frmSearchInterpret::formatList() {
    grid::FlexGrid& g = list();
    // At least three columns, so the header texts at columns 1 and 2 and all three widths can be
    // set.
    if (g.Cols() < 3) g.setCols(3);
    g.setTextMatrix(0, 1, QStringLiteral("Description"));
    g.setTextMatrix(0, 2, QStringLiteral("Code"));
    for (int c = 1; c < g.Cols(); ++c) g.setCellFontBold(0, c, true);
    // Row 1 is the first data row when any exist, and column 1 is Description.
    if (g.Rows() > 1) g.setRow(1);
    g.setCol(1);
    const int widths[] = {200, 4500, 1000};
    for (int c = 0; c < 3; ++c) g.setColWidth(c, widths[c]);
}

void frmSearchInterpret::listChanged(int rows) { lblCount->setText(QString::number(rows)); }

void frmSearchInterpret::rowChanged() {
    if (binding_ || !onDataRow()) return;
    // The row's text goes into the box without counting as typed.
    txtSearch->setText(list().TextMatrix(list().Row(), 1));
    LoadPreview();
}

void frmSearchInterpret::LoadPreview() {
    if (!onDataRow()) {
        lblPrevInter->setText(QString());
        return;
    }
    // Column 2 holds the code; the template is looked up in the same section as the list.
    const auto r = TemplateText(list().TextMatrix(list().Row(), 2).trimmed(), revenueID());
    const QString text = r.isEmpty() ? QString() : platform::Unbackticked(r.text("Interpretation"));
    // Text that starts with an RTF header after leading whitespace is loaded as RTF; anything
    // else, including an empty result, as plain text.
    if (text.trimmed().startsWith(QLatin1String("{\\rtf"))) lblPrevInter->setTextRTF(text);
    else lblPrevInter->setText(text);
}

// ---- Keys ----------------------------------------------------------------------------------------

bool frmSearchInterpret::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtSearch) {
        if (e->type() == QEvent::KeyPress) {
            // Keys that edit the text (not Down or Enter, nor a bare caret move).
            const auto* k = static_cast<QKeyEvent*>(e);
            const int key = k->key();
            // Typing "a" or pressing Backspace sets typed_; Left has empty text and sets nothing;
            // Down and Enter are excluded because they move to the list or search rather than
            // edit.
            if (key != Qt::Key_Down && key != Qt::Key_Return && key != Qt::Key_Enter &&
                (!k->text().isEmpty() || key == Qt::Key_Backspace || key == Qt::Key_Delete))
                typed_ = true;
        } else if (e->type() == QEvent::FocusIn) {
            // Queued so selectAll runs after the focus event has been handled, and the click that
            // gave focus does not undo the selection.
            QMetaObject::invokeMethod(txtSearch, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    return PickList::eventFilter(watched, e);
}

void frmSearchInterpret::searchPressed() {
    const grid::FlexGrid& g = list();
    // Enter searches when the box differs from the current row's description; when they match it
    // selects, but only from row 2 on. For example, text equal to row 1's description with row 1
    // current does nothing.
    if (txtSearch->text() != g.TextMatrix(g.Row(), 1)) ExecuteSearch();
    else if (g.Row() > 1) cmdSelect_Click();
}

void frmSearchInterpret::searchDown() {
    grid::FlexGrid& g = list();
    // Goes to the first visible row, never above the fixed rows; focus moves to the list even when
    // it is empty.
    if (dataRows() > 0) g.setRow(std::max(g.TopRow(), g.FixedRows()));
    g.setFocus();
}

void frmSearchInterpret::pick(int) {
    // The row argument is ignored; selection acts on the current row, and only while Select is
    // enabled.
    if (cmdSelect->isEnabled()) cmdSelect_Click();
}

void frmSearchInterpret::closeList() {
    // Closing through the list marks the result invalid.
    Valid = false;
    reject();
    unloadForm();
}

// ---- Select --------------------------------------------------------------------------------------

void frmSearchInterpret::cmdSelect_Click() {
    if (!onDataRow()) {
        ui::MsgBox(QStringLiteral("No selected data"));
        return;
    }
    // The code is the template's key as stored: text, leading zeros kept.
    const QString code = list().TextMatrix(list().Row(), 2).trimmed();
    const auto r = TemplateText(code, revenueID());
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."), ui::vbExclamation);
        return;
    }
    // Only the retrieve indicator delivers; with any other indicator the dialog just returns the
    // code.
    if (lblIndicator->text() == kRetrieve) {
        frmResultEntry* w = target();
        if (!w) {
            ui::MsgBox(QStringLiteral("No result window is open to receive the interpretation."), ui::vbExclamation);
            return;
        }
        // If the window does not accept the insert, the dialog stays open and the outputs keep
        // their reset values.
        if (!w->InsertInterpretation(code, platform::Unbackticked(r.text("Interpretation")))) return;
    }
    // Cleared so that a later opener must set the indicator again to get delivery.
    lblIndicator->clear();
    ResultCode = code;
    Valid = true;
    accept();
    unloadForm();
}

// ---- Radiologist filter ----------------------------------------------------------------------------

void frmSearchInterpret::cmdRadio_Click() {
    lookup::clsRadiologist r;
    // A failed validation leaves both boxes unchanged; on success the ID is replaced by the
    // validated DoctorID and the full name is shown.
    if (!r.Validate(txtRadioID->text())) return;
    txtRadioID->setText(r.DoctorID);
    txtRadio->setText(r.FirstName + QLatin1Char(' ') + r.LastName);
}

} // namespace results
