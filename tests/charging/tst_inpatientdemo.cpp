// The rate chain over the database, on the demo hospital's admissions: each
// kind of patient gets the price its rule gives, read from the price lists,
// exam masters and set-up rows the demo ships.
#include "support/testrunner.h"
#include "support/testdb.h"

#include <charging/InPatientQueries.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Pricing.h>
#include <common/StoredProcs.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QTest>

// Runs the real rate chain against a database loaded with the demo hospital, so each row's
// expected price and fees come from the demo's own rows and not from a fake.
class TstInPatientDemo : public QObject {
    Q_OBJECT
private slots:
    // Each row starts from a fresh database with the demo loaded and an administrator logged in,
    // so the session the chain reads is rebuilt per row and no row sees another row's changes.
    void init() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("ADMIN", "admin");
    }

    void demoAdmissionsArePricedByTheirRule_data() {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("readerFee");
        // Admission 9200001 is priced twice, here for X-ray and in the last row for MRI, so the
        // same class A patient is checked on the ladder in two sections.
        QTest::newRow("class A") << "9200001"
                                 << "XR"
                                 << "OXR01"
                                 << "A"
                                 << "room-class ladder" << 450.0 << 150.0;
        QTest::newRow("HMO, class C: rate H") << "9200002"
                                              << "XR"
                                              << "OXR01"
                                              << "C"
                                              << "company rate H" << 540.0 << 165.0;
        QTest::newRow("company, class E: CT rate H") << "9200003"
                                                     << "CT"
                                                     << "OCT01"
                                                     << "E"
                                                     << "company rate H" << 5400.0 << 900.0;
        QTest::newRow("intensive care") << "9200004"
                                        << "XR"
                                        << "OXR01"
                                        << "D"
                                        << "ICU rate" << 610.50 << 175.0;
        QTest::newRow("emergency admission") << "9200005"
                                             << "XR"
                                             << "OXR02"
                                             << "B"
                                             << "emergency override" << 440.0 << 0.0;
        // Same admission and rule as the first row, but in section MR, whose price the row expects
        // from the other-revenue list.
        QTest::newRow("MRI from the other-revenue list") << "9200001"
                                                         << "MR"
                                                         << "OMR01"
                                                         << "A"
                                                         << "room-class ladder" << 9800.0 << 1500.0;
    }
    void demoAdmissionsArePricedByTheirRule() {
        QFETCH(QString, admission);
        QFETCH(QString, section);
        QFETCH(QString, code);
        QFETCH(QString, roomClass);
        QFETCH(QString, rule);
        QFETCH(double, price);
        QFETCH(double, readerFee);
        using namespace charging::inpatient;
        Session& s = session();
        // The section must be selected before its setup is loaded; the setup fills the session's
        // department fields that the chain settings copy below.
        QVERIFY(common::SelectDepartment(section));
        common::LoadRadioSetup(section);
        // Checking the room class first makes a wrong demo class fail here, naming the class,
        // instead of showing up later as a price mismatch.
        QCOMPARE(common::GetRateClass(admission), roomClass);

        ChainSettings cs;
        cs.CompanyMode = s.DeptSetup.company;
        cs.AllowICURate = s.DeptSetup.AllowICURate;
        cs.ERIn = s.DeptSetup.ERIn;
        cs.VerbenaIn = s.DeptSetup.VerbenaIn;
        cs.RoomClass = roomClass;
        cs.LineDepartment = section;
        cs.RequestRevenueID = section;
        suite::clsCodeSearch search;
        DbRateSources sources(search, admission, section);
        const RateBlock& block = ChooseRateBlock(s.CurrentDeptForm, section, s.CurrentRevenueID, false);
        // The code is typed in lower case while the found item must carry the upper-case code, so
        // the look-up through the code search must accept either case.
        QString typed = code.toLower();
        const ChainResult r = RunRateChain(block, typed, cs, sources);
        QCOMPARE(r.Error, QString());
        QCOMPARE(r.Result, Outcome::Priced);
        QCOMPARE(r.Item.Code, code);
        // PricedBy names the rule that set the price, so a right amount reached by the wrong rule
        // still fails.
        QCOMPARE(r.PricedBy, rule);
        QCOMPARE(r.Price, platform::Money::fromDouble(price));
        QCOMPARE(r.ReaderFee, platform::Money::fromDouble(readerFee));
    }
};

RIS_TEST(TstInPatientDemo)
#include "tst_inpatientdemo.moc"
