#pragma once
// Sending one e-mail with one attachment through an SMTP server (libcurl).
// The server, port, credentials and default sender come from the site
// configuration, section [mail]:
//
//   Server    host name or address of the SMTP server     (default: localhost)
//   Port      its port                                    (default: 25)
//   User      user name for the log-on; empty: none
//   Password  password for the log-on
//   Sender    sender address when numbered setting 18 is empty
//   Timeout   seconds to wait for the server              (default: 60)
//
// The connection is upgraded to TLS (STARTTLS) whenever the server offers it;
// a server that does not offer it is used without.
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace printing {

struct SmtpSettings {
    QString server, user, password, sender;
    int port = 25;
    int timeoutSeconds = 60;
};
SmtpSettings smtpSettings();

struct MailMessage {
    QString from;
    QStringList to;
    QString subject, body;
    QString attachment;   // a file path; empty: none
};

class MailError : public std::runtime_error {
public:
    explicit MailError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

// Sends the message; returns when the server accepted it. Throws MailError
// with the transport's reason when it did not.
void sendMail(const SmtpSettings& settings, const MailMessage& message);

} // namespace printing
