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

void PrepareLogInStatements(db::Connection& c) { db::PreparedAhead::prepareOn(c, {LogInStatements}); }

} // namespace shell
