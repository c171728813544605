// Fingerprint verification on libfprint's virtual image reader: templates
// enrolled from synthetic fingers, scans placed on the reader, the real
// matcher deciding.
#include "devices/fingerfixture.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <security/frmFingerPrintScan.h>
#include <session/session.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace devices;

namespace {
// Synthetic fingers of the fixture employees.
constexpr int kRad01LeftThumb = 11, kRad01LeftIndex = 12, kRad01RightIndex = 1, kStranger = 3;
const QString kNotAccepted = QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED.");
} // namespace

class tst_frmfingerprintscan : public QObject {
    Q_OBJECT

    FingerprintReader* reader_ = nullptr;
    QMap<int, QByteArray> enrolled_; // finger -> stored template bytes
    std::unique_ptr<ui::ScriptedUiHost> host_;

    void store(const QString& empnum, const QString& finger, const QByteArray& bytes) {
        db::execute(QStringLiteral("INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES (?, ?, ?)"),
                    {empnum, finger, bytes});
    }

    // RAD01 has a damaged row first, then left thumb, left index and right
    // index, in that order.
    void enrolRad01() {
        store("RAD01", "LP", QByteArray("damaged template"));
        store("RAD01", "LT", enrolled_[kRad01LeftThumb]);
        store("RAD01", "LI", enrolled_[kRad01LeftIndex]);
        store("RAD01", "RI", enrolled_[kRad01RightIndex]);
    }

    frmFingerPrintScan& window() { return frmFingerPrintScan::instance(); }
    QLabel* events() { return tst::ctl<QLabel>(window(), "lblEvents"); }

    // Shows the dialog modally; `act` runs inside it as the user.
    void showModal(const std::function<void(frmFingerPrintScan&)>& act) {
        host_->onModal([&](QDialog* d) {
            auto* w = static_cast<frmFingerPrintScan*>(d);
            act(*w);
            return w->result();
        });
        ui::host().showModal(&window());
    }

    // The window's reader waits for a finger with the gallery of the code typed.
    bool armed() {
        return fpfix::waitFor([&] { return reader_->waitingForFinger() && !window().comparing(); }, 20000);
    }

private slots:
    void initTestCase() {
        fpfix::useVirtualImageReader();
        ReaderCollection readers;
        reader_ = readers.Item(1);
        QVERIFY(reader_);
        for (int finger : {kRad01LeftThumb, kRad01LeftIndex, kRad01RightIndex}) {
            const FingerprintTemplate t = fpfix::enrol(reader_, finger);
            QVERIFY2(!t.isEmpty(), "enrolment on the virtual reader failed");
            enrolled_[finger] = t.Export();
        }
    }

    void init() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("RAD01", "rad01");
        session().CurrentRevenueID = session().CurrentRevenueIDCopy = "XR";
        host_ = std::make_unique<ui::ScriptedUiHost>();
        ui::setHost(host_.get());
    }

    void cleanup() {
        if (frmFingerPrintScan::isLoaded() && window().isVisible()) window().reject();
        ui::setHost(nullptr);
        host_.reset();
    }

    // The finger whose row comes back third: two refusals, then the match,
    // which closes the window. The damaged row is skipped, not fatal.
    // Verifier is the matched code, without the blanks typed around it.
    void matchOnThirdTemplate() {
        enrolRad01();
        showModal([&](frmFingerPrintScan& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Biometric Verification"));
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtUserid")->text(), QStringLiteral("RAD01")); // the logged-in user
            tst::ctl<QLineEdit>(w, "txtUserid")->setText("  rad01 ");
            QVERIFY(armed());
            QVERIFY(fpfix::place(reader_, fpfix::syntheticFinger(kRad01RightIndex, 40)));
            QVERIFY(fpfix::waitFor([&] { return !w.isVisible(); }, 20000));
        });
        QVERIFY(frmFingerPrintScan::OkFingerPrint());
        QCOMPARE(frmFingerPrintScan::Verifier(), QStringLiteral("rad01"));
        QCOMPARE(events()->text(), QStringLiteral("Fingerprint Accepted."));
        QCOMPARE(window().comparedTemplates(), 3);
        QVERIFY(!tst::ctl<QLabel>(window(), "picSample")->pixmap().isNull());
    }

    // Another finger is refused and the window waits for the next one;
    // Escape then returns no verification.
    void otherFingerRefused() {
        enrolRad01();
        showModal([&](frmFingerPrintScan& w) {
            QVERIFY(armed());
            QVERIFY(fpfix::place(reader_, fpfix::syntheticFinger(kStranger, 41)));
            QVERIFY(fpfix::waitFor([&] { return events()->text() == kNotAccepted && armed(); }, 20000));
            QVERIFY(w.isVisible());
            QCOMPARE(w.comparedTemplates(), 3);
            QVERIFY(!frmFingerPrintScan::OkFingerPrint());
            QTest::keyClick(tst::ctl<QLineEdit>(w, "txtUserid"), Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        });
        QVERIFY(!frmFingerPrintScan::OkFingerPrint());
        QVERIFY(frmFingerPrintScan::Verifier().isEmpty());
    }

    // An employee with no enrolment is never accepted, even with a finger
    // enrolled for someone else; the same holds for a blank code.
    // A database failure while the templates are read is told apart from a
    // missing enrolment by the text without "!" (the database's description
    // is in the line's tool tip).
    void refusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("tableGone");
        QTest::addColumn<QString>("text");
        QTest::newRow("no enrolment") << "TECH01" << false << "No registered fingerprint found!";
        QTest::newRow("no code") << "   " << false << "Please input first the Doctor Code then scan fingerprint.";
        QTest::newRow("database failure") << "RAD01" << true << "No registered fingerprint found";
    }
    void refusals() {
        QFETCH(QString, code);
        QFETCH(bool, tableGone);
        QFETCH(QString, text);
        enrolRad01();
        // The table is taken away for this case only (a fresh database keeps the schema).
        struct TableBack {
            bool gone;
            ~TableBack() {
                if (gone) db::execute("ALTER TABLE tbFingerPrintGone RENAME TO tbFingerPrint");
            }
        } back{tableGone};
        if (tableGone) db::execute("ALTER TABLE tbFingerPrint RENAME TO tbFingerPrintGone");
        showModal([&](frmFingerPrintScan& w) {
            tst::ctl<QLineEdit>(w, "txtUserid")->setText(code);
            QVERIFY(armed());
            QVERIFY(fpfix::place(reader_, fpfix::syntheticFinger(kRad01RightIndex, 42)));
            QVERIFY(fpfix::waitFor([&] { return events()->text() == text; }, 20000));
            QCOMPARE(events()->toolTip().isEmpty(), !tableGone);
            QVERIFY(armed());
            QVERIFY(w.isVisible());
            w.reject();
        });
        QVERIFY(!frmFingerPrintScan::OkFingerPrint());
    }

    // A failed capture ends its attempt: nothing of an earlier scan (here one
    // that matched in the previous showing) is compared again.
    void failedCaptureComparesNothing() {
        enrolRad01();
        showModal([&](frmFingerPrintScan& w) {
            QVERIFY(armed());
            QVERIFY(fpfix::place(reader_, fpfix::syntheticFinger(kRad01LeftThumb, 43)));
            QVERIFY(fpfix::waitFor([&] { return !w.isVisible(); }, 20000));
        });
        QVERIFY(frmFingerPrintScan::OkFingerPrint());
        showModal([&](frmFingerPrintScan& w) {
            QVERIFY(!frmFingerPrintScan::OkFingerPrint()); // reset by the new showing
            QVERIFY(armed());
            QVERIFY(fpfix::placeBadSample(reader_));
            QVERIFY(fpfix::waitFor([&] { return events()->text() == "Raw Sample Convert failed"; }, 20000));
            QVERIFY(armed());
            QCOMPARE(w.comparedTemplates(), 0);
            QVERIFY(w.isVisible());
            w.reject();
        });
        QVERIFY(!frmFingerPrintScan::OkFingerPrint());
    }

    // A sample that arrives while the templates are compared (the loop lets
    // events run) waits for the comparison to end: the first comparison
    // finishes with its own result, then the waiting sample is compared.
    void sampleDuringComparisonWaits() {
        enrolRad01();
        // Scans of a stranger and of RAD01's right index, against RAD01's templates.
        QList<FingerprintTemplate> gallery;
        const db::Recordset rs = db::open("SELECT FingerPrint FROM tbFingerPrint WHERE Empnum = 'RAD01'");
        for (int r = 0; r < rs.rowCount(); ++r) {
            FingerprintTemplate t;
            if (t.Import(rs.valueAt(r, 0).toByteArray()) == 0) gallery << t;
        }
        QCOMPARE(gallery.size(), 3);
        const FingerprintSample stranger = fpfix::scan(reader_, gallery, fpfix::syntheticFinger(kStranger, 44));
        const FingerprintSample own = fpfix::scan(reader_, gallery, fpfix::syntheticFinger(kRad01RightIndex, 45));
        QVERIFY(!stranger.features().isEmpty() && !own.features().isEmpty());

        bool nestedWhileComparing = false;
        showModal([&](frmFingerPrintScan& w) {
            QVERIFY(armed());
            // Delivered by the first event run of the comparison loop.
            QMetaObject::invokeMethod(
                &w,
                [&] {
                    nestedWhileComparing = w.comparing();
                    w.curdev_SampleAcquired(own);
                },
                Qt::QueuedConnection);
            w.curdev_SampleAcquired(stranger);
            // The first comparison ran to its end with its own verdict.
            QVERIFY(nestedWhileComparing);
            QCOMPARE(events()->text(), kNotAccepted);
            QVERIFY(!frmFingerPrintScan::OkFingerPrint());
            QVERIFY(w.isVisible());
            // Then the waiting sample was compared.
            QVERIFY(fpfix::waitFor([&] { return !w.isVisible(); }, 20000));
        });
        QVERIFY(frmFingerPrintScan::OkFingerPrint());
        QCOMPARE(frmFingerPrintScan::Verifier(), QStringLiteral("RAD01"));
    }

    // The code field doubles as the OPD password: it closes the window
    // without granting verification; a wrong one is refused.
    void opdPassword() {
        tst::TestDb::exec("UPDATE tbHospitalInfo SET OPDPassword = 'opd123';");
        host_->answer(ui::vbOK);
        showModal([&](frmFingerPrintScan& w) {
            tst::ctl<QLineEdit>(w, "txtUserid")->setText("opd12");
            QTest::keyClick(tst::ctl<QLineEdit>(w, "txtUserid"), Qt::Key_Return);
            QCOMPARE(host_->lastText(), QStringLiteral("Invalid Password."));
            QVERIFY(w.isVisible());
            tst::ctl<QLineEdit>(w, "txtUserid")->setText("opd123");
            QTest::keyClick(tst::ctl<QLineEdit>(w, "txtUserid"), Qt::Key_Return);
            QVERIFY(!w.isVisible());
        });
        QVERIFY(!frmFingerPrintScan::OkFingerPrint());
        QCOMPARE(host_->shown.size(), 1);
    }

    // A hospital row without a password: an empty code matches it (closes
    // without granting verification), any other code is refused.
    void opdPasswordNull() {
        tst::TestDb::exec("UPDATE tbHospitalInfo SET OPDPassword = NULL;");
        host_->answer(ui::vbOK);
        showModal([&](frmFingerPrintScan& w) {
            tst::ctl<QLineEdit>(w, "txtUserid")->setText("opd12");
            QTest::keyClick(tst::ctl<QLineEdit>(w, "txtUserid"), Qt::Key_Return);
            QCOMPARE(host_->lastText(), QStringLiteral("Invalid Password."));
            QVERIFY(w.isVisible());
            tst::ctl<QLineEdit>(w, "txtUserid")->clear();
            QTest::keyClick(tst::ctl<QLineEdit>(w, "txtUserid"), Qt::Key_Return);
            QVERIFY(!w.isVisible());
        });
        QVERIFY(!frmFingerPrintScan::OkFingerPrint());
        QCOMPARE(host_->shown.size(), 1);
    }

    void getPassword() {
        QVERIFY(frmFingerPrintScan::GetPassword(" RAD01 ", " rad01 "));
        QVERIFY(!frmFingerPrintScan::VerifyName().isEmpty());
        QVERIFY(!frmFingerPrintScan::GetPassword("RAD01", "wrong"));
    }
};

RIS_TEST(tst_frmfingerprintscan)
#include "tst_frmfingerprintscan.moc"
