/*
 * Keeps the given connection only while it is open; a closed one leaves none.
 */
#include "clsListDrugs.h"

#include <db/connection.h>

namespace suite {

bool clsListDrugs::InitConnection(db::Connection& connection) {
    connection_ = connection.isOpen() ? &connection : nullptr;
    return connection_ != nullptr;
}

} // namespace suite
