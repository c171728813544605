// Verifying a result by fingerprint on libfprint's virtual image reader: the
// finger of the user verifies; the finger of another enrolled employee is
// held to that employee's own rights; a dialog closed without a finger
// stores nothing.
#include "devices/fingerfixture.h"
#include "resultstest.h"
#include "support/controls.h"
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <security/frmFingerPrintScan.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using results::frmResultEntry;

namespace fingertst {
// Finger indexes passed to the fixture's synthetic finger generator; the two are enrolled once for
// the whole test case.
constexpr int kRad01Finger = 21, kTech01Finger = 22;
// Counts the verified R1002 result rows signed by an employee; the checks add two such counts to
// show there is at most one verifier.
int verifiedBy(const QString& employee) {
    return db::open("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID = ?", {employee})
        .value(0)
        .toInt();
}
// Answers the fingerprint dialog: the code typed, then the finger placed on
// the reader; an empty code closes the dialog without a finger.
void scanAtTheDialog(ui::ScriptedUiHost& host, const QString& code, int finger, bool& scanned) {
    // code and finger are copied, while scanned is held by reference. This works because the
    // dialog runs inside the caller's click.
    host.onModal([code, finger, &scanned](QDialog* d) {
        auto* f = qobject_cast<frmFingerPrintScan*>(d);
        if (!f) qFatal("expected the fingerprint dialog, got %s", qPrintable(d->objectName()));
        if (code.isEmpty()) {
            // An empty code rejects the dialog at once, as a user closing it without a finger
            // would.
            f->reject();
            return d->result();
        }
        tst::ctl<QLineEdit>(*f, "txtUserid")->setText(code);
        // Waits until the reader wants a finger and no comparison is running, places the synthetic
        // finger, then waits for the dialog to close itself. scanned is true only if all three
        // steps succeed.
        scanned = fpfix::waitFor([&] { return f->reader()->waitingForFinger() && !f->comparing(); }) &&
                  fpfix::place(f->reader(), fpfix::syntheticFinger(finger, 50)) &&
                  fpfix::waitFor([&] { return !f->isVisible(); });
        return d->result();
    });
}
} // namespace fingertst

class TstResultFingerprint : public QObject {
    Q_OBJECT
    devices::FingerprintReader* reader_ = nullptr;
    // Exported templates keyed by finger; they are enrolled once in initTestCase and stored again
    // after each rt::fresh().
    QMap<int, QByteArray> enrolled_;

private slots:
    void initTestCase() {
        fpfix::useVirtualImageReader();
        devices::ReaderCollection readers;
        // Enrolment uses the first reader of the collection. Each template is exported so it can
        // be stored in tbFingerPrint.
        reader_ = readers.Item(1);
        QVERIFY(reader_);
        for (int finger : {fingertst::kRad01Finger, fingertst::kTech01Finger}) {
            const devices::FingerprintTemplate t = fpfix::enrol(reader_, finger);
            QVERIFY2(!t.isEmpty(), "enrolment on the virtual reader failed");
            enrolled_[finger] = t.Export();
        }
    }
    void init() {
        rt::fresh();
        // Fingerprint verification is turned on, and both employees' templates are stored under
        // finger RI after rt::fresh() has reset the data.
        session().DeptSetup.VerifyByFingerPrint = true;
        db::execute("INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES ('RAD01', 'RI', ?)",
                    {enrolled_[fingertst::kRad01Finger]});
        db::execute("INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES ('TECH01', 'RI', ?)",
                    {enrolled_[fingertst::kTech01Finger]});
    }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        // Restores the department setup, which init and loginSwitchSignsWithTheFinger change.
        session().DeptSetup = DeptSetupRow{};
    }

    void verifyByFinger_data() {
        QTest::addColumn<QString>("code"); // typed in the dialog; empty: closed without a finger
        QTest::addColumn<int>("finger");
        QTest::addColumn<QString>("verifier"); // who verified; empty: nothing stored
        QTest::addColumn<QString>("message");
        // The user's own finger verifies with no message. TECH01's finger is accepted, but that
        // employee lacks X-ray verification rights. A closed dialog stores nothing and shows no
        // message.
        QTest::newRow("the user's finger") << "RAD01" << fingertst::kRad01Finger << "RAD01" << QString();
        QTest::newRow("another employee's finger, no rights")
            << "TECH01" << fingertst::kTech01Finger << QString()
            << "The user who's trying to verify the result has no rights to verify X-RAY results.";
        QTest::newRow("dialog closed") << QString() << 0 << QString() << QString();
    }
    void verifyByFinger() {
        QFETCH(QString, code);
        QFETCH(int, finger);
        QFETCH(QString, verifier);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        bool scanned = false;
        fingertst::scanAtTheDialog(host, code, finger, scanned);
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        // scanned is true only for rows that typed a code.
        QCOMPARE(scanned, !code.isEmpty());
        QCOMPARE(host.lastText(), message);
        QCOMPARE(fingertst::verifiedBy("RAD01") + fingertst::verifiedBy("TECH01"), verifier.isEmpty() ? 0 : 1);
        if (!verifier.isEmpty()) QCOMPARE(fingertst::verifiedBy(verifier), 1);
        // The session user stays RAD01, whoever's finger was used.
        QCOMPARE(session().CurrentUser->employeecode(), QString("RAD01"));
    }

    // With the department's login switch on, the finger's owner signs the
    // save and its audit row; an override left in the session by an earlier
    // action is never written.
    void loginSwitchSignsWithTheFinger() {
        Session& s = session();
        s.DeptSetup.LoginID = true;
        // OLD99 is an override left from an earlier action; the save must neither write it nor
        // clear it.
        s.VerifiedEmployeeID = "OLD99";
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        bool scanned = false;
        fingertst::scanAtTheDialog(host, "RAD01", fingertst::kRad01Finger, scanned);
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        QVERIFY(scanned);
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(fingertst::verifiedBy("RAD01"), 1);
        // The transcriber and the single audit row both carry the finger's owner.
        QCOMPARE(db::open("SELECT TranscribedByID FROM tbXRResult WHERE RequestNum = 'R1002'").value(0).toString(),
                 QString("RAD01"));
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE EmployeeID = 'RAD01'").value(0).toInt(), 1);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE EmployeeID <> 'RAD01'").value(0).toInt(), 0);
        QCOMPARE(s.VerifiedEmployeeID, QString("OLD99"));
    }

    // The window's own reader panel: the code typed, then a finger on the
    // reader. An accepted finger proves its owner, who is held to the
    // verification rules before the pending verification goes on.
    void readerPanel_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("finger");
        QTest::addColumn<bool>("pending"); // a verification waits for the finger
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("verifier"); // who verified; empty: nothing stored
        QTest::addColumn<QString>("message");
        const QString noRights = "The user who's trying to verify the result has no rights to verify X-RAY results.";
        QTest::newRow("the user's finger") << "RAD01" << fingertst::kRad01Finger << true << "Fingerprint Accepted."
                                           << "RAD01" << QString();
        QTest::newRow("another finger") << "RAD01" << fingertst::kTech01Finger << true
                                        << "Cannot continue to process your request. FINGERPRINT NOT ACCEPTED."
                                        << QString() << QString();
        // A finger accepted for an owner without rights is refused by the verification rules. A
        // finger not matching RAD01's template is refused, an unknown code finds no template, and
        // a missing code is asked for first.
        QTest::newRow("owner without rights")
            << "TECH01" << fingertst::kTech01Finger << true << "Fingerprint Accepted." << QString() << noRights;
        QTest::newRow("nobody enrolled") << "NOBODY" << fingertst::kRad01Finger << true
                                         << "No registered fingerprint found!" << QString() << QString();
        QTest::newRow("no code typed") << "" << fingertst::kRad01Finger << true
                                       << "Please input first the Doctor Code then scan fingerprint." << QString()
                                       << QString();
        // With no verification pending, an accepted finger only resets the panel: the panel is
        // hidden, the code is cleared, and nothing is stored.
        QTest::newRow("nothing pending") << "RAD01" << fingertst::kRad01Finger << false << "Fingerprint Accepted."
                                         << QString() << QString();
    }
    void readerPanel() {
        QFETCH(QString, code);
        QFETCH(int, finger);
        QFETCH(bool, pending);
        QFETCH(QString, event);
        QFETCH(QString, verifier);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // Guarded pointers become null if the window or the label is deleted while the finger is
        // processed, so the waits and checks below never touch a destroyed object.
        QPointer<frmResultEntry> open(w);
        QPointer<QLabel> events = tst::ctl<QLabel>(*w, "lblEvents");
        const QString before = events->text();
        w->PendingVerify = pending;
        tst::ctl<QLineEdit>(*w, "txtUserid")->setText(code);
        // The reader is opened and the window subscribed to its events before the finger is
        // placed.
        w->OpenFP();
        w->SubscribeFP();
        QVERIFY(w->reader());
        devices::FingerprintReader* reader = w->reader();
        QVERIFY(fpfix::place(reader, fpfix::syntheticFinger(finger, 50)));
        // Waits until the label's text changes or the label is deleted, whichever happens first.
        QVERIFY(fpfix::waitFor([&] { return !events || events->text() != before; }));
        if (events) QCOMPARE(events->text(), event);
        QCOMPARE(host.lastText(), message);
        QCOMPARE(fingertst::verifiedBy("RAD01") + fingertst::verifiedBy("TECH01"), verifier.isEmpty() ? 0 : 1);
        if (!verifier.isEmpty()) QCOMPARE(fingertst::verifiedBy(verifier), 1);
        if (!pending) {
            QVERIFY(open);
            QVERIFY(tst::ctl<QFrame>(*w, "pctFingerPrint")->isHidden());
            QCOMPARE(tst::ctl<QLineEdit>(*w, "txtUserid")->text(), QString());
        }
        // Cancels whatever the reader is still doing before cleanup deletes the window.
        reader->Cancel();
    }

    // The enrolment operation's events as the panel shows them.
    void readerPanelShowsTheReadersEvents() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // Signals are emitted straight from the enrolment operation named op, without a real
        // reader, to check the text each one puts in the events label.
        auto* op = w->findChild<devices::EnrollmentOperation*>("op");
        QVERIFY(op);
        auto* events = tst::ctl<QLabel>(*w, "lblEvents");
        emit op->DevConnected();
        QCOMPARE(events->text(), QString("Device connected"));
        emit op->DevDisconnected();
        QCOMPARE(events->text(), QString("Device disconnected"));
        emit op->Error(1);
        QCOMPARE(events->text(), QString("Registration failed"));
        // A sample-quality event also fills the quality label.
        emit op->SampleQuality(devices::QualityTooDark);
        QCOMPARE(events->text(), QString("Sample quality"));
        QCOMPARE(tst::ctl<QLabel>(*w, "lblQuality")->text(), QString("Too dark"));
        devices::FingerprintTemplate enrolled;
        // The stored RAD01 template is imported, and its return value is checked to be 0 before
        // Done carries it.
        QCOMPARE(enrolled.Import(enrolled_[fingertst::kRad01Finger]), 0);
        emit op->Done(enrolled);
        QCOMPARE(events->text(), QString("Done"));
        // Done shows the template's instance id.
        QCOMPARE(tst::ctl<QLabel>(*w, "lblTemplateID")->text(), enrolled.InstanceID());
        QVERIFY(host.shown.isEmpty());
    }
};

RIS_TEST(TstResultFingerprint)
#include "tst_resultfingerprint.moc"
