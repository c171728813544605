#pragma once
// RTF samples the tests read and write: what the result window's builders
// produce (letterhead, patient and request blocks, signatures, disclaimer,
// draft notice, print date, logos), the inserted-table fragment, templates,
// pictures, Unicode names, tables, and a word processor's RTF.
#include <QList>
#include <QString>

namespace samples {

struct Sample {
    QString name;
    QString rtf;
};

QList<Sample> all();

// Pieces used by the tests on their own.
QString arialHead();
QString tableFragment(int rows, int cols, int width, bool centred); // as the table builder writes it
QString pngPictureRtf(int w, int h, int goalW, int goalH);
QString longDocument(int paragraphs); // many paragraphs with formatting, tables and a picture

} // namespace samples
