/*
 * Keeps the session's connection only when it is open; otherwise it clears it and answers false.
 */
#include "clsPatientSearch.h"

#include <db/connection.h>

namespace suite {

bool clsPatientSearch::InitConnection(db::Connection& connection, const QString&) {
    connection_ = connection.isOpen() ? &connection : nullptr;
    return connection_ != nullptr;
}

} // namespace suite
