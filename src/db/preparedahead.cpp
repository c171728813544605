#include "preparedahead.h"
#include "connection.h"

#include <QSocketNotifier>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <thread>

namespace db {

namespace {
// A transaction open when the list was to be prepared (a window's nested
// event loop inside one): tried again this much later.
constexpr int kRetryMs = 200;
} // namespace

PreparedAhead::~PreparedAhead() = default;

namespace {
QStringList textsOf(const QList<StatementTexts>& lists, const Dialect& d) {
    QStringList out;
    for (const StatementTexts& texts : lists)
        for (const QString& sql : texts(d))
            if (!sql.isEmpty() && !out.contains(sql)) out << sql;
    return out;
}
} // namespace

void PreparedAhead::prepareOn(Connection& c, const QList<StatementTexts>& texts, const QList<StatementTexts>& planned) {
    if (!c.ahead_) {
        c.ahead_.reset(new PreparedAhead(c));
        PreparedAhead* ahead = c.ahead_.get();
        ahead->timer_.setSingleShot(true);
        QObject::connect(&ahead->timer_, &QTimer::timeout, [ahead] { ahead->prepareNow(); });
    }
    c.ahead_->texts_ = texts;
    c.ahead_->planned_ = planned;
    if (c.isOpen()) c.ahead_->prepareWhenIdle();
}

QStringList PreparedAhead::statementsOf(const Connection& c) {
    return c.ahead_ ? textsOf(c.ahead_->texts_ + c.ahead_->planned_, c.dialect()) : QStringList();
}

QStringList PreparedAhead::plannedOf(const Connection& c) {
    return c.ahead_ ? textsOf(c.ahead_->planned_, c.dialect()) : QStringList();
}

int PreparedAhead::prepareNow(Connection& c) { return c.ahead_ ? c.ahead_->prepareNow() : 0; }

QString PreparedAhead::keyBlockStatement(const Dialect& d, bool withNow) {
    return QStringLiteral("INSERT INTO tbVizivedurKeyCounters (CounterName, LastValue) VALUES (?, ?) "
                          "ON CONFLICT (CounterName) DO UPDATE SET LastValue = "
                          "tbVizivedurKeyCounters.LastValue + ? RETURNING LastValue%1")
        .arg(withNow ? QStringLiteral(", ") + d.nowExpression() : QString());
}

void PreparedAhead::opened() {
    refused_.clear(); // maybe a newer database now
    prepareWhenIdle();
}

void PreparedAhead::prepareWhenIdle() {
    if (!texts_.isEmpty() || !planned_.isEmpty()) timer_.start(0);
}

int PreparedAhead::prepareNow() {
    timer_.stop();
    Connection& c = c_;
    // A lost connection prepares its list once it has reopened.
    if (!c.opened_ || c.lost_ || c.abandoned_ || !c.isOpen()) return 0;
    // Answers still due: their end hands the rest of the list over again.
    if (c.preparing_) return 0;
    if (c.depth_ > 0 || !c.cursorTransaction_.isEmpty()) {
        // Never inside a save's transaction (a failed preparation would end
        // it, and the save holds its locks meanwhile), nor inside a cursor's
        // (it would end the list's reading).
        timer_.start(kRetryMs);
        return 0;
    }
    QStringList missing;
    for (const QString& sql : statementsOf(c))
        if (!c.prepared_.contains(sql) && !refused_.contains(sql)) missing << sql;
    if (missing.isEmpty()) return 0;
    QStringList planned;
    for (const QString& sql : plannedOf(c))
        if (missing.contains(sql)) planned << sql;
    // One entry of the recording, whose message is the preparation.
    c.record(Sent::Execute, QStringLiteral("-- statements prepared ahead"), {});
    return c.prepareAll(missing, planned);
}

bool PreparedAhead::answersDue(const Connection& c) { return bool(c.preparing_); }

// What a server was sent ahead and has not answered all of yet.
struct Connection::Preparing {
    PGconn* pg = nullptr;
    QStringList sqls;
    std::vector<std::shared_ptr<Prepared>> statements; // in the order of their PREPAREs
    size_t answered = 0; // the PREPAREs answered so far
    bool refused = false; // one could not be prepared: the server ran none after it
    std::unique_ptr<QSocketNotifier> notifier;
    // The server is asked to stop the list: nobody will read its answers,
    // and its server process would otherwise go on planning and hold every
    // table the list has read till its end (another session's ALTER or
    // DROP of one of them would wait for it, or deadlock with it).
    // The request goes on a connection of its own, from a thread of its own:
    // a server that cannot be reached never holds the workstation.
    void cancel() const {
        PGcancel* k = PQgetCancel(pg);
        if (!k) return;
        std::thread([k] {
            char why[256];
            PQcancel(k, why, int(sizeof why));
            PQfreeCancel(k);
        }).detach();
    }
    ~Preparing() {
        if (!notifier) return;
        // Silenced at once (the connection may be going), let go once its
        // own signal, which may be running, returns.
        notifier->setEnabled(false);
        QObject::disconnect(notifier.get(), nullptr, nullptr, nullptr);
        notifier.release()->deleteLater();
    }
};

void Connection::dropAnswersDue() {
    if (!preparing_) return;
    if (preparing_->pg && PQstatus(preparing_->pg) == CONNECTION_OK &&
        PQtransactionStatus(preparing_->pg) == PQTRANS_ACTIVE)
        preparing_->cancel();
    preparing_.reset();
}

int Connection::prepareAll(const QStringList& sqls, const QStringList& planned) {
    if (!namesStatements()) {
        int prepared = 0;
        for (const QString& sql : sqls) {
            try {
                if (preparedFor(sql)) ++prepared;
            } catch (const Error&) {
                // The statement's own use prepares it and reports what is wrong.
                if (ahead_) ahead_->refused_.insert(sql);
            }
        }
        return prepared;
    }
    if (preparing_ || depth_ > 0 || sqls.isEmpty()) return 0;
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
    // Outside any transaction: a PREPARE that fails ends the one it is in.
    if (PQtransactionStatus(pg) != PQTRANS_IDLE) return 0;
    // The driver's own way of sending: one simple query of every PREPARE,
    // each answered in turn. The server stops at the first that fails.
    auto p = std::make_unique<Preparing>();
    p->pg = pg;
    p->sqls = sqls;
    QString batch, plans;
    for (const QString& sql : sqls) {
        auto statement = std::make_shared<Prepared>(*this);
        statement->nameFor();
        batch += prepareText(statement->name, sql) + QStringLiteral(";\n");
        if (planned.contains(sql)) {
            // Planned for values unknown, after every PREPARE: the plans'
            // answers are not counted.
            QStringList nulls;
            withMarksReplaced(sql, [&nulls] {
                nulls << QStringLiteral("NULL");
                return QString();
            });
            plans += QStringLiteral("EXPLAIN EXECUTE ") + statement->name +
                     (nulls.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nulls.join(QStringLiteral(", ")))) +
                     QStringLiteral(";\n");
        }
        p->statements.push_back(std::move(statement));
    }
    batch += plans;
    countMessages(1);
    if (!PQsendQuery(pg, batch.toUtf8().constData())) return 0;
    // Kept at once, so that a statement that needs one of them takes the
    // answers first (qt()) and finds it prepared, or prepares it itself
    // when it could not be.
    for (qsizetype i = 0; i < sqls.size(); ++i) {
        p->statements[size_t(i)]->lastUse = ++useClock_;
        prepared_.insert(sqls[i], p->statements[size_t(i)]);
    }
    // The answers are read as they come: the event loop runs meanwhile.
    p->notifier = std::make_unique<QSocketNotifier>(PQsocket(pg), QSocketNotifier::Read);
    QObject::connect(p->notifier.get(), &QSocketNotifier::activated, p->notifier.get(), [this] {
        if (preparing_) readAnswers(false);
    });
    preparing_ = std::move(p);
    return int(sqls.size());
}

bool Connection::readAnswers(bool wait) {
    Preparing& p = *preparing_;
    // Without waiting, only what has come is read; a connection that broke
    // meanwhile ends the answers, and its next statement finds it lost.
    if (!wait && !PQconsumeInput(p.pg)) {
        answersIn();
        return true;
    }
    while (wait || !PQisBusy(p.pg)) {
        PGresult* r = PQgetResult(p.pg);
        if (!r) {
            answersIn();
            return true;
        }
        if (p.answered < p.statements.size()) {
            if (PQresultStatus(r) == PGRES_COMMAND_OK) p.statements[p.answered]->prepared = true;
            else p.refused = true;
            ++p.answered;
        }
        PQclear(r);
    }
    return false;
}

void Connection::answersIn() {
    const std::unique_ptr<Preparing> p = std::move(preparing_);
    bool refusedOne = false, leftOver = false;
    for (size_t i = 0; i < p->statements.size(); ++i) {
        const std::shared_ptr<Prepared>& statement = p->statements[i];
        if (statement->prepared) continue;
        const QString& sql = p->sqls[qsizetype(i)];
        if (prepared_.value(sql) == statement) prepared_.remove(sql);
        // The first one not prepared is the one the server refused (it ran
        // none after it): left to its own use, which reports what is wrong;
        // the ones after it go again.
        if (p->refused && !refusedOne && ahead_) ahead_->refused_.insert(sql);
        else leftOver = true;
        refusedOne = true;
    }
    if (leftOver && ahead_ && p->refused) ahead_->prepareWhenIdle();
}

} // namespace db
