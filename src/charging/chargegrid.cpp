/*
 * ChargeGrid lays three overlay editors (line editor, type combo, square button) over a FlexGrid
 * and turns the grid's cell events into its own signals. Each keypress in the line editor goes
 * through ChargeLineEdit::keyPressEvent to entryKey and filterKey, so Return, Escape and the
 * column's key filter act before any text changes. Each accepted text change is checked by
 * entryFits and written straight into the cell recorded in entryRow_/entryCol_. The writing_ flag
 * keeps programmatic setText calls from running that write-back again. The silent_ counter keeps
 * code moves made through setCell from raising cellEntered or cellLeft.
 */
#include "chargegrid.h"

#include "ChargeLines.h"

#include <platform/kit.h>
#include <platform/controls.h>
#include <platform/grid/celleditor.h>
#include <platform/convert.h>
#include <platform/twips.h>
#include <platform/uihost.h>

#include <QKeyEvent>
#include <QRegularExpression>

#include <cmath>

namespace charging {

// Returns 0 to drop the key. For example, with SignedNumber 'a' gives 0 and '-' is kept, while
// UnsignedNumber drops '-'. UpperCase keeps the original code when the upper-case form is longer
// than one character.
int filterKey(int kind, int keyAscii) {
    if (keyAscii <= 32) return keyAscii;
    const QChar ch = platform::AnsiChar(keyAscii);
    switch (kind) {
    case UpperCase: {
        const QString up = QString(ch).toUpper();
        return up.size() == 1 ? platform::AnsiCode(up.at(0)) : keyAscii;
    }
    case SignedNumber: return QStringLiteral("1234567890.+-").contains(ch) ? keyAscii : 0;
    case UnsignedNumber: return QStringLiteral("1234567890.+").contains(ch) ? keyAscii : 0;
    default: return keyAscii;
    }
}

// The line editor: keys go to the framework first; arrow and page keys move
// the caret only and never reach the grid underneath.
class ChargeLineEdit : public grid::CellTextBox {
public:
    // The editor starts hidden and frameless; only showEntry places and shows it over a cell.
    ChargeLineEdit(ChargeGrid* owner, QWidget* parent) : CellTextBox(parent), owner_(owner) {
        setObjectName(QStringLiteral("txtEntry"));
        setFrame(false);
        hide();
    }

protected:
    // Escape belongs to the editor while it is open: a window-wide Escape
    // (Exit's "abandon the entry?") must not take it first.
    bool event(QEvent* e) override {
        // Accepting the ShortcutOverride makes Escape arrive here as an ordinary keypress, so
        // keyPressEvent can route it to entryKey.
        if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            e->accept();
            return true;
        }
        return CellTextBox::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override {
        // A code of 0 means the key has no character (arrows, page keys). QLineEdit moves the
        // caret, and accepting the event keeps the grid from seeing the key.
        const int original = ui::vbKeyAscii(e);
        if (original == 0) {
            QLineEdit::keyPressEvent(e);
            e->accept(); // Up, Down, PageUp ... stay in the editor
            return;
        }
        int key = original;
        // entryKey may set the code to 0 (Return, Escape, a filtered key), leave it as it is, or
        // change it (upper case). A changed code is inserted as its own character instead of the
        // pressed one.
        owner_->entryKey(key);
        if (key == 0) return;
        if (key == original) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        if (key == ui::vbKeyBack) backspace();
        else insert(QString(platform::AnsiChar(key)));
    }

private:
    ChargeGrid* owner_;
};

ChargeGrid::ChargeGrid(FlexGrid* grid) : QObject(grid), grid_(grid) {
    entry_ = new ChargeLineEdit(this, grid);
    combo_ = new QComboBox(grid);
    combo_->setObjectName(QStringLiteral("cmbType"));
    combo_->hide();
    button_ = ui::make<QPushButton>(grid, QStringLiteral("cmdFilm"), QStringLiteral("..."));
    button_->hide();

    // Typing writes into the cell the editor stands on at once; a number the
    // database could not keep never gets there.
    connect(entry_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Changes made while writing_ is set, or while the editor is hidden, are ignored. The
        // recorded cell may lie outside the grid if rows or columns were removed.
        if (writing_ || !entry_->isVisible()) return;
        if (entryRow_ >= grid_->Rows() || entryCol_ >= grid_->Cols()) return;
        // A refused text is replaced by the cell's current text, which is the last accepted one,
        // so the key seems dropped. For example, with quantity 2, a price of 60000000 fits alone
        // but makes 120000000, so it is refused.
        if (!entryFits(t)) {
            writing_ = true;
            entry_->setText(grid_->TextMatrix(entryRow_, entryCol_));
            writing_ = false;
            return;
        }
        grid_->setTextMatrix(entryRow_, entryCol_, t);
        lineValueWritten();
    });
    // Return is consumed (k = 0) so the combo does nothing else with it; the window hears only
    // comboEnter.
    ui::onKeyPress(combo_, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            emit comboEnter();
        }
    });
    // While silent_ is above zero, setCell is moving the cursor, so no leave or enter work runs.
    connect(grid_, &FlexGrid::LeaveCell, this, [this] {
        if (silent_ == 0) leaveCell();
    });
    connect(grid_, &FlexGrid::EnterCell, this, [this] {
        if (silent_ == 0) enterCell();
    });
    // The editors were placed at the cell's position when shown, so after a scroll they would
    // stand over the wrong cell.
    connect(grid_, &FlexGrid::Scroll, this, [this] {
        if (editorShown()) hideEditors();
    });
    // The rule tables match the column count at construction. After the grid's columns change,
    // resetRules must be called again, or the new columns read as unlocked and unfiltered.
    resetRules();
}

ChargeGrid::~ChargeGrid() = default;

QLineEdit* ChargeGrid::entry() const { return entry_; }

void ChargeGrid::resetRules() {
    // Each table has at least one element. Index 0 is never used, because every accessor refuses
    // col < 1.
    const int n = std::max(grid_->Cols(), 1);
    locked_ = QVector<bool>(n, false);
    validated_ = QVector<bool>(n, false);
    filter_ = QVector<int>(n, AnyKey);
}

// Column 0 and out-of-range columns read as unlocked, not validated and AnyKey, and setters ignore
// them.
bool ChargeGrid::locked(int col) const { return col >= 1 && col < locked_.size() && locked_[col]; }
void ChargeGrid::setLocked(int col, bool on) {
    if (col >= 1 && col < locked_.size()) locked_[col] = on;
}
void ChargeGrid::setLocked(std::initializer_list<int> cols, bool on) {
    for (int c : cols) setLocked(c, on);
}
bool ChargeGrid::validated(int col) const { return col >= 1 && col < validated_.size() && validated_[col]; }
void ChargeGrid::setValidated(int col, bool on) {
    if (col >= 1 && col < validated_.size()) validated_[col] = on;
}
int ChargeGrid::keyFilter(int col) const { return col >= 1 && col < filter_.size() ? filter_[col] : AnyKey; }
void ChargeGrid::setKeyFilter(int col, int kind) {
    if (col >= 1 && col < filter_.size()) filter_[col] = kind;
}

// A column listed twice is kept once.
std::map<int, bool> ChargeGrid::saveLocks(std::initializer_list<int> cols) const {
    std::map<int, bool> out;
    for (int c : cols) out[c] = locked(c);
    return out;
}
void ChargeGrid::restoreLocks(const std::map<int, bool>& saved) {
    for (const auto& [c, on] : saved) setLocked(c, on);
}

void ChargeGrid::setAmountColumns(int priceCol, int quantityCol) {
    priceCol_ = priceCol;
    quantityCol_ = quantityCol;
}

bool ChargeGrid::fillEmptyQuantity() {
    const int row = grid_->Row();
    // Nothing is filled without a quantity column, on header row 0, or when the cell holds any
    // non-blank text.
    if (quantityCol_ < 0 || row < 1 || quantityCol_ >= grid_->Cols()) return false;
    if (!platform::Trim(grid_->TextMatrix(row, quantityCol_)).isEmpty()) return false;
    grid_->setTextMatrix(row, quantityCol_, QStringLiteral("1"));
    // writing_ stops the textChanged handler from writing the cell again. The editor is updated
    // only when it stands over this very cell.
    if (entry_->isVisible() && entryRow_ == row && entryCol_ == quantityCol_) {
        writing_ = true;
        entry_->setText(QStringLiteral("1"));
        writing_ = false;
        entry_->offerText();
    }
    emit lineValueChanged();
    return true;
}

void ChargeGrid::onLineValueChanged(QWidget* window, int codeCol, std::function<void()> computeLine) {
    // The connection's context is the window, so it ends when the window is destroyed. computeLine
    // is skipped when the current line has no code.
    connect(this, &ChargeGrid::lineValueChanged, window, [this, window, codeCol, computeLine = std::move(computeLine)] {
        ui::guardQuiet(ui::messageTitle(window), [&] {
            if (!platform::Trim(grid_->TextMatrix(grid_->Row(), codeCol)).isEmpty()) computeLine();
        });
    });
}

void ChargeGrid::lineValueWritten() {
    if (entryRow_ != grid_->Row() || (entryCol_ != priceCol_ && entryCol_ != quantityCol_)) return;
    // A text on its way to a number ("", ".") changes nothing yet; the
    // window's Enter checks what is left there.
    if (!platform::IsNumeric(platform::Trim(grid_->TextMatrix(entryRow_, entryCol_)))) return;
    emit lineValueChanged();
}

bool LineValueFits(double value, bool lineAmount) {
    // The limit is strict: 100,000,000 itself is refused, and negative values are compared by
    // magnitude. Each refusal shows the message again.
    if (std::abs(value) < kLineValueLimit) return true;
    ui::MsgBox(lineAmount ? QStringLiteral("The line's amount would be too large: it must be less than 100,000,000.")
                          : QStringLiteral("The number is too large: it must be less than 100,000,000."),
               ui::vbExclamation);
    return false;
}

bool ChargeGrid::entryFits(const QString& text) const {
    const int col = entryCol_;
    const bool amountCol = col == priceCol_ || col == quantityCol_;
    // A column that is neither price, quantity nor a number-filtered column accepts any text.
    if (!amountCol && keyFilter(col) != SignedNumber && keyFilter(col) != UnsignedNumber) return true;
    double value = 0, factor = 1;
    try {
        value = platform::Val(text);
        if (amountCol) {
            // An empty quantity is taken as one.
            const QString other = grid_->TextMatrix(entryRow_, col == priceCol_ ? quantityCol_ : priceCol_);
            // On the price column, a blank quantity leaves the factor at 1. On the quantity
            // column, the price cell's value is always read.
            if (!(col == priceCol_ && platform::Trim(other).isEmpty())) factor = platform::Val(other);
        }
    } catch (const platform::ConversionError&) {
        return true; // beyond any number: the window's own checks on Enter refuse it
    }
    // The value alone is checked first. Because of &&, at most one message is shown.
    if (!LineValueFits(value)) return false;
    return !amountCol || LineValueFits(value * factor, true);
}

void ChargeGrid::placeOver(QWidget* w, int widthTwips) {
    // Cell positions and sizes are in twips; px converts them to the pixels setGeometry needs.
    const int h = grid_->CellHeight();
    w->setGeometry(platform::px(grid_->CellLeft()), platform::px(grid_->CellTop()),
                   platform::px(std::max(0, widthTwips)), platform::px(h));
}

void ChargeGrid::revertEntry() {
    // changed is computed before the restore, so lineValueWritten runs only when restoring
    // actually alters the cell.
    const bool cellThere = entryRow_ >= 0 && entryRow_ < grid_->Rows() && entryCol_ < grid_->Cols();
    const bool changed = cellThere && grid_->TextMatrix(entryRow_, entryCol_) != startText_;
    if (cellThere) grid_->setTextMatrix(entryRow_, entryCol_, startText_);
    writing_ = true;
    entry_->setText(startText_);
    writing_ = false;
    entry_->offerText();
    if (changed) lineValueWritten();
}

void ChargeGrid::fillEntry(const QString& text) {
    // No writing_ guard here, so the textChanged handler checks the text and writes it into the
    // cell as well.
    entry_->setText(text);
    entry_->offerText();
}

void ChargeGrid::showEntry() {
    // The cell is recorded before fillEmptyQuantity, and startText_ is read after it. A blank
    // quantity therefore starts, and reverts, as "1".
    entryRow_ = grid_->Row();
    entryCol_ = grid_->Col();
    // An empty quantity starts at one; a quantity in the cell stays as it is.
    if (entryCol_ == quantityCol_) fillEmptyQuantity();
    writing_ = true;
    startText_ = grid_->TextMatrix(entryRow_, entryCol_);
    entry_->setText(startText_);
    writing_ = false;
    placeOver(entry_, grid_->CellWidth());
    entry_->show();
    entry_->raise();
    entry_->offerText();
    // Focus is given only if the editor really became visible, for example when the grid itself is
    // shown.
    if (entry_->isVisible()) entry_->setFocus(Qt::OtherFocusReason);
    // Emitted last because handlers may call skipCell, which moves the cursor and hides this
    // editor.
    emit entryFocused();
}

void ChargeGrid::showCombo(const QString& text) {
    placeOver(combo_, grid_->CellWidth());
    combo_->show();
    combo_->raise();
    combo_->setCurrentText(text);
    if (combo_->isVisible()) combo_->setFocus(Qt::OtherFocusReason);
}

void ChargeGrid::showButton() {
    // The width is the cell height, which makes the button square.
    placeOver(button_, grid_->CellHeight());
    button_->show();
    button_->raise();
    if (button_->isVisible()) button_->setFocus(Qt::OtherFocusReason);
}

void ChargeGrid::hideEditors() {
    const bool hadFocus = entry_->hasFocus() || combo_->hasFocus() || button_->hasFocus();
    entry_->hide();
    combo_->hide();
    button_->hide();
    // Focus returns to the grid only when one of the hidden editors held it, so focus elsewhere is
    // not taken.
    if (hadFocus && grid_->isVisible()) grid_->setFocus(Qt::OtherFocusReason);
}

bool ChargeGrid::editorShown() const { return entry_->isVisible() || combo_->isVisible() || button_->isVisible(); }

void ChargeGrid::setCell(int row, int col) {
    // Editors stay up when the target is the cell they already stand over.
    if (editorShown() && (row != grid_->Row() || col != grid_->Col())) hideEditors();
    ++silent_;
    try {
        grid_->setRow(row);
        grid_->setCol(col);
    } catch (...) {
        // The counter is restored on both paths, so a throwing move does not leave events
        // silenced.
        --silent_;
        throw;
    }
    --silent_;
}

// Example: Cols 6, columns 1 and 2 locked, current cell (3,5) with Rows 4. No unlocked column
// follows 5, so Rows becomes 5 and the cursor goes to (4,3).
void ChargeGrid::advance() {
    const int last = grid_->Cols() - 1;
    const int row = grid_->Row();
    for (int c = grid_->Col() + 1; c <= last; ++c) {
        if (!locked(c)) {
            setCell(row, c);
            return;
        }
    }
    int first = 0;
    for (int c = 1; c <= last; ++c) {
        if (!locked(c)) {
            first = c;
            break;
        }
    }
    if (row == grid_->Rows() - 1) grid_->setRows(grid_->Rows() + 1);
    setCell(row + 1, first);
}

void ChargeGrid::moveOn() {
    // The editors are hidden and cellLeft raised before beforeAdvance, so the window's lock
    // changes are in place when advance reads the locks.
    leaveCell();
    emit beforeAdvance();
    advance();
    emit afterAdvance();
    enterCell();
}

void ChargeGrid::skipCell() {
    // A chain of skips longer than a line and a half found nothing to edit:
    // stop rather than append lines for ever.
    if (skipDepth_ > grid_->Cols() * 2) return;
    ++skipDepth_;
    try {
        moveOn();
    } catch (...) {
        --skipDepth_;
        throw;
    }
    --skipDepth_;
}

void ChargeGrid::enterCell() { emit cellEntered(); }

void ChargeGrid::showPriceInCents() {
    // This acts only when the editor stands over the current cell and that cell is in the price
    // column.
    if (entryCol_ != priceCol_ || entryRow_ != grid_->Row() || entryCol_ != grid_->Col()) return;
    // Plain digits with at most one decimal point: nothing to misread.
    static const QRegularExpression plain(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString text = platform::Trim(entry_->text());
    if (!plain.match(text).hasMatch()) return;
    const QString cents = Cents(NumericMoney(text));
    // setText is not guarded, so the cents text also passes entryFits and goes into the cell.
    if (cents != entry_->text()) entry_->setText(cents);
}

void ChargeGrid::focusLines() {
    grid_->setFocus();
    enterCell();
}

void ChargeGrid::leaveCell() {
    hideEditors();
    emit cellLeft();
}

void ChargeGrid::entryKey(int& keyAscii) {
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        showPriceInCents();
        emit entryEnter();
        return;
    }
    if (keyAscii == ui::vbKeyEscape) {
        keyAscii = 0;
        // The editors are hidden (cellLeft) before entryEscape. The cell keeps the typed text
        // because it was written as typed.
        leaveCell();
        emit entryEscape();
        return;
    }
    // The filter is that of the grid's current column.
    keyAscii = filterKey(keyFilter(grid_->Col()), keyAscii);
}

} // namespace charging
