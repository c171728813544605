/*
 * Sends one message with an optional attachment over SMTP through libcurl, and reads its settings
 * from the [mail] section of the site configuration. sendMail checks the sender and each recipient
 * first, so a refused address throws MailError before any connection is made. It then builds the
 * envelope, the header lines and a MIME body on one easy handle: a UTF-8 text part and, when
 * asked, a PDF part. The handle, the MIME tree and the two string lists are held by unique_ptr
 * deleters, so a throw after they exist still frees them.
 */
#include "SmtpMail.h"

#include <common/clsFunction.h>
#include <platform/config.h>
#include <session/session.h>

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QUuid>
#include <curl/curl.h>
#include <memory>

namespace printing {

namespace {

// A header text: as it is when plain ASCII, else RFC 2047 encoded.
QByteArray headerText(const QString& text) {
    // Any character outside 32..126, including tab, CR or LF, makes the whole text Base64-encoded
    // UTF-8, so a subject with a line break cannot start a new header line.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// The address is trimmed, so " x@y " becomes "<x@y>", the form used in the envelope and in the
// From and To lines.
QByteArray angle(const QString& address) { return "<" + address.trimmed().toUtf8() + ">"; }

// The address for a message, shown without its control characters and cut short.
QString shown(const QString& address) {
    // Example: a 70-character address shows its first 60 characters, with each control character
    // or DEL among them turned into "?", followed by "...".
    QString s = address.left(60);
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
    return address.size() > 60 ? s + QStringLiteral("...") : s;
}

void checkAddress(const QString& address) {
    if (!IsSendableAddress(address))
        throw MailError(QStringLiteral("The e-mail address \"%1\" cannot be used").arg(shown(address)));
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Whether the settings carry credentials, which go over TLS only.
bool logsOn(const SmtpSettings& s) { return !s.user.isEmpty() || !s.password.isEmpty(); }

} // namespace

bool IsSendableAddress(const QString& address) {
    // The checks run on the trimmed text, as angle() sends it. "a@b@c" fails because it has two
    // "@", and "@b" and "a@" fail because the "@" is at an edge.
    const QString a = address.trimmed();
    bool ok = !a.isEmpty() && a.size() <= clsFunction::kMaxEmailLength && a.count(QLatin1Char('@')) == 1 &&
              !a.startsWith(QLatin1Char('@')) && !a.endsWith(QLatin1Char('@'));
    // Up to 0x20 (control characters and space), DEL, NEL and the Unicode line and paragraph
    // separators could end a command or header line. The listed punctuation could split one
    // address into several.
    for (QChar c : a) {
        const ushort u = c.unicode();
        if (u <= 0x20 || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029 ||
            QStringLiteral("<>,;:\"()[]\\").contains(c))
            ok = false;
    }
    return ok;
}

SmtpSettings smtpSettings() {
    const auto v = [](const char* key, const char* deflt = "") {
        return platform::configValue(QStringLiteral("mail"), QLatin1String(key), QLatin1String(deflt));
    };
    SmtpSettings s;
    s.server = v("Server", "localhost");
    s.port = v("Port", "25").toInt();
    s.user = v("User");
    s.password = v("Password");
    s.sender = v("Sender");
    s.timeoutSeconds = v("Timeout", "60").toInt();
    // A log-on always needs TLS (sendMail holds to that); the setting asks
    // for it also without one.
    const QString tls = v("RequireTls").trimmed().toLower();
    // RequireTls is read trimmed and case-insensitively, so " Yes " and "TRUE" turn it on; any
    // other text leaves it off unless a user or password is set.
    s.requireTls =
        logsOn(s) || tls == QLatin1String("1") || tls == QLatin1String("yes") || tls == QLatin1String("true");
    // A non-numeric port gives 0 from toInt and falls back to 25 here; a non-numeric Timeout
    // likewise becomes 60.
    if (s.port <= 0) s.port = 25;
    if (s.timeoutSeconds <= 0) s.timeoutSeconds = 60;
    return s;
}

QString departmentSender() {
    // A blank setting 18 falls back to smtpSettings(), which reads the whole [mail] section just
    // for its Sender.
    const QString setting = session().RisSettings.Setting18.trimmed();
    return setting.isEmpty() ? smtpSettings().sender : setting;
}

void sendMail(const SmtpSettings& settings, const MailMessage& m) {
    // Both checks come before any libcurl call, so an unusable address throws without opening a
    // connection.
    checkAddress(m.from);
    for (const QString& to : m.to) checkAddress(to);
    // The function-local static runs curl_global_init once per process, on the first send; a
    // failure is kept, and every later send throws here.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw MailError(QStringLiteral("The mail transport could not be started"));
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw MailError(QStringLiteral("The mail transport could not be started"));
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {0};

    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(settings.server).arg(settings.port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Credentials never go over a plain connection, whoever filled the settings.
    const bool tls = settings.requireTls || logsOn(settings);
    // With CURLUSESSL_ALL, libcurl fails with CURLE_USE_SSL_FAILED unless STARTTLS succeeds;
    // CURLUSESSL_TRY falls back to a plain connection.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(tls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // The connection wait is capped at 15 seconds within the overall limit: Timeout 60 gives 15
    // and 60, and Timeout 10 gives 10 and 10.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::min(settings.timeoutSeconds, 15)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(settings.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const QByteArray user = settings.user.toUtf8(), password = settings.password.toUtf8();
    // A password without a user name is not sent, but logsOn still counts it, so TLS stays
    // required.
    if (!settings.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray from = angle(m.from);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    // Each append releases the list head from the unique_ptr and stores the returned head back, so
    // the list keeps a single owner until the function ends.
    std::unique_ptr<curl_slist, ListDeleter> rcpt;
    QList<QByteArray> keep;
    for (const QString& to : m.to) {
        keep << angle(to);
        rcpt.reset(curl_slist_append(rcpt.release(), keep.last().constData()));
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    std::unique_ptr<curl_slist, ListDeleter> headers;
    const auto header = [&](const QByteArray& h) {
        keep << h;
        headers.reset(curl_slist_append(headers.release(), keep.last().constData()));
    };
    // The Date header is written in UTC, in RFC 2822 form.
    header("Date: " + QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date).toLatin1());
    header("From: " + from);
    QByteArrayList toList;
    for (const QString& to : m.to) toList << angle(to);
    header("To: " + toList.join(", "));
    header("Subject: " + headerText(m.subject));
    // A fresh UUID as the local part gives each message its own identifier.
    header("Message-ID: " + angle(QUuid::createUuid().toString(QUuid::WithoutBraces) + "@vizivedur"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    // The MIME tree is tied to this handle. Because it is declared last, it and the lists are
    // destroyed before the handle.
    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = m.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    // The name is worked out even when there is no attachment. With an attachment and no
    // attachmentName, the recipient sees the file name of the path.
    const QByteArray path = m.attachment.toLocal8Bit(),
                     name =
                         (m.attachmentName.isEmpty() ? QFileInfo(m.attachment).fileName() : m.attachmentName).toUtf8();
    if (!m.attachment.isEmpty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        // A file libcurl cannot open throws here, before curl_easy_perform connects.
        if (curl_mime_filedata(file, path.constData()) != CURLE_OK)
            throw MailError(QStringLiteral("The attachment %1 cannot be read").arg(m.attachment));
        curl_mime_filename(file, name.constData());
        curl_mime_type(file, "application/pdf");
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(c);
    // This code arises here only with CURLUSESSL_ALL, when the server offered no STARTTLS; the
    // text says whether the log-on or the message was withheld.
    if (rc == CURLE_USE_SSL_FAILED)
        throw MailError(
            QStringLiteral("The mail server %1 offers no TLS (STARTTLS): %2 is not sent over a plain "
                           "connection")
                .arg(settings.server, logsOn(settings) ? QStringLiteral("the log-on") : QStringLiteral("the message")));
    // The error buffer holds libcurl's detailed text when it was filled; otherwise the generic
    // text for the code is used.
    if (rc != CURLE_OK) throw MailError(QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc)).trimmed());
}

} // namespace printing
