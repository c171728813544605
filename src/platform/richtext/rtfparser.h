#pragma once
// RTF parser: turns an RTF stream into the reader's model (rtfmodel.h).
#include "rtfmodel.h"

#include <QStringView>

class QTextDocument;

namespace richtext::detail {

// Parses rtf into a model. `bytes` says the stream's characters are the bytes
// of a file (code page 1252, \bin data byte for byte); otherwise characters
// above 127 are taken as they stand. Pictures are added to doc's resources as
// they are met. Never throws; malformed input gives what could be read.
Model parseRtf(QStringView rtf, bool bytes, QTextDocument* doc);

} // namespace richtext::detail
