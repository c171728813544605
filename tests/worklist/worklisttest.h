/*
 * Helpers for the work-list tests that write fixture rows straight into the demo database and read
 * single values back. Req holds a default for every column addRequest inserts, so a test sets only
 * the fields that differ. Status, swfin, released and verify are stored as typed SQL nulls when
 * they are null strings or an invalid time. The `extra` columns are each set by their own UPDATE
 * after the INSERT, so the row already exists when they run.
 */
#pragma once
// Helpers of the work-list tests: a small request fixture.
#include "support/testdb.h"

#include <db/db.h>

#include <QDateTime>
#include <QVariant>

namespace wt {

// The first column of the first row, "<none>" without a row.
inline QString scalar(const QString& sql, const db::Params& params = {}) {
    const db::Recordset r = db::open(sql, params);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}

// A null QVariant that still carries the QString type, unlike a default QVariant, which has no
// type at all.
inline QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
inline QVariant nullTime() { return QVariant(QMetaType::fromType<QDateTime>()); }
// A null QString such as swfin's default becomes SQL NULL, while an empty "" is stored as an empty
// string.
inline QVariant textOrNull(const QString& s) { return s.isNull() ? nullText() : QVariant(s); }

struct Req {
    QString num, revenue = QStringLiteral("XR"), hosp = QStringLiteral("H1"), idnum = QStringLiteral("1001");
    QString item = QStringLiteral("XR001"), description = QStringLiteral("CHEST PA");
    QString status = QStringLiteral("X"), swfin, released;
    QDateTime trans = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
    QDateTime verify;
    // The value is everything after the first '=', so "A=1;B=x=y" sets A to "1" and B to "x=y".
    QString extra; // "column=value;..." of further text columns
};

// One request row (text columns beyond the base ones through `extra`).
inline void addRequest(const Req& r) {
    db::execute(QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, ItemID, "
                               "Description, Status, swfin, isReleased, TransDate, VerifyDate) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.num, r.revenue, r.hosp, r.idnum, r.item, r.description, textOrNull(r.status), textOrNull(r.swfin),
                 textOrNull(r.released), r.trans, r.verify.isValid() ? QVariant(r.verify) : nullTime()});
    // SkipEmptyParts means a trailing ';' or an empty `extra` produces no UPDATE.
    for (const QString& pair : r.extra.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString column = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        db::execute(QStringLiteral("UPDATE tbVizivedurRequests SET %1 = ? WHERE RequestNum = ?").arg(column),
                    {value, r.num});
    }
}

// MiddleName is always "M", and the birth date is stored at midnight.
inline void addPatient(const QString& hosp, const QString& last, const QString& first,
                       const QDate& birth = QDate(1980, 5, 17), const QString& sex = QStringLiteral("M")) {
    db::execute(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {hosp, last, first, QStringLiteral("M"), QDateTime(birth, QTime(0, 0)), sex});
}

} // namespace wt
