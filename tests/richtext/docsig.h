#pragma once
// What the round-trip tests compare: a document's text, the formatting of
// every paragraph and run, its tables and its pictures, one line each.
#include <QStringList>
#include <QTextDocument>
#include <memory>

namespace docsig {

// One line per paragraph, run, picture and table, in document order.
QStringList signature(const QTextDocument& doc);
// Tables only: size, column widths (twips), alignment, spans and cell texts.
QStringList tables(const QTextDocument& doc);
// Pictures only: display size in twips.
QStringList pictures(const QTextDocument& doc);

std::unique_ptr<QTextDocument> read(const QString& rtf);

} // namespace docsig
