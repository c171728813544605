// Transactions, key counters and the server's clock: BeginTrans, CommitTrans
// and RollbackTrans (nested ones as savepoints), lockTable, nextKey and
// nextKeys, serverNow, and SaveScope, a save's one time and block of keys.
#include "connection.h"
#include "preparedahead.h"

#include <platform/processstate.h>

#include <QRegularExpression>

namespace db {

namespace {
QDateTime g_serverNowOverride;

// A date-time the server sent (PostgreSQL: a date-time; SQLite: its text).
QDateTime serverTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

void Connection::BeginTrans() {
    if (depth_ > 0) {
        execute(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
        ++depth_;
        return;
    }
    // A cursor's own transaction ends first, and nothing is read in the
    // middle of a cursor's rows.
    settleCursors(true);
    // Nothing of the transaction has run yet when its BEGIN finds the
    // connection gone: it begins on a reopened one. The catalogue's text
    // lengths, where a table was altered or dropped since they were read,
    // are read again before it, not by its first row.
    againIfLost([this] {
        if (!lost_) readCatalogue();
        execute(dialect_->beginTransaction());
    });
    ++depth_;
}

void Connection::CommitTrans() {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("No transaction is active."));
    const auto refuseFailedRows = [this] {
        if (batchFailedDepth_ > 0) throw Error(Error::Statement, batchFailure_);
        // A failure someone caught and went on from: the server would answer
        // the COMMIT by rolling everything back without an error.
        if (abortedDepth_ > 0)
            throw Error(Error::Statement, QStringLiteral("A statement of this transaction failed: %1 Nothing of it "
                                                         "was saved.")
                                              .arg(asSentence(abortReason_)));
    };
    if (abandoned_) {
        // The connection was lost inside this transaction: it is gone whole.
        depth_ = 0;
        abandoned_ = false;
        abortedDepth_ = 0;
        throw Error(Error::Unavailable, QString::fromLatin1(kTransactionLost));
    }
    if (depth_ > 1) {
        // A savepoint that cannot be released is still there: the depth stays.
        // (The statement writes the rows still held first.)
        refuseFailedRows();
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
        --depth_;
        return;
    }
    try {
        refuseFailedRows();
        execute(QStringLiteral("COMMIT")); // writes the rows still held first
    } catch (const Error&) {
        // A COMMIT that failed may leave the transaction open (SQLite keeps it
        // after a deferred constraint or a busy database) or may have ended
        // it (PostgreSQL): roll back whatever is left, so that the depth, 0,
        // is what the database holds and the next transaction can begin.
        // Rows held or failed to be written go with it.
        depth_ = 0;
        batch_.clear();
        batchFailedDepth_ = 0;
        abortedDepth_ = 0;
        try {
            execute(QStringLiteral("ROLLBACK"));
        } catch (const Error&) {}
        retired_.clear();
        throw;
    }
    depth_ = 0;
    retired_.clear();
}

void Connection::RollbackTrans() {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("No transaction is active."));
    // Rows still held belong to this level (a savepoint writes what was held
    // before it) and go with it, as does a failure to write held rows.
    batch_.clear();
    if (batchFailedDepth_ >= depth_) batchFailedDepth_ = 0;
    // Rolling back to the savepoint before the failed statement makes the
    // transaction usable again.
    if (abortedDepth_ >= depth_) abortedDepth_ = 0;
    if (abandoned_) {
        // Lost with the connection: nothing is left to roll back.
        if (--depth_ == 0) abandoned_ = false;
        return;
    }
    if (depth_ > 1) {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_ - 1));
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
        --depth_;
        return;
    }
    // A ROLLBACK fails only when no transaction is left (lost connection,
    // already rolled back by the database): either way none is open after it.
    depth_ = 0;
    execute(QStringLiteral("ROLLBACK"));
    retired_.clear();
}

void Connection::lockTable(const QString& table) {
    if (depth_ <= 0) throw Error(Error::Statement, QStringLiteral("A table is locked only inside a transaction."));
    const QString sql = dialect_->lockTableStatement(table);
    if (!sql.isEmpty()) execute(sql);
}

void Connection::BeginLocked(const QStringList& tables, int waitSeconds) {
    const qint64 bound = qint64(std::max(waitSeconds, 0)) * 1000;
    if (dialect_->locksAtBegin()) {
        // An outer transaction holds the database's write lock already.
        if (depth_ > 0) {
            BeginTrans();
            return;
        }
        execute(dialect_->lockWaitStatement(bound, timeout_));
        const auto unbound = [this] { execute(dialect_->lockWaitStatement(-1, timeout_)); };
        try {
            BeginTrans();
        } catch (const Error&) {
            try {
                unbound();
            } catch (const Error&) {}
            throw;
        }
        unbound();
        return;
    }
    BeginTrans();
    try {
        execute(dialect_->lockWaitStatement(bound, timeout_));
        for (const QString& table : tables) lockTable(table);
        // A transaction of its own gives the bound back as it ends; a
        // savepoint leaves the outer transaction's wait as it was.
        if (depth_ > 1) execute(dialect_->lockWaitStatement(-1, timeout_));
    } catch (const Error&) {
        try {
            RollbackTrans();
        } catch (const Error&) {}
        throw;
    }
}

namespace {
struct WorkRowsWait {
    int seconds = 5;
};
} // namespace

int Connection::workRowsWaitSeconds() { return platform::processWide<WorkRowsWait>().seconds; }
void Connection::setWorkRowsWaitSeconds(int seconds) { platform::processWide<WorkRowsWait>().seconds = seconds; }

int Connection::executeUnlessHeld(const QString& sql, const Params& params) {
    if (depth_ > 0 || !dialect_->locksAtBegin()) return execute(sql, params);
    execute(dialect_->lockWaitStatement(qint64(workRowsWaitSeconds()) * 1000, timeout_));
    const auto unbound = [this] { execute(dialect_->lockWaitStatement(-1, timeout_)); };
    try {
        const int n = execute(sql, params);
        unbound();
        return n;
    } catch (const Error&) {
        try {
            unbound();
        } catch (const Error&) {}
        throw;
    }
}

qlonglong Connection::nextKey(const QString& counter, const QString& table, const QString& column) {
    const auto reserved = reservedKeys_.find(counter);
    if (table.isEmpty() && reserved != reservedKeys_.end() && reserved->first <= reserved->second)
        return reserved->first++;
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString floor = QStringLiteral("0");
    if (!table.isEmpty()) {
        if (!identifier.match(table).hasMatch() || !identifier.match(column).hasMatch())
            throw Error(Error::Statement,
                        QStringLiteral("The key column %1.%2 is not a plain name.").arg(table, column));
        floor = QStringLiteral("COALESCE((SELECT MAX(%2) FROM %1), 0)").arg(table, column);
    }
    // One statement: the counter's row is made (from 0) or moved on, past the
    // floor (read once, into the row offered), and locked until the caller's
    // transaction ends. Inside a save whose time was not read yet, the save's
    // time comes with it.
    const bool clock = saveScopes_ > 0 && !pinnedNow_.isValid() && !g_serverNowOverride.isValid();
    const Recordset r = open(QStringLiteral("INSERT INTO tbVizivedurKeyCounters (CounterName, LastValue) "
                                            "VALUES (?, CASE WHEN 0 >= %1 THEN 0 ELSE %1 END + 1) "
                                            "ON CONFLICT (CounterName) DO UPDATE SET LastValue = "
                                            "CASE WHEN tbVizivedurKeyCounters.LastValue >= excluded.LastValue "
                                            "THEN tbVizivedurKeyCounters.LastValue + 1 ELSE excluded.LastValue END "
                                            "RETURNING LastValue%2")
                                 .arg(floor, clock ? QStringLiteral(", ") + dialect_->nowExpression() : QString()),
                             {counter});
    if (clock) pinnedNow_ = serverTime(r.valueAt(0, 1));
    return r.valueAt(0, 0).toLongLong();
}

qlonglong Connection::nextKeys(const QString& counter, qlonglong count) { return drawKeys(counter, count, nullptr); }

qlonglong Connection::drawKeys(const QString& counter, qlonglong count, QDateTime* now) {
    if (count < 1) throw Error(Error::Statement, QStringLiteral("A block of keys holds at least one value."));
    // One statement: the counter's row is made or moved on by the whole block.
    const Recordset r = open(PreparedAhead::keyBlockStatement(*dialect_, now), {counter, count, count});
    if (now) *now = serverTime(r.valueAt(0, 1));
    return r.valueAt(0, 0).toLongLong() - count + 1;
}

SaveScope::SaveScope(Connection& c) : c_(c), outerNow_(c.pinnedNow_), outerKeys_(c.reservedKeys_) { ++c.saveScopes_; }

SaveScope::~SaveScope() {
    --c_.saveScopes_;
    c_.pinnedNow_ = outerNow_;
    c_.reservedKeys_ = outerKeys_;
}

QDateTime SaveScope::now() const { return c_.serverNow(); }

qlonglong SaveScope::reserveKeys(const QString& counter, qlonglong count) {
    if (count < 1) return 0;
    // The save's time comes with its numbers when it was not read yet: one
    // statement, not two.
    const bool clock = !c_.pinnedNow_.isValid() && !g_serverNowOverride.isValid();
    const qlonglong first = c_.drawKeys(counter, count, clock ? &c_.pinnedNow_ : nullptr);
    c_.reservedKeys_.insert(counter, {first, first + count - 1});
    return first;
}

QDateTime Connection::serverNow() {
    if (g_serverNowOverride.isValid()) return g_serverNowOverride;
    if (pinnedNow_.isValid()) return pinnedNow_;
    QDateTime now;
    againIfLost([&] { now = serverTime(open(dialect_->nowQuery()).valueAt(0, 0)); });
    if (saveScopes_ > 0) pinnedNow_ = now; // the save's one time
    return now;
}

QDateTime Connection::serverNowFrom(const QVariant& value) const {
    if (g_serverNowOverride.isValid()) return g_serverNowOverride;
    if (pinnedNow_.isValid()) return pinnedNow_;
    return serverTime(value);
}

void Connection::setServerNowForTests(const QDateTime& now) { g_serverNowOverride = now; }

void Connection::pinServerNow(const QVariant& value) {
    if (saveScopes_ > 0 && !pinnedNow_.isValid() && !value.isNull()) pinnedNow_ = serverTime(value);
}

} // namespace db
