#pragma once
// The statements the PostgreSQL server logged (log_statement = 'all': one
// line a simple-query message, RIS_PG_LOG names the log file) since the
// last mark(); 0 without RIS_PG_LOG.
#include <QFile>
#include <QString>

namespace bench {

struct ServerLog {
    QString path = qEnvironmentVariable("RIS_PG_LOG");
    qint64 at = 0;
    void mark() { at = path.isEmpty() ? 0 : QFile(path).size(); }
    long long since() {
        if (path.isEmpty()) return 0;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        f.seek(at);
        long long n = 0;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine();
            if (line.contains("LOG:  statement: ") || line.contains("LOG:  execute ")) ++n;
        }
        at = f.size();
        return n;
    }
};

} // namespace bench
