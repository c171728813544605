// The typed arguments of the calls of ten values and more beside the saves:
// set-up, films, supply requests, request items, the work-list, the viewer's
// address, the billing calls and the requests report: what each struct sends over db::call is the positional list every
// departmental client sends (pinned value by value, the fixed values and
// empty places included), what a procedure reads back from such a list is
// the struct that sent it, and a list of another length is refused.
#include "argsrefusal.h"
#include "support/testrunner.h"

#include <calls/billingargs.h>
#include <calls/commonargs.h>
#include <calls/filmargs.h>
#include <calls/reportargs.h>
#include <calls/resultargs.h>
#include <calls/saveargs.h>
#include <calls/setupargs.h>
#include <calls/supplyargs.h>
#include <calls/worklistargs.h>
#include <db/connection.h>
#include <db/procedures.h>
#include <server/database.h>

#include <QTest>

using namespace calls;

namespace callargs {

// `classCount()` is 8 for the classes A to H form and 14 otherwise, as the pinned lists show. The
// classes are numbered from "100", so each class place in a list shows which class it came from:
// the 22-value list carries "100" to "113".
ExamBuildArgs examBuild(bool aToH) {
    ExamBuildArgs a{.RevenueID = "XR",
                    .ExamID = "NEW",
                    .Name = "CHEST PA",
                    .SectionID = "S1",
                    .Classes = {},
                    .Status = "A",
                    .BuildType = "B",
                    .FormatID = "F2",
                    .FilmID = "14X17",
                    .ClassesAToH = aToH};
    for (int i = 0; i < a.classCount(); ++i) a.Classes[i] = QString::number(100 + i);
    return a;
}

// The remarks hold a backquote, so the pinned list shows that character going out unchanged.
NurseLogBookArgs logBookRow() {
    return {.HospNum = "H1",
            .IdNum = "1001",
            .PatientType = "I",
            .ItemID = "2004",
            .Amount = "8.50",
            .Quantity = "1/2",
            .Dosage = "TID",
            .RevenueID = "PH",
            .RequestDate = "12/13/2026 09:30:00 AM",
            .ChargeRevenueID = "PHC",
            .DoctorID = "D7",
            .UserID = "U1",
            .Remarks = "O`HARA",
            .Description = "CETIRIZINE",
            .RequestingRevenueID = "XR",
            .ItemFlag = "M"};
}

// Each count is a space and then the number: `counts(1)` gives " 1" to " 8" and `counts(-1)` gives
// " -1" to " 6". The pinned lists keep the leading space, so these texts go out exactly as given.
FilmCountTexts counts(int from) {
    FilmCountTexts c;
    for (int i = 0; i < 8; ++i) c[i] = QLatin1Char(' ') + QString::number(from + i);
    return c;
}

// The pinned list puts the waste counts " 1" to " 7" after the exam code and " 8" after the date,
// as the last value.
FilmWasteArgs waste() {
    return {.GType = "1",
            .RequestNum = "R7",
            .ExamCode = "X1",
            .Waste = counts(1),
            .Causes = "LIGHT LEAK",
            .EmployeeID = "U1",
            .Location = "ROOM 2",
            .RadTechID = "T9",
            .DateDone = "12/13/2026 09:30:00 AM"};
}

// The pinned list has three "0" places between the quantity and the location. The struct holds no
// field for them.
FilmStockArgs stock() {
    return {.Movement = "CS",
            .HospNum = "H1",
            .IdNum = "1001",
            .ItemID = "F14",
            .Date = "12/13/2026 09:30:00 AM",
            .MovementCode = "CC",
            .RefNum = "R7",
            .Quantity = "3",
            .Location = "165",
            .EmployeeID = "U1"};
}

RequestItemArgs requestItem() {
    return {.RequestNum = "Q9",
            .RevenueID = "CA",
            .TransDate = "04/21/2025",
            .HospNum = "H1",
            .IdNum = "1001",
            .LocationID = "21",
            .ItemID = "I1",
            .Quantity = "2",
            .Amount = "99.5",
            .RoomID = "W1",
            .RefNum = "C1",
            .NurseRequest = "N1",
            .DoctorsID = "D7"};
}

// One patient for two calls that order the fields differently. The cash patient has the address
// after the middle name, while the walk-in update has birth date, age, sex and civil status first
// and the address last.
WalkInPatient walkIn() {
    return {.Number = "W0001",
            .LastName = "DELA CRUZ",
            .FirstName = "JUAN",
            .MiddleName = "SANTOS",
            .HouseStreet = "12 RIZAL ST",
            .Barangay = "SAN ROQUE",
            .AddressCode = "1100",
            .BirthDate = "01/31/1980",
            .CivilStatus = "1",
            .Age = "46",
            .Sex = "M"};
}

// With no study the list has 10 values. With a study, its UID is the eleventh.
PacsUrlArgs viewerAddress(std::optional<QString> study) {
    return {.RequestNum = "R7",
            .RevenueID = "XR",
            .HospNum = "H1",
            .Action = "OEM_LOAD",
            .User = "viewer",
            .Password = "secret",
            .BirthDate = "01/31/1980",
            .PatientName = "DELA CRUZ, JUAN",
            .Radiologist = "SANTOS, M.D.",
            .Form = "1",
            .StudyUID = study};
}

// One row of the table: the list the struct sends, the list pinned, whether
// the procedure reads the struct back, and the refusal of a longer list.
template <typename Args> void row(const char* name, const Args& a, const QStringList& wire, const QString& refusal) {
    // Each row records five things: the list `toArgs` sends, the pinned list, whether `fromArgs`
    // of the pinned list equals the struct, the refusal of the pinned list plus "extra", and the
    // expected refusal. Reading back from the pinned list keeps that check separate from `toArgs`.
    QTest::newRow(name) << a.toArgs() << wire << (Args::fromArgs(wire) == a) << argstest::refusalOf<Args>(wire)
                        << refusal;
}
// The fund payment's two procedures share the values; each names itself in
// its refusal.
void row(const char* name, const CompanyPaymentArgs& a, const QStringList& wire, const QString& expected) {
    // `CompanyPaymentArgs::fromArgs` also takes the procedure's name. The longer list is read
    // under the cancel procedure to see that name in the refusal, while the read-back uses the
    // save procedure's name.
    QStringList longer = wire;
    longer << "extra";
    QString refusal;
    // If the longer list is accepted, `refusal` stays empty, and the comparison with the expected
    // text fails the row.
    try {
        CompanyPaymentArgs::fromArgs(longer, "sp_PARS_CancelCompanyPayment");
    } catch (const db::Error& e) {
        refusal = e.description();
    }
    // This row's sent list, pinned list and expected text go into the same five columns as every
    // other row.
    QTest::newRow(name) << a.toArgs() << wire << (CompanyPaymentArgs::fromArgs(wire, "sp_PARS_SaveCompanyPayment") == a)
                        << refusal << expected;
}

// The list with the places no one reads given other values.
QStringList otherAt(QStringList list, std::initializer_list<int> places) {
    // Sets each listed index to "?". The indexes must lie within the list.
    for (int i : places) list[i] = "?";
    return list;
}

} // namespace callargs
namespace ca = callargs;

class TstCallArgs : public QObject {
    Q_OBJECT
private slots:
    // Registers every procedure anew, so that `db::procedures::find` in the last test can look
    // each one up by name.
    void initTestCase() { server::registerProceduresAfresh(); }

    void eachCallKeepsItsPositionalValues_data() {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<bool>("readBack");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("expectedRefusal");
        // The 22-value layout is revenue, exam, name and section, then the fourteen classes "100"
        // to "113", then status, build type, format and film.
        ca::row("exam build, 22", ca::examBuild(false),
                {"XR",  "NEW", "CHEST PA", "S1",  "100", "101", "102", "103", "104", "105", "106",
                 "107", "108", "109",      "110", "111", "112", "113", "A",   "B",   "F2",  "14X17"},
                "spRadio_SaveExamBuild expects 16 or 22 values, got 23.");
        // Classes A to E, the status, type, format and film, then F to H.
        ca::row("exam build of classes A to H, 16", ca::examBuild(true),
                {"XR", "NEW", "CHEST PA", "S1", "100", "101", "102", "103", "104", "A", "B", "F2", "14X17", "105",
                 "106", "107"},
                "spRadio_SaveExamBuild expects 16 or 22 values, got 17.");
        // Index 11 (""), index 16 ("N") and the four trailing "0"s come from no field of the
        // struct. `thePlacesNoOneReadsAreIgnored` overwrites exactly those indexes: 11, 16 and 18
        // to 21.
        ca::row("nurse log book, 22", ca::logBookRow(),
                {"H1",  "1001", "I", "2004", "8.50",   "1/2",        "TID", "PH", "12/13/2026 09:30:00 AM",
                 "PHC", "D7",   "",  "U1",   "O`HARA", "CETIRIZINE", "XR",  "N",  "M",
                 "0",   "0",    "0", "0"},
                "Nurse_AppendNurseLogBook expects 22 values, got 23.");
        // Group type, request number, then the eight counts " -1" to " 6" give 10 values.
        ca::row("films used, 10", FilmsUsedArgs{"1", "R7", ca::counts(-1)},
                {"1", "R7", " -1", " 0", " 1", " 2", " 3", " 4", " 5", " 6"},
                "spRadio_UpdateFilmsUsed expects 10 values, got 11.");
        // The spoiled counts 1 to 7 after the exam code, the eighth last.
        ca::row("films wasted, 16", ca::waste(),
                {"1", "R7", "X1", " 1", " 2", " 3", " 4", " 5", " 6", " 7", "LIGHT LEAK", "U1", "ROOM 2", "T9",
                 "12/13/2026 09:30:00 AM", " 8"},
                "spRadio_UpdateFilmsUsed_Waste expects 16 values, got 17.");
        // Indexes 8 to 10 are the three "0" places the struct does not hold, and index 11 is the
        // location "165".
        ca::row("film stock movement, 13", ca::stock(),
                {"CS", "H1", "1001", "F14", "12/13/2026 09:30:00 AM", "CC", "R7", "3", "0", "0", "0", "165", "U1"},
                "sp_Inv_XRFilmStocks expects 13 values, got 14.");
        // The 13 fields go out in the order they are declared, with nothing fixed or empty between
        // them.
        ca::row("request item, 13", ca::requestItem(),
                {"Q9", "CA", "04/21/2025", "H1", "1001", "21", "I1", "2", "99.5", "W1", "C1", "N1", "D7"},
                "spHrt_SaveRequestItems expects 13 values, got 14.");
        // The same patient in the two calls' orders.
        ca::row(
            "walk-in registered, 11", CashPatientArgs{ca::walkIn()},
            {"W0001", "DELA CRUZ", "JUAN", "SANTOS", "12 RIZAL ST", "SAN ROQUE", "1100", "01/31/1980", "1", "46", "M"},
            "spRadio_AddCashPatient expects 11 values, got 12.");
        // The same walk-in, now with birth date, age, sex and civil status before the address.
        ca::row(
            "walk-in corrected, 11", WalkInUpdateArgs{ca::walkIn()},
            {"W0001", "DELA CRUZ", "JUAN", "SANTOS", "01/31/1980", "46", "M", "1", "12 RIZAL ST", "SAN ROQUE", "1100"},
            "spGlobal_UpdateWalkIn expects 11 values, got 12.");
        // These are the ten values common to both viewer-address rows. The second row adds the
        // study UID as the eleventh.
        const QStringList address{
            "R7", "XR", "H1", "OEM_LOAD", "viewer", "secret", "01/31/1980", "DELA CRUZ, JUAN", "SANTOS, M.D.", "1"};
        // One value more is the form with the study.
        ca::row("viewer address, 10", ca::viewerAddress(std::nullopt), address, QString());
        ca::row("viewer address with the study, 11", ca::viewerAddress("1.2.840.7"), address + QStringList{"1.2.840.7"},
                "spRadio_GenerateURL expects 10 or 11 values, got 12.");
        // The ten section values are sent in the order they are given.
        ca::row("section, 10",
                SectionArgs{"7", "X-RAY", "XR", "XRAY", "D1", "GENERAL RADIOLOGY", "X", "1", "0", "LOC1"},
                {"7", "X-RAY", "XR", "XRAY", "D1", "GENERAL RADIOLOGY", "X", "1", "0", "LOC1"},
                "Vizivedur_SaveRevenues expects 10 values, got 11.");
        // The seven particulars in braces fill places 2 to 8, between the hospital number and the
        // last two values.
        ca::row("request form particulars, 10",
                RequestFormDiagArgs{"H1", {"MEDIA", "1.1", "EKG", "98", "PART", "REL", "PREC"}, "555-0101", "C12"},
                {"H1", "MEDIA", "1.1", "EKG", "98", "PART", "REL", "PREC", "555-0101", "C12"},
                "spRadio_RequestFormDiag expects 10 values, got 11.");
        // The first place empty, the sixth the fixed "REFNNUM".
        ca::row("booking, 10",
                BookingArgs{.ExamDate = "12/14/2026",
                            .ExamTime = "09:30:00",
                            .HospNum = "H1",
                            .IdNum = "1001",
                            .ExamID = "X1",
                            .UserID = "U1",
                            .RevenueID = "XR",
                            .DoctorID = "D7"},
                {"", "12/14/2026", "09:30:00", "H1", "1001", "REFNNUM", "X1", "U1", "XR", "D7"},
                "spRadio_SaveSchedule expects 10 values, got 11.");
        // The expected text names the cancel procedure, because the longer list was read under
        // that name.
        ca::row("fund payment, 10",
                CompanyPaymentArgs{"1001", "H1", "A9", "-150.25", "C12", "D", "XR", "S3", "U1", "X1"},
                {"1001", "H1", "A9", "-150.25", "C12", "D", "XR", "S3", "U1", "X1"},
                "sp_PARS_CancelCompanyPayment expects 10 values, got 11.");
        // The manual bill sends its ten values as given, with "0" and "1" as texts in the last two
        // places.
        ca::row("manual bill, 10",
                ManualBillArgs{"1001", "D7", "OR5", "500.00", "12/13/2026", "12/14/2026", "U1", "44", "0", "1"},
                {"1001", "D7", "OR5", "500.00", "12/13/2026", "12/14/2026", "U1", "44", "0", "1"},
                "Radio_ManualInsertBill expects 10 values, got 11.");
        // As the census binds it: the empty places and the default "DONE".
        RequestReportArgs census;
        // Only five fields are set. The others keep their defaults, which show in the pinned list
        // as empty places and "DONE" last.
        census.RevenueID = "XR", census.FirstDay = "12/01/2026", census.LastDay = "12/31/2026", census.Order = "NONE";
        census.PatientType = "I";
        ca::row("requests report, 10", census, {"XR", "12/01/2026", "12/31/2026", "NONE", "", "I", "", "", "", "DONE"},
                "spRadio_RptRequests expects 10 values, got 11.");
    }
    // Each row must pass three checks: sent equals pinned, pinned reads back as the struct, and
    // one value more gives exactly the expected refusal.
    void eachCallKeepsItsPositionalValues() {
        QFETCH(QStringList, sent);
        QFETCH(QStringList, pinned);
        QFETCH(bool, readBack);
        QFETCH(QString, refusal);
        QFETCH(QString, expectedRefusal);
        QCOMPARE(sent, pinned);
        QVERIFY(readBack);
        QCOMPARE(refusal, expectedRefusal);
    }

    // Another client's values in the places no one reads change nothing.
    void thePlacesNoOneReadsAreIgnored() {
        // "?" at indexes 11, 16 and 18 to 21 still reads back as the same struct, so reading never
        // looks at those places.
        QVERIFY(NurseLogBookArgs::fromArgs(ca::otherAt(ca::logBookRow().toArgs(), {11, 16, 18, 19, 20, 21})) ==
                ca::logBookRow());
        // The stock movement ignores its three "0" places, indexes 8 to 10, in the same way.
        QVERIFY(FilmStockArgs::fromArgs(ca::otherAt(ca::stock().toArgs(), {8, 9, 10})) == ca::stock());
        // Classes I to N of the 16-value form are not sent: they read empty.
        const ExamBuildArgs short16 = ExamBuildArgs::fromArgs(ca::examBuild(true).toArgs());
        // A list of 16 values gives a class count of 8, so the form is told apart by the length of
        // the list alone.
        QCOMPARE(short16.classCount(), 8);
        for (int i = 8; i < 14; ++i) QVERIFY(short16.Classes[i].isEmpty());
    }

    void aShorterListIsRefused_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("expected");
        // The lambda drops two values from the struct's own list and `refusalOf` appends one. A
        // 22-value list thus becomes 21, and a 16-value list becomes 15.
        auto shorter = [](auto a) {
            using Args = decltype(a);
            QStringList list = a.toArgs();
            list.removeLast();
            list.removeLast();
            return argstest::refusalOf<Args>(list); // one value short
        };
        // The 22-value exam build, one value short, is refused with the same text as the
        // one-too-long case, since its only other accepted length is 16.
        QTest::newRow("exam build, 21") << shorter(ca::examBuild(false))
                                        << "spRadio_SaveExamBuild expects 16 or 22 values, got 21.";
        QTest::newRow("nurse log book, 21")
            << shorter(ca::logBookRow()) << "Nurse_AppendNurseLogBook expects 22 values, got 21.";
        QTest::newRow("films wasted, 15")
            << shorter(ca::waste()) << "spRadio_UpdateFilmsUsed_Waste expects 16 values, got 15.";
    }
    void aShorterListIsRefused() {
        QFETCH(QString, refusal);
        QFETCH(QString, expected);
        QCOMPARE(refusal, expected);
    }

    // Each procedure reads its call through its struct first: a list one
    // value short is refused before anything is read or written.
    void eachProcedureRefusesAListOneShort_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("values");
        // Every procedure is listed with its full value count. For the exam build that is 22, so
        // the list of 21 it is given is neither accepted form.
        for (const auto& [name, n] :
             std::initializer_list<std::pair<const char*, int>>{{"spRadio_SaveExamBuild", 22},
                                                                {"Nurse_AppendNurseLogBook", 22},
                                                                {"spRadio_UpdateFilmsUsed_Waste", 16},
                                                                {"sp_Inv_XRFilmStocks", 13},
                                                                {"spHrt_SaveRequestItems", 13},
                                                                {"spRadio_AddCashPatient", 11},
                                                                {"spGlobal_UpdateWalkIn", 11},
                                                                {"spRadio_GenerateURL", 10},
                                                                {"spRadio_UpdateFilmsUsed", 10},
                                                                {"spRadio_RequestFormDiag", 10},
                                                                {"spRadio_SaveSchedule", 10},
                                                                {"Vizivedur_SaveRevenues", 10},
                                                                {"sp_PARS_SaveCompanyPayment", 10},
                                                                {"sp_PARS_CancelCompanyPayment", 10},
                                                                {"Radio_ManualInsertBill", 10},
                                                                {"spRadio_RptRequests", 10}})
            QTest::newRow(name) << QString::fromLatin1(name) << n;
    }
    // Each registered procedure is called with `values` − 1 empty strings on a connection made
    // from default settings and never opened. Only the argument refusal passes the checks that
    // follow.
    void eachProcedureRefusesAListOneShort() {
        QFETCH(QString, procedure);
        QFETCH(int, values);
        const db::Procedure* p = db::procedures::find(procedure);
        // `find` gives null for a name that is not registered, and QVERIFY stops the test before
        // that pointer is used.
        QVERIFY(p);
        db::Connection unopened{db::ConnectionSettings{}};
        QString refusal;
        // If the call throws nothing, `refusal` stays empty and the `startsWith` check fails.
        try {
            (*p)(unopened, QStringList(values - 1, QString()));
        } catch (const db::Error& e) {
            refusal = e.description();
        }
        // The refusal is checked only at its start and its end, because the middle ("10", "16 or
        // 22" and so on) differs per procedure.
        QVERIFY2(refusal.startsWith(procedure + " expects "), qPrintable(refusal));
        QVERIFY2(refusal.endsWith(QString(" values, got %1.").arg(values - 1)), qPrintable(refusal));
    }
};

RIS_TEST(TstCallArgs)
#include "tst_callargs.moc"
