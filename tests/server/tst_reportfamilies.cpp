// The report families' rows and their order: the rows a template groups are
// ordered by the grouping's labels compared by their characters (capitals
// before small letters, whatever the database's own collation), then by
// time, then as they were written; the labels are the ones the templates
// print (a doctor's or an employee's name, "(NONE)", the status words).
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QTest>

using tst::TestDb;

namespace {

// The values of one column of a procedure's rows, in order.
QStringList column(const QString& procedure, const QStringList& args, const QString& field) {
    // The rows are read in the order the procedure returns them, so the comparisons check ordering
    // as well as content.
    const db::Recordset r = db::call(procedure, args);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.textAt(i, field);
    return out;
}

} // namespace

class TstReportFamilies : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::fresh(); }

    void chargeLinesByGrouping_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QStringList>("groups");
        // Worked order: R6 has no description, so its empty label comes first; "B EXAM" precedes
        // "a exam" because capital B sorts before small a; R3 (03-02) precedes R7 (03-03) by time;
        // R1 and R5 share a time and keep their insert order. With no kinds given, the fee line R4
        // appears in none of these rows.
        QTest::newRow("item") << "ITEM"
                              << ""
                              << "" << QStringList{"R6", "R2", "R3", "R7", "R1", "R5"}
                              << QStringList{"", "B EXAM", "a exam", "a exam", "b exam", "b exam"};
        // "Abe" (R2 at 07:00, then R5 at 08:00) precedes "abe" (R3) by case; "zed" keeps R1 before
        // R7 by day.
        QTest::newRow("user") << "USER"
                              << ""
                              << "" << QStringList{"R6", "R2", "R5", "R3", "R1", "R7"}
                              << QStringList{"", "Abe", "Abe", "abe", "zed", "zed"};
        // Within each day the lines follow the item order of the first row, so day 03-02 holds R6,
        // R2, R3, R1, R5 and R7 alone falls on 03-03.
        QTest::newRow("day, then item") << "DAY/ITEM"
                                        << ""
                                        << "" << QStringList{"R6", "R2", "R3", "R1", "R5", "R7"}
                                        << QStringList{"2026-03-02", "2026-03-02", "2026-03-02",
                                                       "2026-03-02", "2026-03-02", "2026-03-03"};
        // Kind C prints as EXAMINATIONS, F as READERS' FEES, and both R and the kindless R6 as
        // SUPPLIES AND OTHERS; the labels sort E, R, S, and R6 (05:00) precedes R2 (07:00).
        QTest::newRow("kind, with the fees")
            << "KIND"
            << "CRF"
            << "" << QStringList{"R1", "R3", "R5", "R7", "R4", "R6", "R2"}
            << QStringList{"EXAMINATIONS",  "EXAMINATIONS",        "EXAMINATIONS",       "EXAMINATIONS",
                           "READERS' FEES", "SUPPLIES AND OTHERS", "SUPPLIES AND OTHERS"};
        // Every label is empty, so the order is by time alone: R6 at 05:00, then R1, R3, R5 at
        // 08:00 in insert order.
        QTest::newRow("none, exams of out-patients")
            << "NONE"
            << "C"
            << "O" << QStringList{"R6", "R1", "R3", "R5"} << QStringList{"", "", "", ""};
        // R7, whose IdNum ends in a space, is expected among the in-patients beside R2.
        QTest::newRow("patient type, in-patients")
            << "PATIENTTYPE"
            << ""
            << "I" << QStringList{"R2", "R7"} << QStringList{"IN-PATIENT", "IN-PATIENT"};
        // "(NONE)" sorts before "DOC, TOR" because an opening parenthesis precedes D; the reader's
        // label is LastName, FirstName from tbCoDoctor.
        QTest::newRow("reader, fees (and the line without a kind)")
            << "READER"
            << "F"
            << "" << QStringList{"R6", "R4"} << QStringList{"(NONE)", "DOC, TOR"};
    }
    void chargeLinesByGrouping() {
        QFETCH(QString, order);
        QFETCH(QString, kinds);
        QFETCH(QString, patientType);
        QFETCH(QStringList, slips);
        QFETCH(QStringList, groups);
        // DR1 is the reader every fee line is given below, which yields the "DOC, TOR" label.
        TestDb::exec("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('DR1', 'DOC', 'TOR');");
        // Slip, kind, description, user, admission or visit, time.
        const QList<QStringList> lines = {
            {"R1", "C", "b exam", "zed", "100B", "2026-03-02 08:00:00"},
            {"R2", "R", "B EXAM", "Abe", "1007", "2026-03-02 07:00:00"},
            {"R3", "C", "a exam", "abe", "100B", "2026-03-02 08:00:00"},
            {"R4", "F", "_x", "abe", "100B", "2026-03-02 06:00:00"},
            {"R5", "C", "b exam", "Abe", "200B", "2026-03-02 08:00:00"},
            {"R6", "", "", "", "", "2026-03-02 05:00:00"},
            {"R7", "C", "a exam", "zed", "3007 ", "2026-03-03 08:00:00"},
        };
        for (const QStringList& l : lines) {
            // Empty description, user and visit become NULL rather than an empty string; LineKind
            // is passed as written, so R6's kind is stored empty, not NULL.
            const auto orNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
            db::execute("INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, Description, UserID, IdNum, "
                        "ReaderID, Amount, TransDate) VALUES (?, ?, 'XR', ?, ?, ?, ?, 1, ?)",
                        {l[0], l[1], orNull(l[2]), orNull(l[3]), orNull(l[4]),
                         l[1] == "F" ? QVariant("DR1") : QVariant(),
                         QDateTime::fromString(l[5], "yyyy-MM-dd HH:mm:ss")});
        }
        // The range runs month/day/year from 03/02 to 03/03, covering both days; grouping, kinds
        // and patient type take places four to six.
        const QStringList args{"", "03/02/2026", "03/03/2026", order, kinds, patientType, ""};
        QCOMPARE(column("spRadio_RptCharges", args, "RefNum"), slips);
        QCOMPARE(column("spRadio_RptCharges", args, "GroupKey"), groups);
    }

    void requestsByGrouping_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("groups");
        // X prints as PENDING (Q5 at 06:00, then Q3 at 09:00), Y as RESULT DRAFTED, V as VERIFIED,
        // and V with isReleased set as RELEASED; Q6 (status R) is expected in neither row.
        QTest::newRow("status") << "STATUS" << QStringList{"Q5", "Q3", "Q4", "Q2", "Q1"}
                                << QStringList{"PENDING", "PENDING", "RELEASED", "RESULT DRAFTED", "VERIFIED"};
        // RAD9 reads the employee's name ZULU, ANA over the doctor's ALPHA, BO; the unknown code
        // ZZ prints as itself and sorts after ZULU because U precedes Z.
        QTest::newRow("radiologist") << "RADIOLOGIST" << QStringList{"Q3", "Q5", "Q2", "Q1", "Q4"}
                                     << QStringList{"(NONE)", "MIDDLE, CY", "MIDDLE, CY", "ZULU, ANA", "ZZ"};
    }
    void requestsByGrouping() {
        QFETCH(QString, order);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, groups);
        // An employee and a doctor share a code (the employee's name is read), a
        // doctor has only a doctor's code, a code names nobody.
        TestDb::exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName) VALUES ('RAD9', 'ZULU', 'ANA');\n"
                     "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('RAD9', 'ALPHA', 'BO');\n"
                     "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D5', 'MIDDLE', 'CY');");
        // Request, status, released, reader, time.
        const QList<QStringList> rows = {
            {"Q1", "V", "", "RAD9", "08:00:00"}, {"Q2", "Y", "", "D5", "07:00:00"}, {"Q3", "X", "", "", "09:00:00"},
            {"Q4", "V", "1", "ZZ", "10:00:00"},  {"Q5", "X", "", "D5", "06:00:00"}, {"Q6", "R", "", "D5", "05:00:00"},
        };
        // Every request falls on 03-02 at its own time; an empty release flag or reader code is
        // stored as NULL.
        for (const QStringList& r : rows)
            db::execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, Description, Status, "
                        "isReleased, RadCode, TransDate) VALUES (?, 'XR', 'H1', '100B', 'CHEST', ?, ?, ?, ?)",
                        {r[0], r[1], r[2].isEmpty() ? QVariant() : QVariant(r[2]),
                         r[3].isEmpty() ? QVariant() : QVariant(r[3]),
                         QDateTime(QDate(2026, 3, 2), QTime::fromString(r[4], "HH:mm:ss"))});
        // Ten places: the revenue code XR, a one-day range and the grouping fourth; the rest are
        // left empty.
        const QStringList args{"XR", "03/02/2026", "03/02/2026", order, "", "", "", "", "", ""};
        QCOMPARE(column("spRadio_RptRequests", args, "RequestNum"), requests);
        QCOMPARE(column("spRadio_RptRequests", args, "GroupKey"), groups);
    }
};

RIS_TEST(TstReportFamilies)
#include "tst_reportfamilies.moc"
