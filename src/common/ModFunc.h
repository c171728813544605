#pragma once
// Procedures of the common module that frame the program's life.
#include <QString>

namespace common {

// Name of the client-update script in the program folder.
inline constexpr const char* kClientUpdateFile = "tmpRISUpdate.Bat";

// When the hospital information announces a client update (isRISUpdateAvail
// exactly "1"), writes the update script from tblBatchLineCodes in line
// order and starts it with /bin/sh without waiting. Never reports a failure.
// The script's lines are trusted administrator data: whoever may write
// tblBatchLineCodes can run commands on every workstation.
void RunClientUpdate();

// Writes the update script's text (for RunClientUpdate and tests); false when
// no update is announced. Throws db::Error on a failed query.
bool BuildClientUpdate(QString* script);

} // namespace common
