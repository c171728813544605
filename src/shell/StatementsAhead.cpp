/*
 * Hands the charge saves' statement list to the connection's preparation ahead of use.
 */
#include "StatementsAhead.h"

#include <charging/SaveStatements.h>
#include <db/statementsahead.h>

namespace shell {

void PrepareSavesAhead(db::Connection& c) { db::StatementsAhead::prepareOn(c, {charging::SaveStatements}); }

} // namespace shell
