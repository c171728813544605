#pragma once
// A real SMTP server on 127.0.0.1 for the e-mail tests (Python's aiosmtpd,
// Debian python3-aiosmtpd): each message it receives is saved in the inbox
// folder as <n>.json (envelope sender and recipients, subject, To header,
// plain-text body, attachment names, and the modes of a watched folder and its
// files while the message arrives) with its attachments beside it as
// <n>_<name>, and every RCPT address it is given in rcpt.txt.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tst {

inline const char* kLocalSmtpScript = R"PY(
import asyncio, email, json, os, sys
from email import policy
from aiosmtpd.controller import Controller
folder, port = sys.argv[1], int(sys.argv[2])
watched = sys.argv[3] if len(sys.argv) > 3 else ''
class Handler:
    count = 0
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        with open(os.path.join(folder, 'rcpt.txt'), 'a') as f:
            f.write(repr(address) + '\n')
        envelope.rcpt_tos.append(address)
        return '250 OK'
    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        n = Handler.count
        modes = {}
        if watched and os.path.isdir(watched):
            modes['.'] = oct(os.stat(watched).st_mode & 0o777)
            for name in os.listdir(watched):
                modes[name] = oct(os.stat(os.path.join(watched, name)).st_mode & 0o777)
        msg = email.message_from_bytes(envelope.content, policy=policy.default)
        files = []
        body = ''
        for part in msg.walk():
            if part.get_content_maintype() == 'multipart':
                continue
            name = part.get_filename()
            if name:
                with open(os.path.join(folder, '%d_%s' % (n, name)), 'wb') as f:
                    f.write(part.get_payload(decode=True))
                files.append(name)
            elif part.get_content_type() == 'text/plain':
                body = part.get_content()
        with open(os.path.join(folder, '%d.json' % n), 'w') as f:
            json.dump({'from': envelope.mail_from, 'to': envelope.rcpt_tos, 'subject': str(msg['subject']),
                       'headerTo': str(msg['to']), 'body': body, 'files': files, 'modes': modes}, f)
        return '250 Message accepted for delivery'
c = Controller(Handler(), hostname='127.0.0.1', port=port)
c.start()
print('READY', flush=True)
sys.stdin.read()
c.stop()
)PY";

// The python3 that has aiosmtpd; empty when there is none.
inline QString smtpPython() {
    for (const QString& p :
         {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))})
        if (!p.isEmpty() && QProcess::execute(p, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) == 0)
            return p;
    return {};
}

// A port of 127.0.0.1 that nothing listens on (the system's choice, released again).
inline int freeLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// Starts the server (script written into `scriptFile`) on `port` and waits
// until it listens; false when it did not come up. `watched`, when given, is
// the folder whose modes each message records. Stop it by closing the
// process's input.
inline bool startLocalSmtp(QProcess& server, const QString& python, const QString& scriptFile, const QString& inbox,
                           int port, const QString& watched = QString()) {
    QFile f(scriptFile);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(kLocalSmtpScript);
    f.close();
    QStringList args{scriptFile, inbox, QString::number(port)};
    if (!watched.isEmpty()) args << watched;
    server.start(python, args);
    return server.waitForReadyRead(20000) && server.readAllStandardOutput().contains("READY");
}

// Writes the site configuration file `ini` with the [mail] section of the
// local server on `port` (and `more` lines of that section), and points the
// program at it (VIZIVEDUR_CONFIG); false when the file cannot be written.
inline bool useLocalSmtp(const QString& ini, int port, const QString& more = QString()) {
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral("[mail]\nServer=127.0.0.1\nPort=%1\nTimeout=20\n%2").arg(port).arg(more).toUtf8());
    f.close();
    qputenv("VIZIVEDUR_CONFIG", ini.toUtf8());
    return true;
}

inline void stopLocalSmtp(QProcess& server) {
    if (server.state() == QProcess::NotRunning) return;
    server.closeWriteChannel();
    if (!server.waitForFinished(5000)) server.kill();
    server.waitForFinished(2000);
}

} // namespace tst
