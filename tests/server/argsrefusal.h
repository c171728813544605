#pragma once
// The refusal a procedure's argument reader gives a list one value longer
// than `list`; empty when it reads it.
#include <db/error.h>

#include <QString>
#include <QStringList>

namespace argstest {

template <typename Args> QString refusalOf(QStringList list) {
    list << "extra";
    try {
        Args::fromArgs(list);
    } catch (const db::Error& e) {
        return e.description();
    }
    return {};
}

} // namespace argstest
