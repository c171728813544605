#pragma once
// The look-up protocol shared by the doctor, revenue-code and facade
// look-ups: an exact statement first; when it does not give exactly one row,
// a count of the partial matches and, when there are any, the common search
// dialog over a list statement in which "##" stands for the typed text; the
// picked row's code is looked up again exactly. With no partial match the
// user is told "Item does not exists.".
#include "Statement.h"

#include <db/recordset.h>

#include <functional>
#include <optional>

namespace lookup {

struct LookupSpec {
    QString caption; // the search dialog's caption
    Statement exact; // built from the criteria
    Statement count; // one row with RecCount
    Statement list; // template with "##"
    std::function<Statement(const QString& picked)> requery; // built from the dialog's ResultCode
};

// Runs the protocol for the criteria as typed. Returns the found record (the
// cursor on it) or nothing: no match (after the message), a cancelled
// dialog, a re-query that finds no row, or a database error (its description
// shown). The caller copies the fields only from a returned record, so a
// failed look-up leaves its properties unchanged.
std::optional<db::Recordset> FindOne(const LookupSpec& plan, const QString& criteria);

// The message of a look-up that found nothing.
inline constexpr const char* kItemNotFound = "Item does not exists.";

// Shows a database error's description as the look-ups report it.
void ShowDbError(const QString& description);

} // namespace lookup
