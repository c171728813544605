#pragma once
// Helpers of the save and charge-slip tests: the report templates in the
// test's program folder, PDF text, and row counts.
#include <db/db.h>
#include <platform/os.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace savetest {

inline QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int rows(const QString& sql) { return db::open(sql).valueAt(0, 0).toInt(); }

// Copies the program's report templates into the test's program folder.
inline bool installTemplates() {
    const QString to = platform::os::programFolder() + "/Reports/";
    QDir().mkpath(to);
    const QString from = qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/";
    const QStringList templates = QDir(from).entryList({"*.rpt"}, QDir::Files);
    // No templates found is a broken set-up, never a test without printing.
    if (templates.isEmpty()) return false;
    for (const QString& f : templates) {
        QFile::remove(to + f);
        if (!QFile::copy(from + f, to + f)) return false;
    }
    return true;
}

} // namespace savetest
