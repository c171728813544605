// The charge slip of saved charges: what the PDF shows (patient, items,
// total, account, requesting nurse), the slip-number check, and the
// positional request documents.
#include "outpatientfixture.h"
#include "savefixture.h"
#include "support/testrunner.h"

#include <charging/AssessDocuments.h>
#include <charging/ChargeSlipPrinting.h>
#include <db/db.h>
#include <platform/os.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace charging;

namespace {

// A charge row through the call form the out-patient save sends (37 values).
void charge(const QString& slip, const QString& item, const QString& qty, const QString& amount,
            const QString& doctor = "D7", const QString& doctorName = "SANTOS, ANA") {
    // The list is built in the order db::call passes it. Item, quantity and amount sit at
    // positions 3 to 5, the doctor code at 7 and the slip number at 9. The other constants are
    // passed as they stand.
    QStringList a{"2", "V200", item, qty, amount, "H100", doctor, "U1", slip, "301"};
    // Seven blanks fill positions 11 to 17. One more blank at 18 puts the doctor's shown name at
    // position 19.
    for (int i = 0; i < 7; ++i) a << QString();
    // After the shown name at 19 come "0" at 20, the revenue "XR" at 21 and a blank at 22. "XR" is
    // the revenue the items of init are listed under.
    a << QString() << doctorName << "0"
      << "XR" << QString();
    // Nine blanks take positions 23 to 31, leaving six values for 32 to 37.
    for (int i = 0; i < 9; ++i) a << QString();
    a << "0"
      << "0" << QString() << "0"
      << "0" << QString();
    // A value added or dropped above would shift every later position. QCOMPARE records the
    // failure and returns from this helper before the procedure is ever called.
    QCOMPARE(a.size(), 37);
    // The arguments go to the stored procedure in list order, so each test's charge rows are
    // written by the database, not inserted directly.
    db::call("VIZIVEDUR..spRadio_SaveOutCharge", a);
}

// What a paper says after "Doctor:", blanks made single.
QString doctorOn(const QString& pdf) {
    // Only the first line holding the label counts. The 7 skipped characters are the length of
    // "Doctor:", so a line "Doctor:   X  Y" gives "X Y".
    for (const QString& line : savetest::pdfText(pdf).split('\n'))
        if (const int at = line.indexOf("Doctor:"); at >= 0) return line.mid(at + 7).simplified();
    // This text differs from any real name and is never empty. A paper that lost its label
    // therefore fails the comparison with a readable entry.
    return "(no Doctor: line)";
}

} // namespace

class TstChargeSlipPrint : public QObject {
    Q_OBJECT

private slots:
    // Before each test: a fresh department, the report templates installed, two priced X-ray
    // items, one patient and one nurse on file.
    void init() {
        optest::freshDepartment();
        // If the templates cannot be installed, init fails and the test body does not run against
        // a missing template.
        QVERIFY(savetest::installTemplates());
        tst::TestDb::exec(
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA) VALUES ('XR', 'X1', 'CHEST PA', 350.50);\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA) VALUES ('XR', 'X2', 'SKULL APL', 600);\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H100', 'DELA CRUZ', 'JUAN', 'P');\n"
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, OriginalDepartment) "
            "VALUES ('N5', 'REYES', 'MARIA', 'L', 'WARD');\n");
        // The slip's header is expected to carry this company name; the first test checks it.
        session().HospitalInfo.Company = "ST. ELSEWHERE HOSPITAL";
    }

    // Two charges on XR77 give 701.00 + 600.00 = 1,301.00 over two items. The XR78 row would make
    // it 1,901.00 and three items, so the total proves that slip was left out.
    void theSlipListsTheItemsOfItsNumberWithTheirTotal() {
        charge("XR77", "X1", "2", "701.00");
        charge("XR77", "X2", "1", "600.00");
        charge("XR78", "X2", "1", "600.00"); // another slip: not listed
        ChargeSlip slip;
        slip.SlipNo = "XR77";
        slip.LastName = "DELA CRUZ";
        slip.FirstName = "JUAN";
        slip.MiddleName = "P";
        slip.IdNum = "V200";
        slip.HospNum = "H100";
        slip.RequestingNurse = "N5";
        slip.NursingRequest = true;
        const QString file = tst::TestDb::tempDir() + "/slip.pdf";
        // The slip is passed by reference and is filled in while printing. The nurse's name and
        // the account are checked on the struct below, after the PDF text.
        ChargeSlipToPdf(slip, file);
        const QString text = savetest::pdfText(file);
        QVERIFY2(text.contains("DELA CRUZ, JUAN P"), qPrintable(text));
        QVERIFY(text.contains("ST. ELSEWHERE HOSPITAL"));
        QVERIFY(text.contains("COST CENTER SLIP"));
        QVERIFY(text.contains("CHEST PA"));
        QVERIFY(text.contains("SKULL APL"));
        // The total is printed with a thousands separator and two decimals.
        QVERIFY(text.contains("1,301.00"));
        QVERIFY(text.contains("TOTAL (2 item/s)"));
        QVERIFY(text.contains("Remarks"));
        // The nurse's code became her name; a visit without an account shows
        // the hospital number as the account.
        QCOMPARE(slip.RequestingNurse, QString("REYES, MARIA L"));
        QVERIFY(text.contains("REYES, MARIA L"));
        QCOMPARE(slip.Account, QString("H100"));
    }

    // Every paper of a saved charge names its requesting doctor in one
    // form, the printed result's, by his code: the charge slip and the
    // assessment slip from the window's boxes, the request documents from
    // the saved lines. A doctor not on file is named as the window showed him.
    void everyPaperNamesTheDoctorByCode_data() {
        // code is the doctor code saved on the charge line, shown is the name in the window's box,
        // printed is the one name every paper must carry.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("printed");
        // The doctor on file is printed from his record as first name, middle initial and last
        // name. This differs from the "last, first" form the window showed.
        QTest::newRow("a doctor on file") << "D7"
                                          << "SANTOS, ANA"
                                          << "ANA M SANTOS";
        // Code "0" has no row in tbCoDoctor, so the shown name must reach every paper unchanged.
        QTest::newRow("an outside doctor") << "0"
                                           << "DR. JOSE LUNA"
                                           << "DR. JOSE LUNA";
    }
    void everyPaperNamesTheDoctorByCode() {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QFETCH(QString, printed);
        // The doctor record is inserted in both rows. Only the first row's code refers to it.
        db::execute("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D7', 'SANTOS', 'ANA', "
                    "'M')");
        charge("XR77", "X1", "1", "350.50", code, shown);
        const QString dir = tst::TestDb::tempDir() + "/";
        QStringList named;
        ChargeSlip slip;
        // The comma operator chains the assignments. Only the slip's identity and its doctor are
        // set; no nurse, so only the doctor line is compared.
        slip.SlipNo = "XR77", slip.IdNum = "V200", slip.HospNum = "H100";
        slip.DoctorID = code, slip.Doctor = shown;
        ChargeSlipToPdf(slip, dir + "slip.pdf");
        named << "charge slip: " + doctorOn(dir + "slip.pdf");
        AssessSlipValues assessment;
        assessment.Number = "XR77", assessment.DoctorID = code, assessment.Doctor = shown;
        // The assessment slip gets the doctor from its own values, not from the saved line, and is
        // exported to PDF the same way.
        PrepareAssessmentSlip(assessment)->exportPdf(dir + "assessment.pdf");
        named << "assessment slip: " + doctorOn(dir + "assessment.pdf");
        // Each request document gets only the slip, admission and hospital numbers. Its doctor can
        // come only from the saved charge line.
        for (RequestDocument d : {RequestDocument::ChargeSlipNewFormat, RequestDocument::RequestForm,
                                  RequestDocument::ConsultationForm, RequestDocument::Quotation}) {
            // The template name from DocumentFile, with ".pdf" added, is both the output file and
            // the label in the list.
            const QString file = dir + DocumentFile(d) + ".pdf";
            DocumentToPdf(d, "XR77", "V200", "H100", file);
            named << DocumentFile(d) + ": " + doctorOn(file);
        }
        // One list comparison shows every paper's doctor in a single failure message. The order is
        // the charge slip, the assessment slip, then the four documents in loop order.
        QCOMPARE(named, (QStringList{"charge slip: " + printed, "assessment slip: " + printed,
                                     "ChargeSlip_NewFormat.rpt: " + printed, "RadioConsultationCharged.rpt: " + printed,
                                     "RadioConsultation_Version2.rpt: " + printed, "RequestforQuote.rpt: " + printed}));
    }

    void anUnknownNurseCodeIsPrintedAsTheCode() {
        ChargeSlip slip;
        slip.SlipNo = "XR1";
        slip.HospNum = "H100";
        slip.RequestingNurse = "ZZ9";
        // ResolveChargeSlip turns the nurse code into a name without writing a PDF. A code not in
        // tbPasswordMain is kept as it was.
        ResolveChargeSlip(slip);
        QCOMPARE(slip.RequestingNurse, QString("ZZ9"));
    }

    void slipNumbersInUseAreNotFree_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("free");
        // With no charges at all, any number is free.
        QTest::newRow("nothing saved") << QStringList{} << "XR1" << true;
        QTest::newRow("saved") << QStringList{"XR1", "XR2"} << "XR2" << false;
        // "  XR1 " is refused, so the asked number is trimmed before the look-up.
        QTest::newRow("blanks around the number") << QStringList{"XR1"} << "  XR1 " << false;
        // "XR10" is free although it starts with "XR1", so the check is an exact match, not a
        // prefix match.
        QTest::newRow("another number") << QStringList{"XR1"} << "XR10" << true;
    }
    void slipNumbersInUseAreNotFree() {
        QFETCH(QStringList, saved);
        QFETCH(QString, asked);
        QFETCH(bool, free);
        // One charge row per saved number. CheckChargeSlip returns true when the asked number is
        // not on any row.
        for (const QString& s : saved) charge(s, "X1", "1", "350.50");
        QCOMPARE(CheckChargeSlip(asked), free);
    }

    void aMissingTemplateIsAnErrorNamingIt() {
        // The installed template is deleted, so the print must fail before writing anything.
        QFile::remove(platform::os::programFolder() + "/Reports/ChargeSlip.rpt");
        ChargeSlip slip;
        slip.SlipNo = "XR1";
        try {
            ChargeSlipToPdf(slip, tst::TestDb::tempDir() + "/none.pdf");
            QFAIL("no error");
        } catch (const report::Error& e) {
            // The error text names the missing file.
            QVERIFY(QString::fromStdString(e.what()).contains("ChargeSlip.rpt not exists"));
        }
        // A failed print leaves no partial PDF at the output path.
        QVERIFY(!QFile::exists(tst::TestDb::tempDir() + "/none.pdf"));
    }

    void aSitesCopyOfTheSlipIsUsedFirst() {
        // A copy under Reports/customised is chosen before the one in Reports with the same file
        // name.
        const QString custom = platform::os::programFolder() + "/Reports/customised/";
        QDir().mkpath(custom);
        QVERIFY(QFile::copy(platform::os::programFolder() + "/Reports/ChargeSlip.rpt", custom + "ChargeSlip.rpt"));
        QCOMPARE(ReportTemplatePath("ChargeSlip.rpt"), custom + "ChargeSlip.rpt");
    }
};

RIS_TEST(TstChargeSlipPrint)
#include "tst_chargeslipprint.moc"
