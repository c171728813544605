#pragma once
// A server procedure call as the look-ups build it: the procedure and its
// positional text arguments. Arguments are bound, never pasted into SQL, so
// an apostrophe or a wildcard in the user's text is just text. A template
// carries place-holders ("##", "@A", "@B", "#1" ...) in its arguments.
#include <db/recordset.h>
#include <platform/backtick.h>

#include <QString>
#include <QStringList>

namespace lookup {

struct Statement {
    QString procedure; // as written: "vizivedur..spRadio_SearchRadiologists"
    QStringList args;

    Statement() = default;
    Statement(QString proc, QStringList arguments) : procedure(std::move(proc)), args(std::move(arguments)) {}

    bool isEmpty() const { return procedure.isEmpty(); }
    // Every occurrence of `placeholder` in every argument replaced by `value`.
    Statement replaced(const QString& placeholder, const QString& value) const;
    // The call as text: procedure 'arg1','arg2' (for display and logs).
    QString text() const;
    // Runs the call on the session connection; throws db::Error.
    db::Recordset run() const;

    bool operator==(const Statement& o) const { return procedure == o.procedure && args == o.args; }
};

// ' -> ` : the system's convention for text typed into a search.
using platform::Backticked;

} // namespace lookup
