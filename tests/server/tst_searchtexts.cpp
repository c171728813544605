// Every procedure that takes a search text finds the text as typed: "%",
// "_", "!", "\" and an apostrophe are characters, never wildcards, an
// escape or the end of a quoted value. Each procedure gets three rows: one
// whose searched column is the typed text and two that a wildcard or an
// escape read into the text would find instead ("QYZ", "QZ").
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <db/error.h>

#include <QTest>
#include <functional>

namespace {

// Describes one procedure under test: how it is called, what it must return and how its rows are
// made.
struct SearchCase {
    const char* name;
    const char* procedure;
    // Each "{T}" in the list is replaced by the typed text, and every other value is sent as
    // written.
    QStringList args; // "{T}" stands for the typed text
    const char* column; // the column that names the row found
    // When set, the value expected back is the typed text itself instead of the key "901".
    bool byName; // the column holds the searched text itself, not the row's key
    // Runs once per test row, before the three searched rows are inserted.
    std::function<void()> setup; // rows every search of the procedure needs
    // Inserts one searched row with the given key and with the searched column set to the given
    // text.
    std::function<void(const QString& key, const QString& text)> row;
};

// The SQL literal is read as Latin-1; values travel as bound parameters, so an apostrophe in them
// cannot end a quoted value here.
void exec(const char* sql, const db::Params& p = {}) { db::execute(QString::fromLatin1(sql), p); }

// The kind is spliced into the SQL as a column name and set to 'Y', while the key and the last
// name are bound parameters.
void doctor(const char* kind, const QString& key, const QString& text) {
    db::execute(QStringLiteral("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, %1) VALUES (?, ?, 'ANA', 'Y')")
                    .arg(QLatin1String(kind)),
                {key, text});
}

void employee(const QString& key, const QString& text) {
    exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment) VALUES (?, ?, 'ANA', '00')",
         {key, text});
}

void patient(const QString& key, const QString& text) {
    exec("INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, 'ANA')", {key, text});
}

// The single revenue row with RevenueID 'XR' that the section-bound searches need before any of
// their rows exist.
void section() { exec("INSERT INTO tbVizivedurRevenues (RevenueID, Gtype, Form) VALUES ('XR', '1', 'XRAY')"); }

// Built once and never reordered, because the data rows store an index into this list.
const QList<SearchCase>& cases() {
    static const QList<SearchCase> all{
        {"coded templates",
         "spRadio_ViewInterpretationByRAdio",
         {"XR", "{T}", "", "", ""},
         "code",
         false,
         {},
         [](const QString& k, const QString& t) {
             exec("INSERT INTO tbRadInterpretations (code, RevenueID, Description) VALUES (?, 'XR', ?)", {k, t});
         }},
        {"anesthesia list",
         "spRadio_SelectAnesthesiologist",
         {"{T}"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) { doctor("anesthesiologist", k, t); }},
        {"nuclear medicine physician list",
         "spRadio_SelectNucMed",
         {"{T}"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) { doctor("nucmed", k, t); }},
        {"quality control list",
         "spRadio_SelectQA",
         {"{T}"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) {
             employee(k, t);
             exec("INSERT INTO tbRadTechnologist (EmployeeID, QualityControl) VALUES (?, 'Y')", {k});
         }},
        {"technologist list",
         "spRadio_SelectRadTech",
         {"{T}"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) {
             employee(k, t);
             exec("INSERT INTO tbRadTechnologist (EmployeeID, Active) VALUES (?, 'Y')", {k});
         }},
        {"radiologist list",
         "spRadio_SearchRadiologists",
         {"0", "{T}"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) { doctor("radiologist", k, t); }},
        {"users of a section", "spRadio_SearcRadioUsers", {"XR", "{T}"}, "EmployeeCode", false, section, employee},
        {"rights items",
         "spRadio_SearchProgramAccess",
         {"{T}"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) {
             // The keys "901" to "903" are numeric, so ItemID is stored as an int.
             exec("INSERT INTO tbRadioUserSettings (ItemID, Description, Status) VALUES (?, ?, 'A')", {k.toInt(), t});
         }},
        {"users' logs",
         "sp_Vizivedur_Search_User",
         {"1", "{T}", "", "", "", ""},
         "UserID",
         true,
         {},
         [](const QString&, const QString& t) {
             // The key is unused: the typed text itself is the EmployeeID searched, which is why
             // this case sets byName.
             exec("INSERT INTO tbVizivedur_UserLogin (EmployeeID) VALUES (?)", {t});
         }},
        {"standard procedures",
         "spRadio_LoadSOP",
         {"IMG", "{T}", "1"},
         "SOPCode",
         false,
         {},
         [](const QString& k, const QString& t) {
             exec("INSERT INTO tbRadioSOP (Department, SOPCode, SOPTitle) VALUES ('IMG', ?, ?)", {k, t});
         }},
        {"request forms by last name",
         "spRadio_OPDRequestPrinting",
         {"1", "XR", "{T}"},
         "Hosp. No.",
         false,
         {},
         [](const QString& k, const QString& t) {
             patient(k, t);
             // The key serves as IdNum, RequestNum and HospNum, so each of the three rows is told
             // apart by it.
             exec("INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID) "
                  "VALUES (?, ?, ?, 'XR', 'OXR01')",
                  {k, k, k});
         }},
        {"paid cash items",
         "spRadio_CashList2",
         {"1", "{T}"},
         "ORNumber",
         false,
         section,
         [](const QString& k, const QString& t) {
             patient(k, t);
             exec(
                 "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum) VALUES (?, 'XR', 'OXR01', ?)",
                 {k, k});
         }},
        {"walk-in patients",
         "spGlobal_ListWalkIn",
         {"0", "{T}"},
         "HospNum",
         false,
         {},
         [](const QString& k, const QString& t) {
             exec("INSERT INTO tbCashPatient (Hospnum, LastName) VALUES (?, ?)", {k, t});
         }},
        {"cash patient's walk-ins",
         "spRadio_CashPatient",
         {"{T}"},
         "HospNum",
         false,
         {},
         [](const QString& k, const QString& t) {
             exec("INSERT INTO tbCashPatient (Hospnum, LastName) VALUES (?, ?)", {k, t});
         }},
        {"appointments",
         "spUltra_SearchAppointment",
         {"{T}", "US"},
         "PatientName",
         true,
         {},
         [](const QString&, const QString& t) {
             exec("INSERT INTO tbUltraAppointment (RevenueID, PatientName) VALUES ('US', ?)", {t});
         }},
        {"exams of a section",
         "spRadio_ViewExams",
         {"XR", "A", "{T}"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) {
             exec("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', ?, ?)", {k, t});
         }},
        {"code search",
         "spRadio_CodeSearch",
         {"21", "list", "{T}", "XR"},
         "Code",
         false,
         {},
         [](const QString& k, const QString& t) {
             exec("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', ?, ?)", {k, t});
         }},
        {"billed patients",
         "spGlobal_BilledPatients",
         {"{T}"},
         "HospNum",
         false,
         {},
         [](const QString& k, const QString& t) {
             patient(k, t);
             // A fixed billing date gives every row the same date, so only the name decides which
             // row is found.
             exec("INSERT INTO tbPatient (IdNum, HospNum, BillingDate) VALUES (?, ?, ?)",
                  {k, k, QDateTime(QDate(2026, 12, 12), QTime(8, 0))});
         }},
        {"previous patients",
         "Radio_SearchPreviousPatient",
         {"XR", "O", "1", "{T}"},
         "HospNum",
         false,
         {},
         [](const QString& k, const QString& t) {
             patient(k, t);
             exec("INSERT INTO tbOutPatient (IdNum, HospNum) VALUES (?, ?)", {k, k});
             // A previous patient needs an out-patient visit and a request in section XR under the
             // same key.
             exec("INSERT INTO tbVizivedurRequests (RequestNum, IdNum, HospNum, RevenueID) VALUES (?, ?, ?, 'XR')",
                  {k, k, k});
         }},
    };
    return all;
}

} // namespace

class TstSearchTexts : public QObject {
    Q_OBJECT
private slots:
    // A fresh database for every row, since each row inserts keys 901 to 903 again.
    void init() { tst::TestDb::fresh(); }

    void aTypedTextFindsItselfOnly_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        for (int i = 0; i < cases().size(); ++i)
            for (const char* ch : {"%", "_", "!", "\\", "'"}) {
                // Sets the character between "Q" and "Z": "%" gives "Q%Z" and the apostrophe gives
                // "Q'Z".
                const QString typed = QStringLiteral("Q%1Z").arg(QLatin1String(ch));
                QTest::addRow("%s, %s", cases()[i].name, qPrintable(typed)) << i << typed;
            }
    }
    void aTypedTextFindsItselfOnly() {
        QFETCH(int, index);
        QFETCH(QString, typed);
        const SearchCase& c = cases()[index];
        QStringList found;
        try {
            if (c.setup) c.setup();
            c.row(QStringLiteral("901"), typed);
            // If the procedure reads "_" or "%" as a wildcard, "Q_Z" would also find "QYZ", and
            // "Q%Z" would find both "QYZ" and "QZ".
            c.row(QStringLiteral("902"), QStringLiteral("QYZ"));
            // If the procedure reads "!" or "\" as an escape, "Q!Z" or "Q\Z" would be searched as
            // "QZ" and find this row.
            c.row(QStringLiteral("903"), QStringLiteral("QZ"));
            QStringList args;
            for (const QString& a : c.args) args << (a == QLatin1String("{T}") ? typed : a);
            const db::Recordset r = db::call(QString::fromLatin1(c.procedure), args);
            // Every returned row is collected, trimmed, so that an extra match fails the
            // comparison below.
            for (int i = 0; i < r.rowCount(); ++i) found << r.textAt(i, QString::fromLatin1(c.column)).trimmed();
        } catch (const db::Error& e) {
            // A database error fails this row with its description instead of escaping the test
            // function.
            QFAIL(qPrintable(e.description()));
        }
        // Exactly one row must come back, the one holding the typed text.
        QCOMPARE(found, QStringList{c.byName ? typed : QStringLiteral("901")});
    }
};

RIS_TEST(TstSearchTexts)
#include "tst_searchtexts.moc"
