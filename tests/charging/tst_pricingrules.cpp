// Special HMO rates of request lines and the admission details read.
#include "pricingfixture.h"
#include "support/testrunner.h"

#include <charging/PricingRules.h>
#include <platform/convert.h>
#include <session/session.h>

#include <QTest>

using namespace charging;
using tst::TestDb;

namespace {
// Lines: EX1 at 300 x 2, EX2 at 100 x 1, an empty line, EX3 at 50 x 3.
TableLines requestLines() {
    // Four request lines fill rows 1 to 4, with code in column 2, price in 4, quantity in 5 and
    // amount in 6.
    TableLines t(4, 41);
    const QStringList codes{"EX1", "EX2", "", "EX3"}, prices{"300.00", "100.00", "", "50.00"}, qtys{"2", "1", "", "3"};
    for (int r = 1; r <= 4; ++r) {
        t.setTextMatrix(r, 2, codes[r - 1]);
        t.setTextMatrix(r, 4, prices[r - 1]);
        t.setTextMatrix(r, 5, qtys[r - 1]);
        // Each amount is price times quantity, to two decimals (EX1: 300 x 2 = 600.00). The blank
        // third line keeps an empty amount, so it stays empty in every expected list.
        t.setTextMatrix(r, 6,
                        r == 3 ? "" : platform::Format(prices[r - 1].toDouble() * qtys[r - 1].toDouble(), "0.00"));
    }
    return t;
}
QStringList column(const TableLines& t, int col) {
    QStringList out;
    // Rows are read from 1, so row 0 never appears in the expected lists.
    for (int r = 1; r < t.Rows(); ++r) out << t.TextMatrix(r, col);
    return out;
}
} // namespace

class TstPricingRules : public QObject {
    Q_OBJECT
private slots:
    void init() {
        pt::freshPricingDb();
        // Only 200A reaches special HMO SH1, through account H1. 201A has no account. SH1 has
        // rates for EX1 and EX3 only, so EX2 keeps its price.
        TestDb::exec(
            "INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('H1', 'PLAN', 'P', 'SH1');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, AccountNum) VALUES ('200A', 'H9', 'H1');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, AccountNum) VALUES ('201A', 'H8', NULL);\n"
            "INSERT INTO tbRadSpecialHMORates (SpecialHMO, RevenueID, ItemID, Rate) VALUES ('SH1', 'XR', 'EX1', 1250);\n"
            "INSERT INTO tbRadSpecialHMORates (SpecialHMO, RevenueID, ItemID, Rate) VALUES ('SH1', 'XR', 'EX3', 45.5);\n");
        // The rate rows are stored under revenue XR, and this session revenue must match it for
        // them to apply.
        session().CurrentRevenueID = "XR";
        session().DeptSetup.CompanyRates = true;
    }

    void specialRates_data() {
        QTest::addColumn<bool>("companyRates");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("amounts");
        // The padded id still finds the patient. EX1 becomes 1250 x 2 = 2500.00 and EX3 becomes
        // 45.5 x 3 = 136.50, which rounds to 136.50.
        QTest::newRow("rates of the patient's HMO") << true << " 200A " << QStringList{"1250.00", "100.00", "", "45.50"}
                                                    << QStringList{"2500.00", "100.00", "", "136.50"};
        QTest::newRow("company rates off") << false << "200A" << QStringList{"300.00", "100.00", "", "50.00"}
                                           << QStringList{"600.00", "100.00", "", "150.00"};
        // 201A has a NULL account, so no special HMO applies and every line keeps its price and
        // amount.
        QTest::newRow("patient without a special HMO") << true << "201A" << QStringList{"300.00", "100.00", "", "50.00"}
                                                       << QStringList{"600.00", "100.00", "", "150.00"};
    }
    void specialRates() {
        QFETCH(bool, companyRates);
        QFETCH(QString, idNum);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, amounts);
        // This overrides the CompanyRates value that init sets, for each data row.
        session().DeptSetup.CompanyRates = companyRates;
        TableLines t = requestLines();
        InitSpecializedRates(t, idNum);
        QCOMPARE(column(t, 4), prices);
        QCOMPARE(column(t, 6), amounts);
    }

    void quantityThatIsNotANumber() {
        TableLines t = requestLines();
        // Row 4 (EX3) gets a quantity that is not a number.
        t.setTextMatrix(4, 5, "x");
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, InitSpecializedRates(t, "200A"));
        // The conversion failure on row 4 leaves row 1's new rate in place. Lines are rewritten
        // one by one and nothing is rolled back.
        QCOMPARE(t.TextMatrix(1, 4), QString("1250.00")); // lines already handled keep their prices
    }

    void admissionDetails() {
        TestDb::exec(
            "INSERT INTO tbPatient (IdNum, HospNum, ChiefComplaint, AdmDiagnosis) VALUES ('O''1', 'H1', 'COUGH', 'PNEUMONIA');\n");
        const auto d = GetPatientAdmissionDetails("O'1"); // an apostrophe is an ordinary character
        QVERIFY(d.has_value());
        QCOMPARE(d->ChiefComplaint, QString("COUGH"));
        QCOMPARE(d->AdmDiagnosis, QString("PNEUMONIA"));
        // An empty id and an id with no patient row both give no details.
        QVERIFY(!GetPatientAdmissionDetails("").has_value());
        QVERIFY(!GetPatientAdmissionDetails("CASH").has_value());
    }
};

RIS_TEST(TstPricingRules)
#include "tst_pricingrules.moc"
