#include "LogInStatements.h"

#include <charging/ChargeSave.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <db/preparedahead.h>
#include <results/ResultQueries.h>

namespace shell {

QStringList LogInStatements(const db::Dialect& d) {
    QStringList out{db::PreparedAhead::keyBlockStatement(d, true), db::PreparedAhead::keyBlockStatement(d, false),
                    common::userSectionsSql(false), common::ReadSectionsSql(common::kSectionsReadAtOnce),
                    // Saves of up to two blocks of lines (a ten-line save among them).
                    charging::MarksSql(charging::kMarksReadAtOnce), charging::MarksSql(2 * charging::kMarksReadAtOnce),
                    charging::SectionsAndDoctorSql()};
    return out << results::ResultStatements(d);
}

void PrepareLogInStatements(db::Connection& c) {
    // One of them planned too: the result window's opening of the current
    // section. Its tables are the requests' and the results' that the saves
    // write too, and a new server session that has planned it opens the
    // first result and writes the first save's rows about as fast as later
    // ones; planning every statement of the list took the server several
    // times as long and made the first saves no faster (docs/performance.md).
    db::PreparedAhead::prepareOn(c, {LogInStatements},
                                 {[](const db::Dialect& d) { return QStringList{results::ResultOpeningSql(d)}; }});
}

} // namespace shell
