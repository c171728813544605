// The save procedures' typed arguments: what a struct sends over db::call is
// exactly the positional list every departmental client sends (pinned here
// value by value, the site tails included), and what a procedure reads back
// from such a list is the struct that sent it.
#include "argsrefusal.h"
#include "support/testrunner.h"

#include <calls/saveargs.h>
#include <db/error.h>

#include <QTest>

using namespace calls;

namespace {

// "<prefix>1", "<prefix>2", ... : every place of a list told apart.
QStringList numbered(const QString& prefix, int n) {
    // Counts from 1 to n inclusive, so numbered("f", 3) gives "f1", "f2", "f3" and an n of zero or
    // less gives an empty list.
    QStringList l;
    for (int i = 1; i <= n; ++i) l << prefix + QString::number(i);
    return l;
}

// Takes the seven numbered values in order, so films("g") fills the seven film counts with "g1" to
// "g7" and a value sent in the wrong place shows by its number.
Films films(const QString& prefix) {
    const QStringList f = numbered(prefix, 7);
    return {f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}

// Must hold the same seven texts in the same order as clinicalList, which is the part of the list
// these fields are expected to send.
ClinicalTexts clinical() { return {"media", "creat", "ekg", "oxi", "part", "rel", "prec"}; }
QStringList clinicalList() { return {"media", "creat", "ekg", "oxi", "part", "rel", "prec"}; }

// Fills every field that the base list carries; SiteTail, RadTechID and PerformReason are left as
// the struct sets them and are set by each test row.
OutChargeArgs outCharge() {
    OutChargeArgs a;
    a.Section = "2", a.IdNum = "V1", a.ItemID = "X1", a.Quantity = "1", a.Amount = "350.50", a.HospNum = "H1";
    a.DoctorID = "D7", a.UserID = "U1", a.SlipNum = "C100X", a.RoomID = "OPD";
    a.FilmCounts = films("f");
    a.Classification = "A", a.DoctorName = "REYES", a.Portable = "0", a.RevenueID = "XR", a.Reference = "NR7";
    a.Clinical = clinical();
    a.Reason = "cough", a.BriefHistory = "fell", a.Stat = "1", a.StatAgain = "1", a.ReaderID = "D9", a.Fee = "0";
    a.EmailCharge = "0", a.QueueNum = "7";
    return a;
}

// Ten head values, seven film counts, five, seven clinical texts and eight make 37, the shorter
// length that spRadio_SaveOutCharge takes; a site tail of four more makes 41.
QStringList outChargeList() {
    return QStringList{"2", "V1", "X1", "1", "350.50", "H1", "D7", "U1", "C100X", "OPD"}
           << numbered("f", 7) << QStringList{"A", "REYES", "0", "XR", "NR7"} << clinicalList()
           << QStringList{"cough", "fell", "1", "1", "D9", "0", "0", "7"};
}

// Gives values to the fields of the base list only; each test row sets the tail and its
// technologist and reason.
InChargeArgs inCharge() {
    InChargeArgs a;
    a.Section = "2", a.IdNum = "7001", a.ItemID = "X1", a.Description = "CHEST PA", a.Quantity = "1";
    a.Amount = "350.50", a.HospNum = "H1", a.DoctorID = "D7", a.RoomID = "R201", a.UserID = "U1", a.SlipNum = "C1";
    a.FilmCounts = films("g");
    a.Classification = "A", a.DoctorName = "REYES", a.RevenueID = "XR", a.Portable = "1", a.RevenueAgain = "XR";
    a.WardRequestNum = "NR7";
    a.Clinical = clinical();
    a.Reason = "cough", a.BriefHistory = "fell", a.Stat = "0", a.StatAgain = "0", a.ReaderID = "D9";
    return a;
}

// 11 + 7 + 6 + 7 + 5 makes 36 values; the two-value tail gives 38 and the three-value tail gives
// 39, the three lengths in the refusal message.
QStringList inChargeList() {
    return QStringList{"2", "7001", "X1", "CHEST PA", "1", "350.50", "H1", "D7", "R201", "U1", "C1"}
           << numbered("g", 7) << QStringList{"A", "REYES", "XR", "1", "XR", "NR7"} << clinicalList()
           << QStringList{"cough", "fell", "0", "0", "D9"};
}

// Details and PatientType are left to each test row, which chooses one of the four lengths.
RequestOnlyArgs requestOnly() {
    RequestOnlyArgs a;
    a.RevenueID = "XR", a.HospNum = "H1", a.IdNum = "V1", a.ItemID = "1001", a.DoctorID = "D7", a.Quantity = "3";
    a.Amount = "38.25", a.RoomID = "OPD", a.SlipNum = "C100X", a.LineRevenueID = "CS", a.UserID = "U1";
    a.Clinical = clinical();
    a.Reason = "cough", a.BriefHistory = "fell", a.StatFlag = "N", a.StatText = "Routine";
    return a;
}

// The list this struct must send has "0" twice after the brief history and once before the e-mail
// flag, and no field here is set to those values.
AssessmentEntryArgs assessmentEntry() {
    AssessmentEntryArgs a;
    a.Section = "2", a.PatientName = "DELA CRUZ, JUAN", a.Date = "12/13/2026", a.RevenueID = "XR", a.ItemID = "X1";
    a.Quantity = "1", a.Amount = "350.00", a.UserID = "U1", a.AssessmentNum = "XR1", a.IdNum = "CASH";
    a.HospNum = "H1", a.DoctorID = "0", a.DoctorName = "O`HARA", a.DepartmentID = "XR";
    a.FilmCounts = films("h");
    a.ChiefComplaint = "cough", a.BriefHistory = "fell", a.Remarks = "portable", a.ReaderID = "D1";
    a.EmailCharge = "1", a.QueueNum = "7";
    return a;
}

// The expected list puts "MD" fourth and "1" sixth, values no field here is set to, and it sends
// HospNum before IdNum, although the fields here are assigned in the other order.
AssessmentDoctorArgs assessmentDoctor() {
    AssessmentDoctorArgs a;
    a.Section = "2", a.PatientName = "DELA CRUZ, JUAN", a.Date = "12/13/2026", a.ReaderID = "D1", a.Fee = "150";
    a.UserID = "U1", a.AssessmentNum = "XR1", a.HospNum = "H1", a.IdNum = "CASH", a.DoctorID = "0";
    a.DoctorName = "O`HARA", a.FeeReaderID = "D1", a.ReaderFee = "150";
    return a;
}

// A list with one value more than the procedure takes: refused by name.
using argstest::refusalOf;

} // namespace

class TstSaveArgs : public QObject {
    Q_OBJECT
private slots:
    // Each call form: the list sent, value by value, and the struct read back.
    void outChargeByItsSiteTail_data() {
        // The tail travels through the data table as an int and is cast back to the enum in the
        // test.
        QTest::addColumn<int>("tail");
        QTest::addColumn<QStringList>("end");
        QTest::newRow("no technologist") << int(OutChargeArgs::Tail::None) << QStringList{};
        // Four places after the base 37: three empty ones and the technologist last, making 41
        // values.
        QTest::newRow("VX: the technologist last")
            << int(OutChargeArgs::Tail::Technologist) << QStringList{"", "", "", "T9"};
        // The same four places as the row above, with the technologist third and the reason
        // fourth, so both tails give 41 values.
        QTest::newRow("DROMEK: the technologist and the reason")
            << int(OutChargeArgs::Tail::TechnologistAndReason) << QStringList{"", "", "T9", "LATE"};
    }
    void outChargeByItsSiteTail() {
        QFETCH(int, tail);
        QFETCH(QStringList, end);
        OutChargeArgs a = outCharge();
        // RadTechID is set for every row and cleared again for None, so the struct equals what is
        // read back from 37 values, which hold no technologist.
        a.SiteTail = OutChargeArgs::Tail(tail);
        a.RadTechID = "T9";
        if (a.SiteTail == OutChargeArgs::Tail::TechnologistAndReason) a.PerformReason = "LATE";
        if (a.SiteTail == OutChargeArgs::Tail::None) a.RadTechID.clear();
        QCOMPARE(a.toArgs(), outChargeList() << end);
        // The round trip also shows that the reader picks the tail from the list's length alone.
        QVERIFY(OutChargeArgs::fromArgs(a.toArgs()) == a);
    }

    void inChargeByItsSiteTail_data() {
        QTest::addColumn<int>("tail");
        QTest::addColumn<QStringList>("end");
        QTest::newRow("no technologist") << int(InChargeArgs::Tail::None) << QStringList{};
        // Unlike the out-charge tails, these differ in length: "N" and the technologist give 38
        // values, and the reason gives 39.
        QTest::newRow("VX") << int(InChargeArgs::Tail::Technologist) << QStringList{"N", "T9"};
        QTest::newRow("DROMEK") << int(InChargeArgs::Tail::TechnologistAndReason) << QStringList{"N", "T9", "LATE"};
    }
    void inChargeByItsSiteTail() {
        QFETCH(int, tail);
        QFETCH(QStringList, end);
        InChargeArgs a = inCharge();
        a.SiteTail = InChargeArgs::Tail(tail);
        // With no tail the technologist stays empty, because the 36-value list read back has none
        // to fill it.
        if (a.SiteTail != InChargeArgs::Tail::None) a.RadTechID = "T9";
        if (a.SiteTail == InChargeArgs::Tail::TechnologistAndReason) a.PerformReason = "LATE";
        QCOMPARE(a.toArgs(), inChargeList() << end);
        QVERIFY(InChargeArgs::fromArgs(a.toArgs()) == a);
    }

    // The four forms of a request-only row: with or without the request's
    // details (a fee has none), with or without the patient type.
    void requestOnlyForms_data() {
        QTest::addColumn<bool>("details");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("list");
        // Eleven values in the order RevenueID, HospNum, IdNum, ItemID, DoctorID, Quantity,
        // Amount, RoomID, SlipNum, LineRevenueID, UserID.
        const QStringList head{"XR", "H1", "V1", "1001", "D7", "3", "38.25", "OPD", "C100X", "CS", "U1"};
        // The seven clinical texts, the reason and the brief history: the nine values that a fee
        // leaves out.
        const QStringList details = clinicalList() << "cough"
                                                   << "fell";
        // 11 + 9 + the stat flag and stat text make 22.
        QTest::newRow("another department's line, 22") << true << QString()
                                                       << (head + details << "N"
                                                                          << "Routine");
        QTest::newRow("an in-patient's line, 23") << true << "I"
                                                  << (head + details << "N"
                                                                     << "Routine"
                                                                     << "I");
        // 11 + the stat flag and stat text make 13, and the patient type makes 14.
        QTest::newRow("a fee, 13") << false << QString()
                                   << (QStringList(head) << "N"
                                                         << "Routine");
        QTest::newRow("an in-patient's fee, 14") << false << "I"
                                                 << (QStringList(head) << "N"
                                                                       << "Routine"
                                                                       << "I");
    }
    void requestOnlyForms() {
        QFETCH(bool, details);
        QFETCH(QString, type);
        QFETCH(QStringList, list);
        RequestOnlyArgs a = requestOnly();
        a.Details = details;
        // An empty type leaves PatientType as requestOnly made it, so the list carries no type.
        if (!type.isEmpty()) a.PatientType = type;
        QCOMPARE(a.toArgs(), list);
        RequestOnlyArgs back = RequestOnlyArgs::fromArgs(list);
        // A list without details carries no clinical texts, reason or history, so the struct read
        // back gets them copied from the sent one; otherwise equality would fail on values the
        // list never held.
        if (!details) back.Clinical = a.Clinical, back.Reason = a.Reason, back.BriefHistory = a.BriefHistory;
        QVERIFY(back == a);
    }

    void feesAndAssessments() {
        // Built positionally, so the expected list is the initializer in the same order.
        const DoctorChargeArgs charge{"O", "C100X", "V1", "D7", "500", "U1", "MD"};
        QCOMPARE(charge.toArgs(), (QStringList{"O", "C100X", "V1", "D7", "500", "U1", "MD"}));
        QVERIFY(DoctorChargeArgs::fromArgs(charge.toArgs()) == charge);
        const DoctorFeeArgs fee{"O", "C100X", "V1", "D9", "750", "U1", "H1", "ACC1"};
        QCOMPARE(fee.toArgs(), (QStringList{"O", "C100X", "V1", "D9", "750", "U1", "H1", "ACC1"}));
        QVERIFY(DoctorFeeArgs::fromArgs(fee.toArgs()) == fee);

        const AssessmentEntryArgs entry = assessmentEntry();
        // 14 + 7 film counts + 9 make the thirty values of the base form.
        const QStringList entryList = QStringList({"2", "DELA CRUZ, JUAN", "12/13/2026", "XR", "X1", "1", "350.00",
                                                   "U1", "XR1", "CASH", "H1", "0", "O`HARA", "XR"})
                                      << numbered("h", 7)
                                      << QStringList{"cough", "fell", "0", "0", "portable", "D1", "0", "1", "7"};
        QCOMPARE(entry.toArgs(), entryList);
        QVERIFY(AssessmentEntryArgs::fromArgs(entry.toArgs()) == entry);
        // Sites VX and DROMEK send the technologist after the thirty.
        for (const QStringList& site : {QStringList{"", "T5"}, QStringList{"T5"}}) {
            AssessmentEntryArgs withTech = entry;
            withTech.SiteValues = site;
            QCOMPARE(withTech.toArgs(), QStringList(entryList) << site);
            const AssessmentEntryArgs back = AssessmentEntryArgs::fromArgs(withTech.toArgs());
            QVERIFY(back == withTech);
            QCOMPARE(back.technologist(), QString("T5"));
        }
        const AssessmentDoctorArgs doctor = assessmentDoctor();
        QCOMPARE(doctor.toArgs(), (QStringList{"2", "DELA CRUZ, JUAN", "12/13/2026", "MD", "D1", "1", "150", "U1",
                                               "XR1", "H1", "CASH", "0", "O`HARA", "D1", "150"}));
        QVERIFY(AssessmentDoctorArgs::fromArgs(doctor.toArgs()) == doctor);
    }

    // A list of another length is refused with the procedure's name and the
    // numbers it takes; nothing is read from it.
    void aListOfAnotherLengthIsRefused() {
        // refusalOf sends one value more than the list it is given: the 37-value base list becomes
        // 38.
        QCOMPARE(refusalOf<OutChargeArgs>(outChargeList()),
                 QString("spRadio_SaveOutCharge expects 37 or 41 values, got 38."));
        QCOMPARE(refusalOf<InChargeArgs>(inChargeList()),
                 QString("spRadio_SaveInCharge expects 36, 38 or 39 values, got 37."));
        // requestOnly's list with "I" appended holds 23 values, so one more gives 24.
        QCOMPARE(refusalOf<RequestOnlyArgs>(requestOnly().toArgs() << "I"),
                 QString("spRadio_SaveRequestOnly expects 22, 23, 13 or 14 values, got 24."));
        // The two site values bring the entry list to 32, so one more gives 33.
        QCOMPARE(refusalOf<AssessmentEntryArgs>(assessmentEntry().toArgs() << ""
                                                                           << "T5"),
                 QString("spRadio_AssessmentEntry expects 30, 31 or 32 values, got 33."));
        QCOMPARE(refusalOf<AssessmentDoctorArgs>(assessmentDoctor().toArgs()),
                 QString("spRadio_AssessmentEntryDoctor expects 15 values, got 16."));
    }
};

RIS_TEST(TstSaveArgs)
#include "tst_saveargs.moc"
