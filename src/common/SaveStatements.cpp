/*
 * Gathers the statements every save runs, so that the connection can prepare them ahead at log-in.
 */
#include "SaveStatements.h"
#include "ModFunc_Dept.h"

#include <db/statementsahead.h>

namespace common {

QStringList SaveStatements(const db::Dialect& d) {
    return {db::StatementsAhead::keyBlockStatement(d, true), db::StatementsAhead::keyBlockStatement(d, false),
            userSectionsSql(false), ReadSectionsSql(kSectionsReadAtOnce)};
}

} // namespace common
