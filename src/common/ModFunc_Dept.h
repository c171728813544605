#pragma once
// The user's revenue-section table and the look-ups that turn a revenue code
// into a section number and a slot of that table.
#include <db/recordset.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;

namespace common {

// Rewrites session().RevenueSections (slots 1 to 20) from the sections of the
// logged-in user's department; with none, slot 1 is the first section of the
// whole revenue table with " - [Default Department]" appended to its name.
// Reports nothing: a database error leaves the slots filled so far.
void LoadRevenueSections(bool ActiveOnly);

// The logged-in user's sections, in slot order (throws db::Error).
db::Recordset ReadUserSections(bool ActiveOnly);
// LoadRevenueSections from sections already read.
void FillRevenueSections(const db::Recordset& userSections);
// GetRevenueIndex among sections already read: the 1-based position of the
// (last) section with that Gtype, `noMatch` when none has it.
int RevenueIndexIn(const db::Recordset& userSections, const QString& Gtype, int noMatch);

// Section number (Gtype) of a revenue code; 0 when there is none.
int GetRevenuetype(const QString& RevenueID, bool ActiveOnly);

// Section number of the section a supply or medicine revenue belongs to
// (tbCoRevenueCode.DepartmentCode); 0 when there is none.
int GetSupplyMedsRevType(const QString& RevenueID);
// The same for several codes in one statement, by code; a code without an
// active row of tbCoRevenueCode is missing (GetSupplyMedsRevType says so).
// What was found is kept for the logged-in user's session (a later save of
// the same codes reads nothing) and dropped when another session begins.
// Throws db::Error.
QHash<QString, int> SupplyMedsRevTypes(const QStringList& RevenueIDs);

// 1-based position of the section with that Gtype among the user's sections,
// in the order LoadRevenueSections fills the slots; 1 when none matches.
int GetRevenueIndex(const QString& Gtype, bool ActiveOnly);

// The department option a window's section selector pre-selects for Gtype:
// its position among the user's active sections, 0 when it is not among them.
// Selectors pre-select nothing then, so that merely opening a window never
// switches the session to the user's first section.
int DepartmentOptionOf(const QString& Gtype);

// A window's row of section options, where the set-up unifies the sections:
// reloads the user's active sections and shows option(1), option(2), … up to
// option(last), one a section until the first empty slot, captioned and
// tagged (ui::Tag) with its revenue code, its name as tool tip. Returns the
// option to pre-select for the current section (DepartmentOptionOf), 0 when
// that section has no option shown.
int ShowDepartmentOptions(int last, const std::function<QAbstractButton*(int)>& option);

// The same row limited to the sections the logged-in user holds a right to
// (the section codes of his rights row, UserSectionID; a user whose row
// names no section keeps every section). Returns the option of the current
// section, the first option when that section is not the user's, 0 when no
// option is shown.
int ShowUserSectionOptions(int last, const std::function<QAbstractButton*(int)>& option);

// The section codes a rights row's RadioSectionID names ("|XR|CT|"), trimmed
// and in upper case; empty when it names none (the user keeps every section).
QStringList SectionRights(const QString& userSectionID);
// The slot of RevenueSections a log-in makes current: the first slot whose
// section those rights name; slot 1 when they name none, or none of the
// slots (today's start for a user of every section).
int UserStartSlot(const QString& userSectionID);

// The user's sections, in slot order (shared by LoadRevenueSections and
// GetRevenueIndex so that both see the same rows in the same order).
QString userSectionsSql(bool ActiveOnly);

} // namespace common
