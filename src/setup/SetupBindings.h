#pragma once
// Which control of the set-up window shows which column of the set-up row,
// and how a column's text turns into a box's state and back. The kinds of
// the columns come from the row's one definition (server/procedures/setuprow.h).
#include <QDateTime>
#include <QString>
#include <vector>

class QLineEdit;

namespace setup {

// Where a check box of the row sits in the window.
enum class Page { General, Agent, MarkUp, Verbena, ERRate, Evaluate, Requests, Result };

struct FlagBox {
    const char* column; // the column it shows
    const char* box; // the check box's name
    const char* caption;
    Page page;
};
// The row's check boxes in the order the window fills them: a box given a
// new state runs its change rule, so this order decides which of two
// excluding boxes stays ticked.
const std::vector<FlagBox>& flagBoxes();
const FlagBox* flagBox(const char* boxName);

// The mark-up rate and operator boxes, shown as the column's text.
struct TextBox {
    const char* column;
    const char* box;
};
const std::vector<TextBox>& textBoxes();

// A flag column's text as a box state, by the column's kind: a text-read flag
// is on for "1"; a number-read flag for a value that is the number 1 (a value
// that is not a number reads as off); a Boolean for a true value.
bool flagOn(const char* column, const QString& value);
// "True" in any case, or a number other than 0.
bool readsTrue(const QString& value);
// A whole-number column: 0 when empty or not a number.
int wholeNumber(const QString& value);
// A time column as a date and time: a full date-and-time text, or a time of
// day alone (taken on today's date); invalid when it is neither.
QDateTime timeValue(const QString& value);
// How the window writes a time picker's value: "mm/dd/yyyy hh:mm:ss AM/PM",
// whatever the workstation's regional settings.
QString timeText(const QDateTime& value);

// The key filter of a box: keys whose upper-case character is not among
// `allowed` (nor Backspace) are discarded.
void filterKeys(QLineEdit* box, const QString& allowed);

} // namespace setup
