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
//   RequireTls  1: refuse to send unless the connection is upgraded to TLS
//             (STARTTLS); 0: use TLS when the server offers it, else send
//             without (default 0). A log-on (User or Password set) always
//             needs TLS, whatever this says.
//
// The connection is upgraded to TLS (STARTTLS) whenever the server offers it.
// Credentials never go over a plain connection: sendMail refuses to log on
// unless the connection was upgraded to TLS, whoever filled its settings.
// Addresses that could end an SMTP command or split a header (control
// characters, blanks, address punctuation, more than 254 characters) are
// refused before anything is sent.
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace printing {

struct SmtpSettings {
    QString server, user, password, sender;
    int port = 25;
    int timeoutSeconds = 60;
    bool requireTls = false; // also without a log-on (a log-on always needs TLS)
};

SmtpSettings smtpSettings();

// Whether an address can go into the envelope and the header lines as one
// address: it cannot end an SMTP command or a header line, or split into
// several addresses (at most clsFunction::kMaxEmailLength characters, one
// "@" between a local part and a domain, no control character, blank or
// address punctuation). sendMail refuses a sender or recipient that is not;
// the set-up window stores no sender that is not.
bool IsSendableAddress(const QString& address);
// The sender of the department's result e-mails: numbered setting 18, else
// the mail configuration's sender.
QString departmentSender();

struct MailMessage {
    QString from;
    QStringList to;
    QString subject, body;
    QString attachment; // a file path; empty: none
    QString attachmentName; // the name the recipient sees; empty: the file's own
};

class MailError : public std::runtime_error {
public:
    explicit MailError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

// Sends the message; returns when the server accepted it. Throws MailError
// with the transport's reason when it did not, and before connecting when an
// address cannot be used. With a user or a password it logs on only over
// TLS: a server that offers none is refused before the credentials are sent.
void sendMail(const SmtpSettings& settings, const MailMessage& message);

} // namespace printing
