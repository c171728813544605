#pragma once
// The system's reversible password scrambler. Stored passwords are the
// encoding of the typed password (blanks around it removed) with the site's
// scrambler key and start value, both deployment constants shared with the
// stored data (site configuration [security] ScramblerKey / ScramblerStart;
// defaults in README.md). The login dialog of the user library and the
// verification dialogs use the same scrambling.
#include <QString>

namespace suite {

// Whether every character of a text is in the scrambler's 8-bit alphabet
// (Windows-1252). A password that is not can be neither stored nor matched.
bool isScramblable(const QString& text);
// The refusal shown where such a password is set.
QString unscramblableRefusal();

// Mode "E" encodes, "D" decodes (exactly; anything else gives empty text).
// A text outside the alphabet encodes to a value no encoding ever gives, so
// it matches no stored password (each such character would otherwise
// collapse to "?" and match every other).
QString EncryptDecrypt(const QString& mode, const QString& key, const QString& text);
// Encodes with a given start value (the one EncryptDecrypt uses is the site's).
QString encodeWithStart(int start, const QString& key, const QString& text);

// The site's scrambler key and start value.
QString scramblerKey();
int scramblerStart();

// EncryptDecrypt("E", scramblerKey(), Trim(password)): what the database holds.
QString scramblePassword(const QString& password);

} // namespace suite
