#pragma once
// ChargeGrid: the editing framework every charging window lays over its
// FlexGrid of charge lines (out-patient, in-patient, assessment and
// receivable windows). The grid itself is never typed into; three overlay
// editors stand over the current cell instead:
//   - entry():  the line editor "txtEntry", a text box whose every change is
//               written at once into the cell it was shown over;
//   - combo():  the line-type combo "cmbType";
//   - button(): a square cell button (the film button "cmdFilm").
// Per-column rules, indexed 1 .. Cols - 1 and re-created by resetRules():
//   - locked:    the cell shows no editor and the cursor does not stop there;
//   - validated: Enter asks the window to validate the text as a code;
//   - keyFilter: the characters the line editor accepts (KeyFilter).
//
// Events. The window connects to this object's signals, never to the grid's
// cell events directly:
//   - cellEntered / cellLeft: a move of the current cell made by the user
//     (click, arrow key) or by moveOn(). Moves made in code through
//     setCell() raise nothing.
//   - entryFocused: the line editor was shown over a cell (the window's
//     "got focus" rules: default a cell, or skipCell()).
//   - entryEnter / entryEscape: Enter or Escape in the line editor. Escape
//     has already hidden the editors; the cell keeps what was typed.
//   - lineValueChanged: the line editor put a number into the current
//     line's price or quantity (typed, put back, or the "1" of an empty
//     quantity): the window computes the line's amount again, price x
//     quantity.
//   - comboEnter: Enter in the line-type combo.
//
// Threading: GUI thread only, like the grid.
#include <platform/grid/flexgrid.h>

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <map>

namespace charging {

enum KeyFilter : int {
    AnyKey = 0, // no filter
    UpperCase = 1, // every key accepted, letters turned to upper case
    SignedNumber = 2, // only "1234567890.+-"
    UnsignedNumber = 3, // only "1234567890.+"
};

// The character code the filter of `kind` makes of a typed key: the key
// itself, its upper-case form, or 0 (discarded). Control keys, Backspace and
// the space (codes up to 32) are never filtered.
int filterKey(int kind, int keyAscii);

// Quantities, prices and line amounts stay below this: the database keeps
// them as NUMERIC(12,4), eight digits before the point.
inline constexpr double kLineValueLimit = 100000000.0;
// Whether a typed quantity or amount, or the line amount it makes, is one
// the database keeps; when not, the user is told so and it is false.
bool LineValueFits(double value, bool lineAmount = false);

class ChargeLineEdit;

class ChargeGrid : public QObject {
    Q_OBJECT
public:
    explicit ChargeGrid(FlexGrid* grid);
    ~ChargeGrid() override;

    FlexGrid* grid() const { return grid_; }
    QLineEdit* entry() const;
    QComboBox* combo() const { return combo_; }
    QPushButton* button() const { return button_; }

    // ---- Column rules ------------------------------------------------------
    // Re-creates the three tables for columns 1 .. grid()->Cols() - 1: all
    // unlocked, not validated, no key filter.
    void resetRules();
    bool locked(int col) const;
    void setLocked(int col, bool on);
    void setLocked(std::initializer_list<int> cols, bool on);
    bool validated(int col) const;
    void setValidated(int col, bool on);
    int keyFilter(int col) const;
    void setKeyFilter(int col, int kind);
    // The locks of some columns, to put back after a move.
    std::map<int, bool> saveLocks(std::initializer_list<int> cols) const;
    void restoreLocks(const std::map<int, bool>& saved);
    // The line's price and quantity columns. A number typed into them or into
    // a column with a number key filter is refused as it is typed (the key
    // is dropped, LineValueFits says why) when it, or the line amount price
    // times quantity it makes, is beyond what the database keeps.
    void setAmountColumns(int priceCol, int quantityCol);
    // The quantity of the current line when its cell is empty: "1" is
    // written into it (and into the line editor standing over it). A
    // quantity already in the cell stays, whoever typed it. True when filled.
    // The line editor does this itself on entering the quantity cell.
    bool fillEmptyQuantity();
    // The window's computation of the current line's amount (price x
    // quantity, its mark-ups, the totals), run on lineValueChanged for a
    // line with a code in `codeCol`. Guarded in `window`'s name, without the
    // busy pointer: it runs as keys are typed.
    void onLineValueChanged(QWidget* window, int codeCol, std::function<void()> computeLine);

    // ---- Overlay editors ---------------------------------------------------
    // Copies the current cell's text into the line editor, places it over
    // the cell (a negative cell width gives 0), shows it and gives it the
    // focus; then raises entryFocused.
    void showEntry();
    // Places the combo over the current cell (cell width), shows it with
    // `text` chosen and gives it the focus.
    void showCombo(const QString& text);
    // Places the square button over the current cell (as wide as the cell is
    // high), shows it and gives it the focus.
    void showButton();
    // Hides the three editors (the grid's leave-cell work).
    void hideEditors();
    bool editorShown() const;
    // The cell's text when the line editor was last shown over it; putting it
    // back into the cell and the editor undoes a refused entry.
    QString entryStartText() const { return startText_; }
    void revertEntry();
    // A text the window fills in for the user (a default department or
    // quantity): into the shown line editor, and so into the cell, selected,
    // so that what the user types replaces it.
    void fillEntry(const QString& text);

    // ---- Moves ---------------------------------------------------------------
    // Makes (row, col) current without raising any event. An editor left
    // standing over another cell is hidden.
    void setCell(int row, int col);
    // Carries the cursor to the next unlocked cell, silently: the first
    // unlocked column after the current one on the same line; else the first
    // unlocked column of the next line (column 0 when none is unlocked),
    // appending an empty line when the current line is the last.
    void advance();
    // Moving on: hides the editors, raises beforeAdvance (the window adjusts
    // its per-line locks), advances, raises afterAdvance, then enters the
    // new cell (cellEntered).
    void moveOn();
    // Used by the window's "got focus" rules: this cell is not to be edited
    // now; move on to the next one. Safe to call from inside entryFocused.
    void skipCell();
    // Raises cellEntered for the current cell (the window calls it after
    // activation, a click, or its own steps).
    void enterCell();
    void leaveCell();
    // The lines are typed next (after a look-up outside the grid): the grid
    // takes the focus and its current cell is entered, so that the window's
    // enter-cell steps open the line editor on it.
    void focusLines();

signals:
    void cellEntered();
    void cellLeft();
    void beforeAdvance();
    void afterAdvance();
    void entryFocused();
    void entryEnter();
    void entryEscape();
    void lineValueChanged();
    void comboEnter();

private:
    friend class ChargeLineEdit;
    void entryKey(int& keyAscii);
    // A number typed as the line's price is shown, and kept, in cents as
    // every priced line shows it ("500" becomes "500.00") before Enter is
    // handled; anything else is left for the window's checks.
    void showPriceInCents();
    // Whether the editor's new text may go into its cell (LineValueFits).
    bool entryFits(const QString& text) const;
    // Raises lineValueChanged when the line editor's cell is the current
    // line's price or quantity and holds a number.
    void lineValueWritten();
    void placeOver(QWidget* w, int widthTwips);

    FlexGrid* grid_;
    ChargeLineEdit* entry_;
    QComboBox* combo_;
    QPushButton* button_;
    QVector<bool> locked_, validated_;
    QVector<int> filter_;
    int silent_ = 0; // > 0 while code moves the cursor
    int skipDepth_ = 0; // guards a skip chain that finds no editable cell
    bool writing_ = false; // showEntry is filling the editor
    QString startText_;
    int entryRow_ = -1, entryCol_ = -1; // the cell the line editor writes into
    int priceCol_ = -1, quantityCol_ = -1;
};

} // namespace charging
