#include "statementsahead.h"
#include "connection.h"

namespace db {

namespace {
// A transaction open when the list was to be prepared (a window's nested
// event loop inside one): tried again this much later.
constexpr int kRetryMs = 200;
} // namespace

StatementsAhead::~StatementsAhead() = default;

void StatementsAhead::prepareOn(Connection& c, const QList<StatementTexts>& texts) {
    if (!c.ahead_) {
        c.ahead_.reset(new StatementsAhead(c));
        StatementsAhead* ahead = c.ahead_.get();
        ahead->timer_.setSingleShot(true);
        QObject::connect(&ahead->timer_, &QTimer::timeout, [ahead] { ahead->prepareNow(); });
    }
    c.ahead_->texts_ = texts;
    if (c.isOpen()) c.ahead_->prepareWhenIdle();
}

QStringList StatementsAhead::statementsOf(const Connection& c) {
    QStringList out;
    if (!c.ahead_) return out;
    for (const StatementTexts& texts : c.ahead_->texts_)
        for (const QString& sql : texts(c.dialect()))
            if (!sql.isEmpty() && !out.contains(sql)) out << sql;
    return out;
}

int StatementsAhead::prepareNow(Connection& c) { return c.ahead_ ? c.ahead_->prepareNow() : 0; }

QString StatementsAhead::keyBlockStatement(const Dialect& d, bool withNow) {
    return QStringLiteral("INSERT INTO tbVizivedurKeyCounters (CounterName, LastValue) VALUES (?, ?) "
                          "ON CONFLICT (CounterName) DO UPDATE SET LastValue = "
                          "tbVizivedurKeyCounters.LastValue + ? RETURNING LastValue%1")
        .arg(withNow ? QStringLiteral(", ") + d.nowExpression() : QString());
}

void StatementsAhead::opened() { prepareWhenIdle(); }

void StatementsAhead::prepareWhenIdle() {
    if (!texts_.isEmpty()) timer_.start(0);
}

int StatementsAhead::prepareNow() {
    timer_.stop();
    Connection& c = c_;
    // A lost connection prepares its list once it has reopened.
    if (!c.opened_ || c.lost_ || c.abandoned_ || !c.isOpen()) return 0;
    if (c.depth_ > 0) {
        // Never inside a transaction: a failed preparation would end a
        // server's transaction, and the save holds its locks meanwhile.
        timer_.start(kRetryMs);
        return 0;
    }
    QStringList missing;
    for (const QString& sql : statementsOf(c))
        if (!c.prepared_.contains(sql)) missing << sql;
    if (missing.isEmpty()) return 0;
    // One entry of the recording, whose messages are the preparations.
    c.record(Sent::Execute, QStringLiteral("-- statements prepared ahead"), {});
    int prepared = 0;
    for (const QString& sql : missing) {
        try {
            if (c.preparedFor(sql)) ++prepared;
        } catch (const Error& e) {
            // The save that runs it prepares it and reports what is wrong;
            // a lost connection prepares the rest once it has reopened.
            if (e.kind() == Error::Unavailable) break;
        }
    }
    return prepared;
}

} // namespace db
