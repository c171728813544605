/*
 * Decides from the hospital information row whether a client update is announced, assembles a
 * shell script from the ordered rows of tblBatchLineCodes, and writes and starts that script in
 * the program folder. BuildClientUpdate only reads the database and returns the text.
 * RunClientUpdate writes the text to disk and launches it, discarding every exception on the way.
 */
#include "ModFunc.h"

#include <db/db.h>
#include <platform/os.h>

#include <QFile>

namespace common {

bool BuildClientUpdate(QString* script) {
    db::Recordset r = db::open(QStringLiteral("SELECT isRISUpdateAvail FROM tbHospitalInfo"));
    // With no hospital row the flag reads as "0", so no update is announced.
    const QString avail = r.isEmpty() ? QStringLiteral("0") : r.text("isRISUpdateAvail");
    if (avail != QLatin1String("1")) return false;

    // A fixed date format keeps the file names the same on every workstation.
    const QString today = db::serverNow().date().toString(QStringLiteral("M/d/yyyy")).replace('/', '.');
    QString out;
    db::Recordset lines =
        db::open(QStringLiteral("SELECT lineNumber, lineCode FROM tblBatchLineCodes ORDER BY lineNumber ASC"));
    for (; !lines.eof(); lines.moveNext()) {
        const QString code = lines.text("lineCode");
        if (code.endsWith(QLatin1String("{date}"))) {
            // Six characters are cut, the length of "{date}". A line "RIS{date}" becomes "RIS_" +
            // today's M.d.yyyy + ".exe /c /i /q /h /r /k /y", followed by a line "F".
            out += code.left(code.size() - 6) + "_" + today + ".exe /c /i /q /h /r /k /y\n";
            out += "F\n";
        } else {
            out += code + "\n";
        }
    }
    *script = out;
    return true;
}

void RunClientUpdate() {
    // This also catches the db::Error that BuildClientUpdate throws on a failed query.
    try {
        QString script;
        if (!BuildClientUpdate(&script)) return;
        const QString path = platform::os::programFolder() + "/" + kClientUpdateFile;
        // The old script is removed before the new one is written.
        QFile::remove(path);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(script.toUtf8());
        f.close();
        // The script is started detached; its outcome is never checked.
        platform::os::startDetached(QStringLiteral("/bin/sh"), {path});
    } catch (...) {
        // The program is ending: an update that cannot be prepared is skipped.
    }
}

} // namespace common
