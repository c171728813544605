#pragma once
// Argument helpers shared by the server procedures.
#include <db/connection.h>
#include <db/error.h>
#include <db/recordset.h>

#include <QDate>
#include <QString>
#include <optional>

namespace server {

// A procedure's refusal: the call fails with the text as a statement error.
[[noreturn]] inline void refuse(const QString& text) { throw db::Error(db::Error::Statement, text); }

// A procedure's writes as one: its own transaction when called alone; inside
// the caller's transaction they go with it (a failure fails the caller's
// transaction whole), so no savepoint is spent on them.
class AllOrNothing {
public:
    explicit AllOrNothing(db::Connection& c) {
        if (c.transactionDepth() == 0) t_.emplace(c);
    }
    void commit() {
        if (t_) t_->commit();
    }

private:
    std::optional<db::Transaction> t_;
};

// ---- Numbers of a call ----------------------------------------------------------
// An argument that is a number: empty text gives 0 (null with `emptyIsNull`);
// any other text that is not a number throws db::Error
// "The <what> "<text>" is not a number.". An amount is bound exactly to the
// four places the amount columns keep; a quantity as the number it is.
QVariant amountArg(const QString& text, const char* what, bool emptyIsNull = false);
QVariant quantityArg(const QString& text, const char* what, bool emptyIsNull = false);

// A date box's text ("mm/dd/yyyy"); an empty or blank box (mask prompt
// characters only) gives no date; any other text that is not a date throws
// db::Error naming it.
std::optional<QDate> dateArg(const QString& text);

// ---- Matching typed names --------------------------------------------------------
// Names are compared with backticks read as apostrophes on both sides: the
// windows replace an apostrophe typed into a search by a backtick, and names
// saved through them may carry either.

// The user's text (trimmed) as a LIKE pattern of db::likePattern, to be
// matched by likeColumn: its "%", "_" and "!" match themselves, backticks
// read as apostrophes.
QString prefixPattern(const QString& text); // "text%"
QString containsPattern(const QString& text); // "%text%"
// An exact text with backticks read as apostrophes.
QString plainName(const QString& text);
// SQL fragments: a column normalised for comparison, and its LIKE / = tests
// against one bound value.
QString normalisedColumn(const QString& col);
QString likeColumn(const QString& col);
QString equalsColumn(const QString& col);

// ---- Look-ups the indexes serve ---------------------------------------------------
// The same matching as above, written so that the indexes of the look-ups
// (expression indexes of the normalised columns) can find the rows: the
// normalised column is compared by its bytes, an exact text with "=", a
// start with the range [start, start + the highest character).

// A condition with its bound values, in order.
struct Match {
    QString sql;
    QVariantList args;
};

// The column in its normalised, byte-wise compared form (what the indexes
// hold); also the sort key of a list that follows such an index.
QString searchKey(const db::Connection& c, const QString& col);
// The normalised column equals the text (trimmed, backticks as apostrophes).
Match keyEquals(const db::Connection& c, const QString& col, const QString& text);
// The normalised column starts with the text (trimmed, backticks as apostrophes).
Match keyStartsWith(const db::Connection& c, const QString& col, const QString& text);
// The normalised column holds the text anywhere (a trigram index serves it
// on PostgreSQL where the extension is installed).
Match textContains(const QString& col, const QString& text);

// A page of a list: the optional arguments a[first] (the first row, from 0)
// and a[first + 1] (the number of rows) give " LIMIT ? OFFSET ?" and append
// their values; without them the whole list (empty text). A page needs an
// ORDER BY that orders every row. Values that are not whole numbers >= 0
// (the count > 0) throw db::Error.
QString pageClause(const QStringList& a, int first, QVariantList& args);

// The rows with a computed Age column added (whole years at the server's date;
// null without a birth date) to a recordset that has a BirthDate column.
db::Recordset withAge(db::Connection& c, const db::Recordset& r);
// Whole years from a birth date to `today`; -1 without a birth date.
int ageAt(const QVariant& birth, const QDate& today);

// ---- Ward requests --------------------------------------------------------------
// The condition that a ward-request line (the RecordStatus column of the
// alias, "n." say, or of the one table when empty) is still open: pending
// (no mark) or with its request form printed ("P"). Cancelled ("R"), sent
// for payment ("X") and charged lines are closed. The inbox lists the open
// lines; the pending checks of the discharge count them.
QString openWardLine(const QString& alias = {});

// ---- Doctors --------------------------------------------------------------------
// A doctor's name as the result window shows a stored result's doctors, and
// so as the printed result names its signatories: first, middle and last
// name joined by single blanks, a missing part left out ("MARIA LOPEZ
// SANTOS"); over the tbCoDoctor row of the alias ("d" say).
QString doctorNameSql(const QString& alias);
// A requesting doctor as every paper names him (the printed result, charge
// slips, assessment slips, request forms): his name as above when `code` (an
// SQL expression) is the code of a doctor on file, else `shown` (an SQL
// expression: the name the window showed, an outside doctor's).
QString doctorPrintNameSql(const QString& code, const QString& shown);
// fn_DoctorPrintName's statement (code and name shown bound), for a list of
// statements prepared ahead.
QString doctorPrintNameStatement();
// A doctor's name as fn_GetDoctorsName gives it: "Last, First Middle", a
// missing part left out.
QString doctorsName(const QString& last, const QString& first, const QString& middle);

} // namespace server
