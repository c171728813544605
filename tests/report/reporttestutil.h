#pragma once
// Helpers of the report tests: writing templates, reading PDF text and pages
// back with poppler's tools, and reading an .xlsx sheet's cells with unzip.
#include "support/testdb.h"

#include <platform/os.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace rtst {

// The program folder's report templates, and the PDF files the test printer
// wrote into the test's temporary folder.
inline QString reports() { return platform::os::programFolder() + "/Reports/"; }
inline int pdfCount() { return QDir(tst::TestDb::tempDir() + "/pdf").entryList({"*.pdf"}).size(); }

inline void writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    f.write(text.toUtf8());
}

inline QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text, page by page in reading order (pages split by form feed).
inline QString pdfText(const QString& file) { return run("pdftotext", {"-layout", file, "-"}); }
inline QStringList pdfPages(const QString& file) {
    QStringList pages = pdfText(file).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}
inline int pdfPageCount(const QString& file) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The cells of the first worksheet of an .xlsx file: row -> texts by column.
// Shared and inline strings are resolved; numbers come as written in the sheet.
inline QList<QStringList> xlsxRows(const QString& file) {
    const QString sheet = run("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
    const QString shared = run("unzip", {"-p", file, "xl/sharedStrings.xml"});
    QStringList strings;
    QXmlStreamReader s(shared);
    QString cur;
    bool inSi = false;
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == QLatin1String("si")) {
            inSi = true;
            cur.clear();
        } else if (s.isStartElement() && s.name() == QLatin1String("t") && inSi) cur += s.readElementText();
        else if (s.isEndElement() && s.name() == QLatin1String("si")) {
            inSi = false;
            strings << cur;
        }
    }
    QList<QStringList> rows;
    QXmlStreamReader x(sheet);
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("row")) rows << QStringList();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            type = x.attributes().value("t").toString();
        }
        const bool inlineText = type == QLatin1String("inlineStr") && x.name() == QLatin1String("t");
        if (x.isStartElement() && (x.name() == QLatin1String("v") || inlineText)) {
            QString v = x.readElementText();
            if (type == QLatin1String("s")) v = strings.value(v.toInt());
            // Column letters of the cell reference give its position.
            int col = 0;
            for (QChar c : ref) {
                if (!c.isLetter()) break;
                col = col * 26 + (c.toLatin1() - 'A' + 1);
            }
            QStringList& row = rows.last();
            while (row.size() < col - 1) row << QString();
            row << v;
        }
    }
    if (x.hasError()) return {{QStringLiteral("<bad sheet xml: %1>").arg(x.errorString())}};
    return rows;
}

} // namespace rtst
