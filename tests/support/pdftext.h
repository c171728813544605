#pragma once
// The text of a PDF file as pdftotext lays it out (columns kept), for the
// tests that read a print or an e-mailed result back.
#include <QProcess>
#include <QString>

namespace tst {

inline QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace tst
