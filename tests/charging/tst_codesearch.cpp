// The code-search library on the demo data: every listing, exact codes,
// partial text with one or several matches, the pick list, and hostile text
// found literally.
#include "pricingfixture.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <suite/clsCodeSearch.h>

#include <QListWidget>
#include <QTest>

using suite::clsCodeSearch;
using tst::TestDb;

class TstCodeSearch : public QObject {
    Q_OBJECT
private slots:
    // Each test gets the pricing database with demo data, a scripted UI host and a new search
    // object. That host records messages and answers modal dialogs.
    void init() {
        pt::freshPricingDb();
        TestDb::loadDemo();
        // Message boxes and dialogs go to host_ instead of the screen. cleanup detaches it again.
        ui::setHost(&host_);
        host_.clear();
        // Assigning a default-constructed object clears the records and flags the previous test
        // left behind.
        cs_ = clsCodeSearch();
        // Search mode allows partial text and the pick list; notFoundSaysSoAndExactOnly turns it
        // off to test exact codes only.
        cs_.SearchMode = true;
    }
    void cleanup() { ui::setHost(nullptr); }

    // Each listing answers a code typed in any case with its record.
    void exactCodeOfEachListing_data() {
        // listing is the number handed to SearchListing. recordCode and recordName map it to the
        // record it fills.
        QTest::addColumn<int>("listing");
        // section goes to OtherSectionID; only the other-revenue listing 21 is given one.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("doctor") << 1 << ""
                                << "pd01"
                                << "PD01"
                                << "O'BRIEN";
        // Blanks around the code and lower case still find the record, and the criteria come back
        // as "D-HMO1".
        QTest::newRow("company") << 3 << ""
                                 << " d-hmo1 "
                                 << "D-HMO1"
                                 << "DEMO HEALTH PLAN";
        QTest::newRow("CT exam") << 14 << ""
                                 << "LCT01"
                                 << "LCT01"
                                 << "CT SCAN CHEST";
        // For dosages the name compared is the Frequency column, "3" for the code TID.
        QTest::newRow("dosage") << 16 << ""
                                << "tid"
                                << "TID"
                                << "3";
        QTest::newRow("nuclear exam") << 20 << ""
                                      << "pnm01"
                                      << "PNM01"
                                      << "BONE SCAN";
        QTest::newRow("other revenue of MM") << 21 << "MM"
                                             << "PMM01"
                                             << "PMM01"
                                             << "MAMMOGRAPHY BOTH BREASTS";
        QTest::newRow("ultrasound exam") << 27 << ""
                                         << "lus01"
                                         << "LUS01"
                                         << "WHOLE ABDOMEN";
        QTest::newRow("X-ray exam") << 29 << ""
                                    << "lxr02"
                                    << "LXR02"
                                    << "CHEST PA AND LATERAL";
    }
    void exactCodeOfEachListing() {
        QFETCH(int, listing);
        QFETCH(QString, section);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        cs_.OtherSectionID = section;
        QString criteria = typed;
        // criteria is passed by reference. On success it is replaced by the found code, so "pd01"
        // comes back as "PD01".
        QVERIFY(cs_.SearchListing(criteria, listing));
        QCOMPARE(criteria, code);
        QCOMPARE(recordCode(listing), code);
        QCOMPARE(recordName(listing), name);
        // An exact match shows no message.
        QVERIFY(host_.shown.isEmpty());
    }

    void examRecordCarriesRatesAndClass() {
        QString c = "LXR02";
        QVERIFY(cs_.SearchListing(c, suite::ListXRayExams));
        QCOMPARE(cs_.XRayExamRecord.RateA, platform::Money::whole(500));
        QCOMPARE(cs_.XRayExamRecord.RateC, platform::Money::whole(600));
        // Rate("B") returns the class B rate, 550. RateO has no value in the demo row and compares
        // equal to a default Money.
        QCOMPARE(cs_.XRayExamRecord.Rate("B"), platform::Money::whole(550));
        QCOMPARE(cs_.XRayExamRecord.RateO, platform::Money());
        QCOMPARE(cs_.XRayExamRecord.Classification, QString("B"));
        // An item of another section is not an X-ray exam.
        c = "LCT01";
        // A CT code is refused by the X-ray listing.
        QVERIFY(!cs_.SearchListing(c, suite::ListXRayExams));
        // The failed search leaves the earlier X-ray record in place rather than clearing it.
        QCOMPARE(cs_.XRayExamRecord.ResultCode, QString("LXR02"));
    }

    // Hostile text is matched literally: an apostrophe, "%" and "_".
    void hostileTextIsFoundLiterally_data() {
        QTest::addColumn<int>("listing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("apostrophe") << 1 << "O'BRIEN"
                                    << "PD01";
        // A backtick typed where the name has an apostrophe still finds that doctor.
        QTest::newRow("backtick for the apostrophe") << 1 << "o`brien"
                                                     << "PD01";
        // "%" alone yields the single code PC01, so it is not matched as a wildcard over every
        // company. "_" behaves the same with PC02.
        QTest::newRow("percent sign") << 3 << "%"
                                      << "PC01";
        QTest::newRow("percent in a name") << 3 << "100% care"
                                           << "PC01";
        QTest::newRow("underscore") << 3 << "_"
                                    << "PC02";
        QTest::newRow("underscore in a name") << 3 << "a_b"
                                              << "PC02";
    }
    void hostileTextIsFoundLiterally() {
        QFETCH(int, listing);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QString criteria = typed;
        QVERIFY(cs_.SearchListing(criteria, listing));
        QCOMPARE(criteria, code);
        // No message is shown for any of these searches.
        QCOMPARE(host_.shown.size(), 0);
    }

    // Several matches: the user picks one in the list; Cancel finds nothing.
    void pickList() {
        QStringList offered;
        // The handler reads each offered code from the items' UserRole data, selects the second
        // row and accepts. SearchListing then takes that row's code.
        host_.onModal([&](QDialog* d) {
            auto* lst = d->findChild<QListWidget*>("lstCodes");
            for (int i = 0; i < lst->count(); ++i) offered << lst->item(i)->data(Qt::UserRole).toString();
            lst->setCurrentRow(1);
            return int(QDialog::Accepted);
        });
        cs_.OtherSectionID = "MM";
        QString criteria = "pmm";
        QVERIFY(cs_.SearchListing(criteria, suite::ListOtherRevenue));
        // "pmm" matches both MM codes, offered in code order.
        QCOMPARE(offered, (QStringList{"PMM01", "PMM02"}));
        QCOMPARE(criteria, QString("PMM02"));
        QCOMPARE(cs_.OtherRevenueRecord.otherrevenue, QString("BREAST SPOT VIEW"));

        // The pick list is now rejected. SearchListing returns false and leaves the typed text as
        // it was.
        host_.onModal([](QDialog*) { return int(QDialog::Rejected); });
        criteria = "chest";
        QVERIFY(!cs_.SearchListing(criteria, suite::ListXRayExams));
        QCOMPARE(criteria, QString("chest"));
    }

    // A text that matches nothing is said so, once; a caller with words of
    // its own hears nothing, nor does an exact-only look-up or a cancelled list.
    void notFoundSaysSoAndExactOnly() {
        QString criteria = "NOSUCH";
        QVERIFY(!cs_.SearchListing(criteria, suite::ListDoctors));
        // NotFound is set and exactly one exclamation message is shown; criteria stay as typed.
        QVERIFY(cs_.NotFound);
        QCOMPARE(host_.shown.size(), 1);
        QCOMPARE(host_.lastText(), QString("Item does not exists."));
        QCOMPARE(host_.shown.last().icon(), int(ui::vbExclamation));
        QCOMPARE(criteria, QString("NOSUCH"));
        {
            // OwnWords is a scoped guard. While it lives, a failed search still sets NotFound but
            // shows no message; once it is destroyed, messages come back.
            const clsCodeSearch::OwnWords quiet(cs_);
            QVERIFY(!cs_.SearchListing(criteria, suite::ListXRayExams));
            QVERIFY(cs_.NotFound);
        }
        QCOMPARE(host_.shown.size(), 1);
        QVERIFY(!cs_.SearchListing(criteria, suite::ListCTExams)); // the words are back
        QCOMPARE(host_.shown.size(), 2);

        // A cancelled pick list sets Cancelled, not NotFound, and shows no message.
        host_.onModal([](QDialog*) { return int(QDialog::Rejected); });
        criteria = "chest";
        QVERIFY(!cs_.SearchListing(criteria, suite::ListXRayExams));
        QVERIFY(cs_.Cancelled && !cs_.NotFound);
        QCOMPARE(host_.shown.size(), 2);

        // With search mode off, a partial name and the unknown listing 99 both fail, and the count
        // of messages stays at 2.
        cs_.SearchMode = false; // exact codes only: no list, no words
        criteria = "o'brien";
        QVERIFY(!cs_.SearchListing(criteria, suite::ListDoctors));
        QVERIFY(!cs_.SearchListing(criteria, 99));
        QCOMPARE(host_.shown.size(), 2);
    }

private:
    // Each case returns the record that SearchListing filled for that listing. Any other number
    // falls back to the X-ray record, which covers listing 29.
    QString recordCode(int listing) const {
        switch (listing) {
        case 1: return cs_.DoctorRecord.ResultCode;
        case 3: return cs_.CompanyRecord.ResultCode;
        case 14: return cs_.CTExamRecord.ResultCode;
        case 16: return cs_.DosageRecord.ResultCode;
        case 20: return cs_.NuclearExamRecord.ResultCode;
        case 21: return cs_.OtherRevenueRecord.ResultCode;
        case 27: return cs_.UltraSoundRecord.ResultCode;
        }
        return cs_.XRayExamRecord.ResultCode;
    }
    // Like recordCode, but returns each record's name column, which differs from record to record.
    QString recordName(int listing) const {
        switch (listing) {
        case 1: return cs_.DoctorRecord.LastName;
        case 3: return cs_.CompanyRecord.CompanyName;
        case 14: return cs_.CTExamRecord.CTExam;
        case 16: return cs_.DosageRecord.Frequency;
        case 20: return cs_.NuclearExamRecord.NuclearExam;
        case 21: return cs_.OtherRevenueRecord.otherrevenue;
        case 27: return cs_.UltraSoundRecord.ULTRAExam;
        }
        return cs_.XRayExamRecord.XRAYExam;
    }

    // host_ lives as long as the test object; init clears it before each test.
    ui::ScriptedUiHost host_;
    clsCodeSearch cs_;
};

RIS_TEST(TstCodeSearch)
#include "tst_codesearch.moc"
