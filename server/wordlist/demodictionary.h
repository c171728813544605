#pragma once
// The demo database's spell-check dictionary: the workstation's English word
// list (Debian's hunspell-en-us, /usr/share/hunspell/en_US.dic) and the
// department's common report words, each with its sound code.
#include <db/connection.h>

#include <QString>
#include <QStringList>

namespace server {

// The words of a hunspell dictionary file with the forms its suffix flags
// make (plurals, -ed, -ing ..., by the rules of the .aff file beside it, when
// there is one), apostrophes removed, only words of the letters A-Z and a-z;
// empty when the file cannot be read.
QStringList readHunspellWords(const QString& path);

// Fills the Dictionary table with the English list (when installed) and the
// report words; returns the rows added.
int loadDemoDictionary(db::Connection& c,
                       const QString& hunspellFile = QStringLiteral("/usr/share/hunspell/en_US.dic"));

} // namespace server
