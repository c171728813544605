// The work rows the preparing procedures write before a report reads them
// (the daily and monthly census, the daily films used and wasted, the
// admissions' census and discharges) and the section's audit trail: every
// value of every row, on a fixture with the cases that decide them (rooms
// without a station or not on file, patients and doctors not on file, in-
// and out-patients, the day's first and last second and the seconds just
// outside it, cancelled, released and verified requests, other users' and
// other kinds' rows that must stay).
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QTest>

using tst::TestDb;

namespace {

// The server time stamped into every prepared row's PreparedAt. It is later than every fixture
// time, so the procedures must take their day from their arguments.
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 0));

// The rows of a statement, each as its values joined by "|": null as "~",
// the `numbers` columns as numbers (the backends give NUMERIC differently).
QStringList dump(const QString& sql, const QStringList& numbers = {}) {
    const db::Recordset r = db::open(sql);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList values;
        for (int f = 0; f < r.fieldCount(); ++f) {
            const QVariant v = r.rows().at(i).at(f);
            // Null prints as ~ so it differs from an empty string. In censusRows, room R2's NULL
            // station comes out empty ("R2||"), not as ~.
            if (v.isNull()) values << QStringLiteral("~");
            else if (numbers.contains(r.fieldName(f), Qt::CaseInsensitive)) values << QString::number(v.toDouble());
            else values << db::Recordset::textOf(v);
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Two sections, rooms with a station, with none, with an empty one; a
// patient and a doctor on file. The requests of 03/02/2026 around it.
void requestsFixture() {
    // Section XR has Gtype '1' and form XRAY, and US has Gtype '2'. R1 has station S1, R2 a NULL
    // station and R3 an empty one.
    TestDb::exec("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName) "
                 "VALUES ('XR', 'XRAY', '1', 'X-RAY');\n"
                 "INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName) "
                 "VALUES ('US', 'ULTRASOUND', '2', 'ULTRASOUND');\n"
                 "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R1', 'WARD', 'S1');\n"
                 "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R2', 'WARD', NULL);\n"
                 "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R3', 'PRIV', '');\n"
                 "INSERT INTO tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H1', 'DOE', 'JANE', 'F');\n"
                 "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'SMITH', 'ANN');");
    // Request, section, patient, admission or visit, exam, description,
    // status, released, room, doctor, time.
    const QList<QStringList> rows = {
        {"Q1", "XR", "H1", "1007", "X01", "CHEST", "X", "", "R1", "D1", "2026-03-02 00:00:00"},
        {"Q2", "XR", "H1", "1007", "X02", "SKULL", "V", "", "R2", "", "2026-03-02 23:59:59"},
        {"Q3", "XR", "H2", "2008 ", "", "", "Y", "", "R3", "D9", "2026-03-02 12:00:00"},
        {"Q4", "XR", "H1", "1007", "X01", "CHEST", "X", "1", "R9", "", "2026-03-02 12:30:00"},
        {"Q5", "XR", "H1", "1007", "X01", "CHEST", "X", "", "", "", "2026-03-02 13:00:00"},
        {"Q6", "XR", "H1", "100B", "X01", "CHEST", "X", "", "", "D1", "2026-03-02 10:00:00"},
        {"Q7", "XR", "H1", "1007", "X01", "CHEST", "R", "", "R1", "", "2026-03-02 11:00:00"},
        {"Q8", "XR", "H1", "1007", "X01", "CHEST", "X", "", "R1", "", "2026-03-01 23:59:59"},
        {"Q9", "XR", "H1", "1007", "X01", "CHEST", "X", "", "R1", "", "2026-03-03 00:00:00"},
        {"Q10", "US", "H1", "1007", "U01", "ABDOMEN", "X", "", "R1", "", "2026-03-02 11:00:00"},
    };
    // Empty fixture fields become NULL. Status, patient and IdNum stay text as given, so Q3's
    // IdNum keeps its trailing space.
    const auto orNull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // Q1 and Q2 take the day's first and last second, and Q8 and Q9 the seconds just outside it.
    // Q3's patient H2 and doctor D9 are not on file. Q4 is released, in room R9 that is not on
    // file. Q5 has no room. Q6's IdNum 100B is the only one with a letter. Q7 has status R. Q10
    // belongs to US.
    for (const QStringList& q : rows)
        db::execute(
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, ItemID, Description, "
            "Status, isReleased, RoomID, RequestDoctorCode, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {q[0], q[1], q[2], q[3], orNull(q[4]), orNull(q[5]), q[6], orNull(q[7]), orNull(q[8]), orNull(q[9]),
             QDateTime::fromString(q[10], "yyyy-MM-dd HH:mm:ss")});
    // Q1's exam and supply lines count in its amount, its reader's fee not.
    TestDb::exec("INSERT INTO tbRadioCharges (RefNum, RequestNum, LineKind, RevenueID, Amount, UserID) "
                 "VALUES ('C1', 'Q1', 'C', 'XR', 100, 'REC1');\n"
                 "INSERT INTO tbRadioCharges (RefNum, RequestNum, LineKind, RevenueID, Amount, UserID) "
                 "VALUES ('C1', 'Q1', 'F', 'XR', 40, 'REC1');\n"
                 "INSERT INTO tbRadioCharges (RefNum, RequestNum, LineKind, RevenueID, Amount, UserID) "
                 "VALUES ('C1', 'Q1', 'R', 'XR', 5.5, 'REC1');");
}

// Ordered as text, so Q10 sorts between Q1 and Q2, as the waste rows show.
const char* kCensusRows = "SELECT UserID, PatientType, RequestNum, TransDate, HospNum, IdNum, PatientName, RoomID, "
                          "StationID, SectionName, ItemID, Description, DoctorName, Amount, PreparedAt "
                          "FROM tbRadioDailyCensus ORDER BY UserID, PatientType, RequestNum";
const char* kWasteRows = "SELECT UserID, Kind, RequestNum, TransDate, HospNum, PatientName, SectionName, "
                         "Description, Quantity, PreparedAt FROM tbRadioDailyWaste ORDER BY UserID, Kind, RequestNum";
// Ordered by day, kind, then IdNum. The expected lists of admissionRows_data follow this order.
const char* kAdmRows = "SELECT CensusDay, Kind, IdNum, HospNum, PatientName, Sex, RoomID, RoomClass, StationID, "
                       "AdmDate, DcrDate, DoctorName, PreparedAt FROM tbAdmCensus ORDER BY CensusDay, Kind, IdNum";

} // namespace

class TstPreparedRows : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        // Fixes the instant the procedures write into PreparedAt.
        db::Connection::setServerNowForTests(kNow);
    }

    // One in-patient census of USER1, checked column by column.
    void censusRows() {
        requestsFixture();
        // The user's earlier rows of the type go; the user's other type and
        // another user's rows stay.
        TestDb::exec("INSERT INTO tbRadioDailyCensus (UserID, PatientType, RequestNum) VALUES ('USER1', 'I', 'OLD');\n"
                     "INSERT INTO tbRadioDailyCensus (UserID, PatientType, RequestNum) VALUES ('USER1', 'O', 'OUT');\n"
                     "INSERT INTO tbRadioDailyCensus (UserID, PatientType, RequestNum) VALUES ('USER2', 'I', 'HIS');");
        // '1' selects XR by its Gtype. Q6 (the out-patient), Q7 (status R), Q8 and Q9 (outside the
        // day) and Q10 (US) are left out, while released Q4 and verified Q2 stay.
        db::call("spRadio_DailyIn", {"1", "03/02/2026", "USER1"});
        const QString at = QStringLiteral("|2026-03-05 09:00:00");
        // Q1's Amount 105.5 is its C line of 100 plus its R line of 5.5; the F line of 40 is left
        // out. Requests without charges get 0. A doctor or patient not on file gives ", ", and a
        // room without a station or not on file gives an empty StationID, not null.
        QCOMPARE(dump(kCensusRows, {"Amount"}),
                 (QStringList{
                     "USER1|I|Q1|2026-03-02 00:00:00|H1|1007|DOE, JANE|R1|S1|X-RAY|X01|CHEST|SMITH, ANN|105.5" + at,
                     "USER1|I|Q2|2026-03-02 23:59:59|H1|1007|DOE, JANE|R2||X-RAY|X02|SKULL|, |0" + at,
                     "USER1|I|Q3|2026-03-02 12:00:00|H2|2008 |, |R3||X-RAY|||, |0" + at,
                     "USER1|I|Q4|2026-03-02 12:30:00|H1|1007|DOE, JANE|R9||X-RAY|X01|CHEST|, |0" + at,
                     "USER1|I|Q5|2026-03-02 13:00:00|H1|1007|DOE, JANE|||X-RAY|X01|CHEST|, |0" + at,
                     "USER1|O|OUT|~|~|~|~|~|~|~|~|~|~|~|~",
                     "USER2|I|HIS|~|~|~|~|~|~|~|~|~|~|~|~",
                 }));
    }

    void censusRequests_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("requests");
        // Q6, the only IdNum with a letter, is the day's one out-patient.
        QTest::newRow("out-patients of the day")
            << "spRadio_DailyOut" << QStringList{"1", "03/02/2026", "U"} << "O" << QStringList{"Q6"};
        // A year-first date with '2' selects US and its one request, Q10.
        QTest::newRow("census date form")
            << "spRadio_DailyIn" << QStringList{"2", "2026/03/02", "U"} << "I" << QStringList{"Q10"};
        // Q8 at the first day's last second and Q9 at the last day's first second fall inside the
        // range. Q6, Q7 and Q10 stay out, as in the one-day census.
        QTest::newRow("in-patients of three days")
            << "spRadio_MonthlyIn" << QStringList{"1", "03/01/2026", "03/03/2026", "U"} << "I"
            << QStringList{"Q1", "Q2", "Q3", "Q4", "Q5", "Q8", "Q9"};
        // Q9 is the last day's only request and it is an in-patient, so no row is written and the
        // list is empty.
        QTest::newRow("out-patients of a day without any")
            << "spRadio_MonthlyOut" << QStringList{"1", "03/03/2026", "03/03/2026", "U"} << "O" << QStringList{};
    }
    void censusRequests() {
        QFETCH(QString, procedure);
        QFETCH(QStringList, args);
        QFETCH(QString, type);
        QFETCH(QStringList, requests);
        requestsFixture();
        db::call(procedure, args);
        QCOMPARE(dump(QStringLiteral("SELECT RequestNum FROM tbRadioDailyCensus WHERE UserID = 'U' AND "
                                     "PatientType = '%1' ORDER BY RequestNum")
                          .arg(type)),
                 requests);
        // The whole table is counted, so the procedure wrote no row for another user or type
        // either.
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioDailyCensus").value(0).toInt(), requests.size());
    }

    // Films wasted and used per request, then the used-films report replacing the waste report's
    // rows.
    void dailyWasteRows() {
        requestsFixture();
        // Films wasted on Q1 (two sizes), on the other section's Q10 and on
        // the day before's Q8; films used on Q2.
        TestDb::exec("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1, Film3) VALUES ('Q1', '1', 'W', 2, 1);\n"
                     "INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film8) VALUES ('Q10', '2', 'W', 1);\n"
                     "INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1) VALUES ('Q8', '1', 'W', 5);\n"
                     "INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film2) VALUES ('Q2', '1', 'U', 4);\n"
                     "INSERT INTO tbRadioDailyWaste (UserID, Kind, RequestNum) VALUES ('USER1', 'U', 'OLD');\n"
                     "INSERT INTO tbRadioDailyWaste (UserID, Kind, RequestNum) VALUES ('USER2', 'W', 'HIS');");
        const QString at = QStringLiteral("|2026-03-05 09:00:00");
        // Kind N gets one row for each of the day's requests in either section, except Q2 (status
        // V), Q4 (released) and Q7 (status R). Kind W sums a request's wasted films: Q1's 2 + 1 =
        // 3. Q8's 5 belong to the day before, and Q2's films are used, not wasted. USER1's old U
        // row goes, and USER2's row stays.
        db::call("spRadio_InOutDailyRep_Waste", {"03/02/2026", "USER1", "03/02/2026"});
        QCOMPARE(dump(kWasteRows), (QStringList{
                                       "USER1|N|Q1|2026-03-02 00:00:00|H1|DOE, JANE|X-RAY|CHEST|1" + at,
                                       "USER1|N|Q10|2026-03-02 11:00:00|H1|DOE, JANE|ULTRASOUND|ABDOMEN|1" + at,
                                       "USER1|N|Q3|2026-03-02 12:00:00|H2|, |X-RAY||1" + at,
                                       "USER1|N|Q5|2026-03-02 13:00:00|H1|DOE, JANE|X-RAY|CHEST|1" + at,
                                       "USER1|N|Q6|2026-03-02 10:00:00|H1|DOE, JANE|X-RAY|CHEST|1" + at,
                                       "USER1|W|Q1|2026-03-02 00:00:00|H1|DOE, JANE|X-RAY|CHEST|3" + at,
                                       "USER1|W|Q10|2026-03-02 11:00:00|H1|DOE, JANE|ULTRASOUND|ABDOMEN|1" + at,
                                       "USER2|W|HIS|~|~|~|~|~|~|~",
                                   }));
        // The films used of one day replace every row of the user's.
        db::call("spRadio_InOutDailyRep", {"03/02/2026", "USER1"});
        // USER1's N and W rows are gone, leaving only Q2's 4 used films, and USER2's row is
        // untouched.
        QCOMPARE(dump(kWasteRows), (QStringList{
                                       "USER1|U|Q2|2026-03-02 23:59:59|H1|DOE, JANE|X-RAY|SKULL|4" + at,
                                       "USER2|W|HIS|~|~|~|~|~|~|~",
                                   }));
    }

    void admissionRows_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("rows");
        // Every admission row ends with the PreparedAt from kNow.
        const QString at = QStringLiteral("|2026-03-05 09:00:00");
        // In the house on the day: 1002, admitted at the day's last second, and 1005, discharged
        // at the next day's first second. 1003, admitted at that second, and 1007, discharged the
        // second before the day, are out. Patient H2 not on file gives ", " and an empty sex,
        // while doctor D9 not on file gives an empty name.
        const QStringList inHouse{
            "1001|H1|DOE, JANE|F|R1|WARD|S1|2026-03-01 10:00:00|~|SMITH, ANN" + at,
            "1002|H2|, ||R2|WARD||2026-03-02 23:59:59|~|" + at,
            "1005|H1|DOE, JANE|F|R3|PRIV||2026-02-20 08:00:00|2026-03-03 00:00:00|" + at,
        };
        // Discharged within the day, at its first second (1004) and its last second (1006). Room
        // R9 is not on file, which leaves RoomClass and StationID empty.
        const QStringList out{
            "1004|H1|DOE, JANE|F|R1|WARD|S1|2026-02-20 08:00:00|2026-03-02 00:00:00|SMITH, ANN" + at,
            "1006|H1|DOE, JANE|F|R9|||2026-02-20 08:00:00|2026-03-02 23:59:59|" + at,
        };
        // Each list ends with the two KEEP rows. This matches the ORDER BY only because A, D and S
        // all sort before X.
        const auto prefixed = [](const QString& kind, const QStringList& rows) {
            QStringList r;
            for (const QString& row : rows) r << "2026-03-02|" + kind + "|" + row;
            return r + QStringList{"2026-03-02|X|KEEP|~|~|~|~|~|~|~|~|~|~",
                                   "2026-03-03|" + kind + "|KEEP|~|~|~|~|~|~|~|~|~|~"};
        };
        QTest::newRow("in the house") << "sp_adm_censusallpatient"
                                      << "A" << prefixed("A", inHouse);
        QTest::newRow("in the house, by station") << "sp_adm_censusbystation"
                                                  << "S" << prefixed("S", inHouse);
        QTest::newRow("discharged") << "sp_Adm_DailyDischarges"
                                    << "D" << prefixed("D", out);
    }
    // The same admissions go to all three procedures; only the kind and the expected rows change.
    void admissionRows() {
        QFETCH(QString, procedure);
        QFETCH(QString, kind);
        QFETCH(QStringList, rows);
        requestsFixture();
        // Admission, patient, admitted, room, doctor, discharged.
        const QList<QStringList> admissions = {
            {"1001", "H1", "2026-03-01 10:00:00", "R1", "D1", ""},
            {"1002", "H2", "2026-03-02 23:59:59", "R2", "", ""},
            {"1003", "H1", "2026-03-03 00:00:00", "R1", "D1", ""},
            {"1004", "H1", "2026-02-20 08:00:00", "R1", "D1", "2026-03-02 00:00:00"},
            {"1005", "H1", "2026-02-20 08:00:00", "R3", "D9", "2026-03-03 00:00:00"},
            {"1006", "H1", "2026-02-20 08:00:00", "R9", "", "2026-03-02 23:59:59"},
            {"1007", "H1", "2026-02-20 08:00:00", "R1", "D1", "2026-03-01 23:59:59"},
        };
        // An empty time binds a null typed as QDateTime rather than an untyped null.
        const auto when = [](const QString& t) {
            return t.isEmpty() ? QVariant(QMetaType::fromType<QDateTime>())
                               : QVariant(QDateTime::fromString(t, "yyyy-MM-dd HH:mm:ss"));
        };
        for (const QStringList& p : admissions)
            db::execute("INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AttendingDR1, DcrDate) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        {p[0], p[1], when(p[2]), p[3], p[4].isEmpty() ? QVariant() : QVariant(p[4]), when(p[5])});
        // The day's earlier rows of the kind go; another kind's and another day's stay.
        db::execute("INSERT INTO tbAdmCensus (CensusDay, Kind, IdNum) VALUES ('2026-03-02', ?, 'OLD')", {kind});
        db::execute("INSERT INTO tbAdmCensus (CensusDay, Kind, IdNum) VALUES ('2026-03-02', 'X', 'KEEP')");
        db::execute("INSERT INTO tbAdmCensus (CensusDay, Kind, IdNum) VALUES ('2026-03-03', ?, 'KEEP')", {kind});
        db::call(procedure, {"03/02/2026", ""});
        QCOMPARE(dump(kAdmRows), rows);
    }

    // The audit trail: the audit rows of the section (its keyword in any
    // case) and its requests' events, by day and time; at one time the
    // audit rows first, as written, then the requests' events in the
    // requests' order, each request's taking before its cancellation or
    // verification.
    void auditTrail() {
        requestsFixture();
        // Only the sections, rooms, patient and doctor stay from the fixture. E1 and E2 supply the
        // names the trail shows.
        TestDb::exec("DELETE FROM tbVizivedurRequests;\nDELETE FROM tbRadioCharges;\n"
                     "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName) VALUES ('E1', 'ONE', 'EMP');\n"
                     "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName) VALUES ('E2', 'TWO', 'EMP');");
        // Saved B's lower-case form still matches XRAY, and the row with a null employee appears
        // with ~. The ULTRASOUND row and the row from the day before stay out.
        const QList<QStringList> log = {
            {"E1", "XRAY", "Saved A", "2026-03-02 08:00:00"}, {"E1", "xray", "Saved B", "2026-03-02 08:00:00"},
            {"", "XRAY", "Anon", "2026-03-02 07:00:00"},      {"E2", "ULTRASOUND", "Other", "2026-03-02 08:00:00"},
            {"E1", "XRAY", "Before", "2026-03-01 23:59:59"},
        };
        for (const QStringList& l : log)
            db::execute("INSERT INTO tbBuildUserUpdateLog (EmployeeID, Form, Remarks, LogDate) VALUES (?, ?, ?, ?)",
                        {l[0].isEmpty() ? QVariant() : QVariant(l[0]), l[1], l[2],
                         QDateTime::fromString(l[3], "yyyy-MM-dd HH:mm:ss")});
        // Request, description, status, cancel reason, verified by, taken, verified (on the request).
        const QList<QStringList> requests = {
            {"A", "CHEST", "V", "", "E2", "2026-03-02 08:00:00", ""},
            {"B", "SKULL", "R", "dup", "", "2026-03-02 07:30:00", ""},
            {"C", "", "X", "", "", "2026-03-02 09:00:00", ""},
            {"D", "HAND", "V", "", "E2", "2026-03-02 06:00:00", ""},
            {"E", "FOOT", "X", "", "", "2026-03-02 08:00:00", ""},
            {"F", "KNEE", "V", "", "e2", "2026-03-02 10:00:00", "2026-03-03 08:00:00"},
            {"G", "KNEE", "X", "", "", "2026-03-03 00:00:00", ""},
            {"H", "HAND", "V", "", "E2", "2026-03-02 05:00:00", "2026-03-02 06:30:00"},
        };
        // C's null description gives "Requested  (C)" with two spaces. F's verification on the
        // next day still appears, and its lower-case e2 still finds E2's name. G, taken the next
        // day, stays out. D is verified but has neither a VerifyDate nor a result, so it gets no
        // verification line.
        for (const QStringList& q : requests)
            db::execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, Description, Status, "
                        "CancelReason, VerifiedBy, TransDate, VerifyDate) VALUES (?, 'XR', 'H1', '1007', ?, ?, ?, ?, "
                        "?, ?)",
                        {q[0], q[1].isEmpty() ? QVariant() : QVariant(q[1]), q[2], q[3], q[4],
                         QDateTime::fromString(q[5], "yyyy-MM-dd HH:mm:ss"),
                         q[6].isEmpty() ? QVariant(QMetaType::fromType<QDateTime>())
                                        : QVariant(QDateTime::fromString(q[6], "yyyy-MM-dd HH:mm:ss"))});
        // A's result verified at nine; A taken by e1 (its charge line's user).
        TestDb::exec("INSERT INTO tbVizivedurResults (RequestNum, RevenueID, VerifyDate) "
                     "VALUES ('A', 'XR', '2026-03-02 09:00:00');\n"
                     "INSERT INTO tbRadioCharges (RefNum, RequestNum, LineKind, RevenueID, Amount, UserID) "
                     "VALUES ('C1', 'A', 'C', 'XR', 1, 'e1');");
        // Gives a header of the field names, then each row with null as ~. Unlike dump, it turns
        // no column into a number.
        const auto trail = [] {
            const db::Recordset r = db::call("spRadio_RptAuditLog", {"XRAY", "03/02/2026", "03/02/2026"});
            QStringList fields;
            for (int f = 0; f < r.fieldCount(); ++f) fields << r.fieldName(f);
            QStringList got{fields.join(QLatin1Char('|'))};
            for (int i = 0; i < r.rowCount(); ++i) {
                QStringList values;
                for (int f = 0; f < r.fieldCount(); ++f) {
                    const QVariant v = r.rows().at(i).at(f);
                    values << (v.isNull() ? QStringLiteral("~") : db::Recordset::textOf(v));
                }
                got << values.join(QLatin1Char('|'));
            }
            return got;
        };
        const QString d = QStringLiteral("2026-03-02 ");
        // Request events carry RevenueID XR as their Form, and an empty, not null, EmployeeID when
        // no user is known. A's request takes e1 from its charge line. Its verification takes the
        // result's 09:00 and VerifiedBy E2, since the request has no VerifyDate.
        QStringList expected{
            "LogDate|EmployeeID|Form|Remarks|EmployeeName|LogDay|GroupKey|SubKey",
            d + "05:00:00||XR|Requested HAND (H)||2026-03-02|2026-03-02|~",
            d + "06:00:00||XR|Requested HAND (D)||2026-03-02|2026-03-02|~",
            d + "06:30:00|E2|XR|Verified the result of H|TWO, EMP|2026-03-02|2026-03-02|~",
            d + "07:00:00|~|XRAY|Anon||2026-03-02|2026-03-02|~",
            d + "07:30:00||XR|Requested SKULL (B)||2026-03-02|2026-03-02|~",
            d + "07:30:00||XR|Cancelled B: dup||2026-03-02|2026-03-02|~",
            d + "08:00:00|E1|XRAY|Saved A|ONE, EMP|2026-03-02|2026-03-02|~",
            d + "08:00:00|E1|xray|Saved B|ONE, EMP|2026-03-02|2026-03-02|~",
            d + "08:00:00|e1|XR|Requested CHEST (A)|ONE, EMP|2026-03-02|2026-03-02|~",
            d + "08:00:00||XR|Requested FOOT (E)||2026-03-02|2026-03-02|~",
            d + "09:00:00|E2|XR|Verified the result of A|TWO, EMP|2026-03-02|2026-03-02|~",
            d + "09:00:00||XR|Requested  (C)||2026-03-02|2026-03-02|~",
            d + "10:00:00||XR|Requested KNEE (F)||2026-03-02|2026-03-02|~",
            "2026-03-03 08:00:00|e2|XR|Verified the result of F|TWO, EMP|2026-03-03|2026-03-03|~",
        };
        QCOMPARE(trail(), expected);
        // Each request's own verification counts, whichever request comes first.
        db::execute("DELETE FROM tbVizivedurRequests WHERE RequestNum = 'H'");
        // Removes H's 06:30 verification (index 3, counting the header as 0) before H's 05:00
        // request at index 1, so the first removal does not shift the second.
        expected.removeAt(3);
        expected.removeAt(1);
        // D, now the earliest request, still gets no verification line; it does not take H's.
        QCOMPARE(trail(), expected);
    }
};

RIS_TEST(TstPreparedRows)
#include "tst_preparedrows.moc"
