// The result saves' typed arguments: what each struct sends over db::call is
// the positional list every departmental client sends (pinned value by value:
// the fixed words and the empty places included), what a procedure reads
// back from such a list is the struct that sent it, and the version row of a
// verifying edit carries the request, staff and dates of its save. The same
// for the print work-table row of a result.
#include "argsrefusal.h"
#include "support/testrunner.h"

#include <calls/resultargs.h>
#include <db/error.h>

#include <QTest>

using namespace calls;

namespace resultargs {

// Each field takes a distinct value, so a value written to the wrong place shows up in the list
// comparison; the commas chain the assignments into one statement.
FirstResultArgs firstResult() {
    FirstResultArgs a;
    a.GType = "1", a.HospNum = "H1", a.IdNum = "V1", a.RequestNum = "R7", a.ExamID = "X1";
    a.RequestDate = "12/12/2026", a.ResultDate = "12/13/2026 09:30:00", a.DoctorID = "D7", a.RadiologistID = "LD01";
    a.Interpretation = "{\\rtf1 O`HARA}", a.RoomID = "OPD", a.UserID = "U1", a.FileNum = "F9", a.ControlNum = "C5";
    a.DoctorAgain = "D7b", a.Examination = "CHEST PA", a.CoRadiologistID = "LD02", a.ExamDate = "12/13/2026 08:00:00";
    a.VerifyByID = "LD01v", a.SaveDate = "12/13/2026 09:31:00", a.CoRadiologistID3 = "LD03";
    a.CoRadiologistID4 = "LD04", a.ResultCode = "N", a.RadTechID = "T9", a.InterpretationText = "O`HARA";
    a.NumCase = "42";
    return a;
}

// The 34 places: five empty ones (12 to 16) and three fixed words with no field behind them:
// "Remarks" at 22, "Equipment" at 29 and the flags at 30.
QStringList firstResultList() {
    return {"1",
            "H1",
            "V1",
            "R7",
            "X1",
            "12/12/2026",
            "12/13/2026 09:30:00",
            "D7",
            "LD01",
            "{\\rtf1 O`HARA}",
            "OPD",
            "U1",
            "",
            "",
            "",
            "",
            "",
            "F9",
            "C5",
            "D7b",
            "CHEST PA",
            "LD02",
            "Remarks",
            "12/13/2026 08:00:00",
            "LD01v",
            "12/13/2026 09:31:00",
            "LD03",
            "LD04",
            "N",
            "Equipment",
            "0|0|0|0|0|0|0",
            "T9",
            "O`HARA",
            "42"};
}

StoredResultArgs storedResult() {
    StoredResultArgs a;
    a.GType = "1", a.RequestNum = "R7", a.RadiologistID = "LD01", a.DoctorID = "D7", a.Interpretation = "{\\rtf1 x}";
    a.CoRadiologistID = "LD02", a.ResultDate = "12/13/2026", a.ExamDate = "12/13/2026 08:00:00", a.UserID = "U1";
    a.VerifyByID = "LD01v", a.SaveDate = "12/14/2026", a.CoRadiologistID3 = "LD03", a.CoRadiologistID4 = "LD04";
    a.ResultCode = "N", a.RadTechID = "T9", a.InterpretationText = "x", a.NumCase = "42";
    return a;
}

// Nineteen places, not in field order: DoctorID follows RadiologistID, the fixed "Remarks" sits at
// 5, and place 14 stays empty.
QStringList storedResultList() {
    return {"1",  "R7",    "LD01",       "D7",   "{\\rtf1 x}", "Remarks", "LD02", "12/13/2026", "12/13/2026 08:00:00",
            "U1", "LD01v", "12/14/2026", "LD03", "LD04",       "",        "N",    "T9",         "x",
            "42"};
}

ResultPrintArgs workRow() {
    ResultPrintArgs a;
    a.PatientName = "DELA CRUZ, JUAN", a.HospNum = "H1", a.Doctor = "REYES, M.D.", a.Examination = "CHEST PA";
    a.CivilStatus = "SINGLE", a.Age = "40", a.Sex = "MALE", a.AdmNum = "V1", a.RequestNum = "R7", a.RoomID = "R201";
    a.ExamDate = "12/13/2026 08:00:00", a.Interpretation = "{\\rtf1 x}", a.Radiologist = "SANTOS, M.D.|Radiologist";
    a.Address = "MANILA", a.TelNum = "555", a.FileNum = "F9", a.ControlNum = "C5", a.UserKey = "U1";
    a.Radiologist2 = "CRUZ", a.Version = "2", a.Verifier = "LD01", a.Radiologist3 = "LIM", a.Radiologist4 = "TAN";
    a.RevenueID = "XR", a.TransDate = "12/12/2026", a.Equipment = "DR ROOM 1";
    return a;
}

// The 26 values shared by every form; Equipment, the flags and the case number are added by the
// form under test.
QStringList workRowList() {
    return {"DELA CRUZ, JUAN",
            "H1",
            "REYES, M.D.",
            "CHEST PA",
            "SINGLE",
            "40",
            "MALE",
            "V1",
            "R7",
            "R201",
            "12/13/2026 08:00:00",
            "{\\rtf1 x}",
            "SANTOS, M.D.|Radiologist",
            "MANILA",
            "555",
            "F9",
            "C5",
            "U1",
            "CRUZ",
            "Remarks",
            "2",
            "LD01",
            "LIM",
            "TAN",
            "XR",
            "12/12/2026"};
}

using argstest::refusalOf;

} // namespace resultargs
namespace ra = resultargs;

class TstResultArgs : public QObject {
    Q_OBJECT
private slots:
    void firstResultCarriesItsThirtyFourValues() {
        const FirstResultArgs a = ra::firstResult();
        QCOMPARE(a.toArgs(), ra::firstResultList());
        QVERIFY(FirstResultArgs::fromArgs(ra::firstResultList()) == a);
        // The empty places are read by no one: another client's values there change nothing.
        QStringList other = ra::firstResultList();
        // Places 12 to 16 are exactly the five empty ones, so fromArgs must skip them when it
        // reads.
        for (int i = 12; i < 17; ++i) other[i] = "?";
        QVERIFY(FirstResultArgs::fromArgs(other) == a);
    }

    void storedResultCarriesItsNineteenValues() {
        const StoredResultArgs a = ra::storedResult();
        QCOMPARE(a.toArgs(), ra::storedResultList());
        QVERIFY(StoredResultArgs::fromArgs(ra::storedResultList()) == a);
    }

    // The version of a verifying edit: the save's request, staff, dates and
    // result code in their places, the previous text, reason and categories
    // of the edit, and the two empty places.
    void theVersionOfAnEditTakesItsSavesValues() {
        // of takes the save's request, staff, dates and code; the previous text and reason then
        // fill places 4 and 5, where the save had its interpretation and "Remarks".
        ResultVersionArgs v = ResultVersionArgs::of(ra::storedResult());
        v.PreviousText = "{\\rtf1 before}", v.Reason = "typo", v.ReasonCategories = "1|0|0|0|0";
        v.OtherCategory = "other";
        const QStringList list{"1",
                               "R7",
                               "LD01",
                               "D7",
                               "{\\rtf1 before}",
                               "typo",
                               "LD02",
                               "12/13/2026",
                               "12/13/2026 08:00:00",
                               "U1",
                               "LD01v",
                               "12/14/2026",
                               "N",
                               "",
                               "",
                               "1|0|0|0|0",
                               "other"};
        QCOMPARE(v.toArgs(), list);
        QVERIFY(ResultVersionArgs::fromArgs(list) == v);
    }

    // The print's 28 values (29 with the case number) and the e-mail's 26,
    // which carry neither the equipment nor the flags.
    void workRowByItsForm_data() {
        QTest::addColumn<bool>("equipment");
        QTest::addColumn<QString>("numCase");
        QTest::addColumn<QStringList>("end");
        QTest::newRow("print, 28") << true << QString() << QStringList{"DR ROOM 1", "0|0|0|0|0|0|0"};
        QTest::newRow("print with the case number, 29")
            << true << "42" << QStringList{"DR ROOM 1", "0|0|0|0|0|0|0", "42"};
        QTest::newRow("e-mail, 26") << false << QString() << QStringList{};
    }
    void workRowByItsForm() {
        QFETCH(bool, equipment);
        QFETCH(QString, numCase);
        QFETCH(QStringList, end);
        ResultPrintArgs a = ra::workRow();
        a.WithEquipment = equipment;
        // The e-mail form carries no equipment, so it must be cleared for the round trip through
        // 26 values to compare equal.
        if (!equipment) a.Equipment.clear();
        // workRow leaves NumCase empty, so only the 29-value row sets it.
        if (!numCase.isEmpty()) a.NumCase = numCase;
        QCOMPARE(a.toArgs(), ra::workRowList() << end);
        QVERIFY(ResultPrintArgs::fromArgs(a.toArgs()) == a);
    }

    void aListOfAnotherLengthIsRefused() {
        // Each expected message counts one value more than the list passed in: 34 gives 35, 17
        // gives 18, and 26 gives 27, a length between the three the print accepts.
        QCOMPARE(ra::refusalOf<FirstResultArgs>(ra::firstResultList()),
                 QString("spRadio_SaveResult expects 34 values, got 35."));
        QCOMPARE(ra::refusalOf<StoredResultArgs>(ra::storedResultList()),
                 QString("spRadio_SaveRetrieve expects 19 values, got 20."));
        QCOMPARE(ra::refusalOf<ResultVersionArgs>(ResultVersionArgs().toArgs()),
                 QString("spRadio_SaveVersion expects 17 values, got 18."));
        QCOMPARE(ra::refusalOf<ResultPrintArgs>(ra::workRowList()),
                 QString("spRadio_ResultPrint expects 26, 28 or 29 values, got 27."));
    }
};

RIS_TEST(TstResultArgs)
#include "tst_resultargs.moc"
