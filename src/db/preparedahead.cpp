#include "preparedahead.h"
#include "connection.h"

#include <QSqlDriver>
#include <libpq-fe.h>

namespace db {

namespace {
// A transaction open when the list was to be prepared (a window's nested
// event loop inside one): tried again this much later.
constexpr int kRetryMs = 200;
} // namespace

PreparedAhead::~PreparedAhead() = default;

void PreparedAhead::prepareOn(Connection& c, const QList<StatementTexts>& texts) {
    if (!c.ahead_) {
        c.ahead_.reset(new PreparedAhead(c));
        PreparedAhead* ahead = c.ahead_.get();
        ahead->timer_.setSingleShot(true);
        QObject::connect(&ahead->timer_, &QTimer::timeout, [ahead] { ahead->prepareNow(); });
    }
    c.ahead_->texts_ = texts;
    if (c.isOpen()) c.ahead_->prepareWhenIdle();
}

QStringList PreparedAhead::statementsOf(const Connection& c) {
    QStringList out;
    if (!c.ahead_) return out;
    for (const StatementTexts& texts : c.ahead_->texts_)
        for (const QString& sql : texts(c.dialect()))
            if (!sql.isEmpty() && !out.contains(sql)) out << sql;
    return out;
}

int PreparedAhead::prepareNow(Connection& c) { return c.ahead_ ? c.ahead_->prepareNow() : 0; }

QString PreparedAhead::keyBlockStatement(const Dialect& d, bool withNow) {
    return QStringLiteral("INSERT INTO tbVizivedurKeyCounters (CounterName, LastValue) VALUES (?, ?) "
                          "ON CONFLICT (CounterName) DO UPDATE SET LastValue = "
                          "tbVizivedurKeyCounters.LastValue + ? RETURNING LastValue%1")
        .arg(withNow ? QStringLiteral(", ") + d.nowExpression() : QString());
}

void PreparedAhead::opened() { prepareWhenIdle(); }

void PreparedAhead::prepareWhenIdle() {
    if (!texts_.isEmpty()) timer_.start(0);
}

int PreparedAhead::prepareNow() {
    timer_.stop();
    Connection& c = c_;
    // A lost connection prepares its list once it has reopened.
    if (!c.opened_ || c.lost_ || c.abandoned_ || !c.isOpen()) return 0;
    if (c.depth_ > 0) {
        // Never inside a save's transaction: a failed preparation would end
        // it, and the save holds its locks meanwhile.
        timer_.start(kRetryMs);
        return 0;
    }
    QStringList missing;
    for (const QString& sql : statementsOf(c))
        if (!c.prepared_.contains(sql)) missing << sql;
    if (missing.isEmpty()) return 0;
    // One entry of the recording, whose message is the preparation.
    c.record(Sent::Execute, QStringLiteral("-- statements prepared ahead"), {});
    return c.prepareAll(missing);
}

int Connection::prepareAll(const QStringList& sqls) {
    if (!namesStatements()) {
        int prepared = 0;
        for (const QString& sql : sqls) {
            try {
                if (preparedFor(sql)) ++prepared;
            } catch (const Error&) {
                // The statement's own use prepares it and reports what is wrong.
            }
        }
        return prepared;
    }
    const QVariant handle = qt().driver()->handle();
    // The driver's connection handle (libpq's PGconn, registered under its
    // struct's name).
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0) return 0;
    PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
    if (!pg || PQstatus(pg) != CONNECTION_OK) return 0;
    // The driver reads a statement's rows one at a time and lets go of the
    // end of the last one only when it sends the next: what is left of it
    // (every caller has read it) goes first, as the driver would do.
    if (PQtransactionStatus(pg) == PQTRANS_ACTIVE)
        while (PGresult* r = PQgetResult(pg)) PQclear(r);
    // Idle, or in the transaction a server's cursor reads in (as any
    // statement between its parts runs).
    const PGTransactionStatusType state = PQtransactionStatus(pg);
    if (!(state == PQTRANS_IDLE || (state == PQTRANS_INTRANS && !cursorTransaction_.isEmpty()))) return 0;
    // The driver's own way of sending: one simple query of every PREPARE,
    // each answered in turn. The server stops at the first that fails: the
    // ones after it go again in a message of their own, the failed one left
    // for its first use to prepare and report.
    int prepared = 0;
    for (qsizetype from = 0; from < sqls.size();) {
        std::vector<std::shared_ptr<Prepared>> statements;
        QString batch, plans;
        for (qsizetype i = from; i < sqls.size(); ++i) {
            auto p = std::make_shared<Prepared>(*this);
            p->nameFor();
            batch += prepareText(p->name, sqls[i]) + QStringLiteral(";\n");
            // Each planned once too (EXPLAIN runs nothing), so that a new
            // server session has read the tables' indexes and statistics
            // before the first save or opening, not during it.
            QStringList nulls;
            withMarksReplaced(sqls[i], [&nulls] {
                nulls << QStringLiteral("NULL");
                return QString();
            });
            plans += QStringLiteral("EXPLAIN EXECUTE ") + p->name +
                     (nulls.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nulls.join(QStringLiteral(", ")))) +
                     QStringLiteral(";\n");
            statements.push_back(std::move(p));
        }
        batch += plans;
        countMessages(1);
        if (!PQsendQuery(pg, batch.toUtf8().constData())) break;
        size_t done = 0;
        while (PGresult* r = PQgetResult(pg)) {
            // The PREPAREs' answers come first, then the plans' rows.
            if (PQresultStatus(r) == PGRES_COMMAND_OK && done < statements.size()) statements[done++]->prepared = true;
            PQclear(r);
        }
        for (size_t i = 0; i < done; ++i) {
            statements[i]->lastUse = ++useClock_;
            prepared_.insert(sqls[from + qsizetype(i)], statements[i]);
        }
        prepared += int(done);
        if (PQstatus(pg) != CONNECTION_OK) break;
        from += qsizetype(done) + 1; // past the one that failed
    }
    return prepared;
}

} // namespace db
