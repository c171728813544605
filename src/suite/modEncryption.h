#pragma once
// The system's reversible password scrambler. Stored passwords are the
// encoding of the typed password (blanks around it removed) with the site's
// scrambler key and start value, both deployment constants shared with the
// stored data (site configuration [security] ScramblerKey / ScramblerStart;
// defaults in README.md). The login dialog of the user library and the
// verification dialogs use the same scrambling.
#include <QString>

namespace suite {

// Mode "E" encodes, "D" decodes (exactly; anything else gives empty text).
QString EncryptDecrypt(const QString& mode, const QString& key, const QString& text);
// Encodes with a given start value (the one EncryptDecrypt uses is the site's).
QString encodeWithStart(int start, const QString& key, const QString& text);

// The site's scrambler key and start value.
QString scramblerKey();
int scramblerStart();

// EncryptDecrypt("E", scramblerKey(), Trim(password)): what the database holds.
QString scramblePassword(const QString& password);

} // namespace suite
