// Fingerprint enrolment on libfprint's virtual image reader, driven through
// the window's own controls; the stored templates are then verified by the
// reader's matcher.
#include "devices/fingerfixture.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/frmRegFingerPrint.h>
#include <session/session.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace devices;

// Each test starts on a fresh demo database logged in as ADMIN, with the window shown and a new
// scripted host answering its message boxes. The reader is looked up once for the whole case in
// initTestCase, and cleanup waits for it to go idle so the next test never starts a capture on a
// busy reader.
class tst_frmregfingerprint : public QObject {
    Q_OBJECT

    FingerprintReader* reader_ = nullptr;
    // Owned here. init registers it with ui::setHost before the window is shown, and cleanup
    // unregisters it before reset, so the window is never left holding a destroyed host.
    std::unique_ptr<ui::ScriptedUiHost> host_;

    // Every helper and test goes through the window's shared instance, so within one test they all
    // act on the window that init showed.
    frmRegFingerPrint& w() { return frmRegFingerPrint::instance(); }

    // Looks the employee up through the window and picks the first row.
    void pick(const QString& typed) {
        // setText does not press the search button, so cmdRadio is clicked next, and the fmeUsers
        // list must become visible.
        tst::ctl<QLineEdit>(w(), "txtRadioID")->setText(typed);
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdRadio"), Qt::LeftButton);
        QVERIFY(tst::ctl<QGroupBox>(w(), "fmeUsers")->isVisible());
        // The double-click handler is called directly after setRow(1), not by simulating a mouse
        // double click. The list must close again once the row is taken.
        tst::ctl<grid::FlexGrid>(w(), "grdUsers")->setRow(1);
        w().grdUsers_DblClick();
        QVERIFY(!tst::ctl<QGroupBox>(w(), "fmeUsers")->isVisible());
    }

    // New, then the reader's samples of the synthetic finger until Done.
    void capture(int finger) {
        // New must leave Save disabled and ask for the finger before any sample arrives.
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdNew"), Qt::LeftButton);
        QCOMPARE(tst::ctl<QLabel>(w(), "lblMessages")->text(), QStringLiteral("Put your finger on the sensor"));
        QVERIFY(!tst::ctl<QPushButton>(w(), "cmdSave")->isEnabled());
        // One placement per enrolment stage the reader reports. Each wait ends when the window
        // counts one more good sample, or when the count is already 4, because it never goes past
        // four. For example, with five stages the fifth placement cannot raise 4, and the second
        // condition ends that wait.
        for (int c = 1; c <= reader_->enrollStages(); ++c) {
            const int before = w().goodSamples();
            // The seed 60 + c gives each stage a different impression of the same synthetic finger
            // (61, 62, and so on), apart from the 90 and 91 used for verification later.
            QVERIFY(fpfix::place(reader_, fpfix::syntheticFinger(finger, 60 + c)));
            QVERIFY(fpfix::waitFor([&] { return w().goodSamples() > before || w().goodSamples() == 4; }, 20000));
        }
        // The fourth good sample can be counted before the window reports Done. The template
        // checks below rely on Done, so it is awaited separately.
        QVERIFY(fpfix::waitFor([&] { return tst::ctl<QLabel>(w(), "lblEvents")->text() == "Done"; }, 20000));
        QVERIFY(w().hasTemplate());
        QVERIFY(!tst::ctl<QLabel>(w(), "lblTemplateID")->text().isEmpty());
        QCOMPARE(w().goodSamples(), 4);
        QVERIFY(tst::ctl<QPushButton>(w(), "cmdSave")->isEnabled());
        // Each of the four sample boxes must show a picture.
        for (int i = 0; i < 4; ++i) QVERIFY(!ui::element<QLabel>(&w(), "picSample", i)->pixmap().isNull());
    }

    // Index into the optFinger radio array. The tests rely on index 0 showing LT's enrolment and
    // on index 6 setting txtFinger to RI.
    QRadioButton* finger(int i) { return ui::element<QRadioButton>(&w(), "optFinger", i); }

    // The values are bound as parameters. With no matching row it returns an empty array, so a
    // later comparison fails instead of reading a missing value.
    QByteArray stored(const QString& empnum, const QString& fingerCode) {
        const db::Recordset rs =
            db::open("SELECT FingerPrint FROM tbFingerPrint WHERE Empnum = ? AND Finger = ?", {empnum, fingerCode});
        return rs.isEmpty() ? QByteArray() : rs.value(0).toByteArray();
    }
    // Counts rows of every employee and finger, so any stray insert shows up.
    int rows() { return db::open("SELECT Empnum FROM tbFingerPrint").rowCount(); }

private slots:
    // The virtual image reader is selected before the collection is built, so Item(1) is that
    // reader. A null result fails the whole case.
    void initTestCase() {
        fpfix::useVirtualImageReader();
        ReaderCollection readers;
        reader_ = readers.Item(1);
        QVERIFY(reader_);
    }

    void init() {
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("ADMIN", "admin");
        // Both the current revenue ID and its copy are set to XR before the window opens.
        session().CurrentRevenueID = session().CurrentRevenueIDCopy = "XR";
        host_ = std::make_unique<ui::ScriptedUiHost>();
        ui::setHost(host_.get());
        w().show();
    }

    void cleanup() {
        // reject only runs if the window is loaded, because calling w() would create it again. The
        // reader wait's result is ignored, so a slow reader cannot fail a test that already
        // passed.
        if (frmRegFingerPrint::isLoaded()) w().reject();
        (void)fpfix::waitFor([&] { return !reader_->busy(); }, 20000);
        ui::setHost(nullptr);
        host_.reset();
    }

    // Enrol RAD01's right index over an old template of that finger: the row
    // is replaced, the other finger stays, the finger shows red, and the
    // stored template verifies the same finger and refuses another.
    void enrolReplacesFinger() {
        // Old templates for two fingers, so the save can be checked to replace only the finger
        // chosen.
        tst::TestDb::exec("INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES ('RAD01', 'LT', 'old-lt');\n"
                          "INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES ('RAD01', 'RI', 'old-ri');");
        QCOMPARE(w().windowTitle(), QStringLiteral("Finger Print Scanning"));
        pick("RAD01");
        QCOMPARE(tst::ctl<QLineEdit>(w(), "txtRadioID")->text(), QStringLiteral("RAD01"));
        QVERIFY(!tst::ctl<QLineEdit>(w(), "txtRadio")->text().isEmpty());
        // LT already has a stored template, so its radio is drawn red from the moment the employee
        // is picked.
        QCOMPARE(ui::ForeColor(finger(0)), QColor(255, 0, 0)); // LT enrolled
        capture(1);
        finger(6)->click();
        QCOMPARE(tst::ctl<QLineEdit>(w(), "txtFinger")->text(), QStringLiteral("RI"));
        // The OK answer is queued before the click, so the confirmation box is consumed by the
        // script.
        host_->answer(ui::vbOK);
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdSave"), Qt::LeftButton);
        QCOMPARE(host_->lastText(), QStringLiteral("Finger Print successfully saved!"));
        // Still two rows: the RI row was replaced, not added alongside the old one.
        QCOMPARE(rows(), 2);
        QCOMPARE(stored("RAD01", "LT"), QByteArray("old-lt"));
        const QByteArray bytes = stored("RAD01", "RI");
        FingerprintTemplate t;
        // The stored bytes must import into a template with result 0 before the reader's matcher
        // can use them.
        QCOMPARE(t.Import(bytes), 0);
        // New ran again: the finger is to be chosen anew, RI shows red.
        QVERIFY(tst::ctl<QLineEdit>(w(), "txtFinger")->text().isEmpty());
        QVERIFY(!w().hasTemplate());
        QCOMPARE(ui::ForeColor(finger(6)), QColor(255, 0, 0));

        // The window is closed and the reader must be idle before scanning. A scan of finger 1
        // (seed 90) must verify and finger 2 (seed 91) must not.
        w().reject();
        QVERIFY(fpfix::waitFor([&] { return !reader_->busy(); }, 20000));
        QCOMPARE(fpfix::scan(reader_, {t}, fpfix::syntheticFinger(1, 90)).Compare(t), FingerprintSample::Verified);
        QCOMPARE(fpfix::scan(reader_, {t}, fpfix::syntheticFinger(2, 91)).Compare(t), FingerprintSample::NotVerified);
    }

    // A template belongs to its capture: changing the employee or pressing
    // New releases it, so it is never saved for anybody else.
    void templateNeverReusedForAnotherEmployee() {
        pick("RAD01");
        capture(1);
        // "TECH" resolves to TECH01 as the first listed row. Changing the employee must drop the
        // capture and disable Save.
        pick("TECH");
        QCOMPARE(tst::ctl<QLineEdit>(w(), "txtRadioID")->text(), QStringLiteral("TECH01"));
        QVERIFY(!w().hasTemplate());
        QVERIFY(!tst::ctl<QPushButton>(w(), "cmdSave")->isEnabled());
        finger(1)->click();
        // Calling the handler directly checks that the save itself refuses without a template: no
        // row is written and no box is shown.
        w().cmdSave_Click(); // even when called past the disabled button
        QCOMPARE(rows(), 0);
        QVERIFY2(host_->shown.isEmpty(), qPrintable(host_->lastText()));

        // Typing over the picked code releases it too.
        pick("RAD01");
        capture(2);
        // keyClicks appends "X" to the picked code, and that edit alone must release the template.
        QTest::keyClicks(tst::ctl<QLineEdit>(w(), "txtRadioID"), "X");
        QVERIFY(!w().hasTemplate());
        QVERIFY(!tst::ctl<QPushButton>(w(), "cmdSave")->isEnabled());
        QCOMPARE(rows(), 0);
    }

    // The code must be an employee picked from the list, stored trimmed.
    void saveChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Three blanks that trim to nothing.
        QTest::newRow("blank") << "   "
                               << "Empnum is empty.";
        // A code typed but never chosen from the list.
        QTest::newRow("not picked") << "NOBODY"
                                    << "Please pick the employee from the list.";
    }
    // The employee, template and finger are all valid first, so only the code overwritten
    // afterwards can fail. The handler is called directly, so the button's state after the edit
    // plays no part.
    void saveChecks() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        pick("RAD01");
        capture(1);
        finger(2)->click();
        tst::ctl<QLineEdit>(w(), "txtRadioID")->setText(typed);
        host_->answer(ui::vbOK);
        w().cmdSave_Click();
        QCOMPARE(host_->lastText(), message);
        // Both refusals must use the critical icon.
        QCOMPARE(host_->shown.last().icon(), int(ui::vbCritical));
        QCOMPARE(rows(), 0);
    }

    // A capture is ready, but no finger radio is clicked, so the finger check is the one that
    // refuses the save.
    void fingerRequired() {
        pick("RAD01");
        capture(1);
        host_->answer(ui::vbOK);
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdSave"), Qt::LeftButton);
        QCOMPARE(host_->lastText(), QStringLiteral("Please select finger to register."));
        QCOMPARE(rows(), 0);
    }

    // When the insert fails after the delete, the old template is kept.
    void failedSaveKeepsOldTemplate() {
        tst::TestDb::exec("INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES ('RAD01', 'RI', 'old-ri');");
        // A trigger makes every insert into tbFingerPrint fail. PostgreSQL needs a trigger
        // function first, while SQLite raises the abort inside the trigger.
        if (tst::TestDb::postgres()) {
            db::execute("CREATE FUNCTION refuse_fp() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END; "
                        "$$ LANGUAGE plpgsql");
            db::execute("CREATE TRIGGER refuse_fp BEFORE INSERT ON tbFingerPrint FOR EACH ROW EXECUTE FUNCTION "
                        "refuse_fp()");
        } else {
            db::execute("CREATE TRIGGER refuse_fp BEFORE INSERT ON tbFingerPrint BEGIN SELECT RAISE(ABORT, "
                        "'refused'); END");
        }
        pick("RAD01");
        capture(1);
        finger(6)->click();
        host_->answer(ui::vbOK);
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdSave"), Qt::LeftButton);
        QCOMPARE(host_->lastText(),
                 QStringLiteral("Problem encountered while saving data. Please contact IT department for details."));
        // The old RI row survives the failed insert, so its delete was undone with it.
        QCOMPARE(stored("RAD01", "RI"), QByteArray("old-ri"));
        QVERIFY(w().hasTemplate()); // the capture can be saved again
        // Only the PostgreSQL objects are dropped here. The SQLite trigger stays until the next
        // init calls TestDb::fresh.
        if (tst::TestDb::postgres()) {
            db::execute("DROP TRIGGER refuse_fp ON tbFingerPrint");
            db::execute("DROP FUNCTION refuse_fp()");
        }
    }

    // Quality texts; only "Good" counts, and never past the four boxes.
    void sampleQuality() {
        // New first, so the good-sample count starts from zero.
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdNew"), Qt::LeftButton);
        tst::ctl<QLabel>(w(), "lblQuality")->setText("before");
        // Quality code 9 is not handled by any text, so the label keeps "before".
        w().op_SampleQuality(9);
        QCOMPARE(tst::ctl<QLabel>(w(), "lblQuality")->text(), QStringLiteral("before"));
        // Code 2 shows "Too light" and is not counted as good.
        w().op_SampleQuality(2);
        QCOMPARE(tst::ctl<QLabel>(w(), "lblQuality")->text(), QStringLiteral("Too light"));
        QCOMPARE(w().goodSamples(), 0);
        // Six good samples still leave the count at 4, which is the cap.
        for (int i = 0; i < 6; ++i) w().op_SampleQuality(0);
        QCOMPARE(tst::ctl<QLabel>(w(), "lblQuality")->text(), QStringLiteral("Good"));
        QCOMPARE(tst::ctl<QLabel>(w(), "lblEvents")->text(), QStringLiteral("Sample quality"));
        QCOMPARE(w().goodSamples(), 4);
        QVERIFY(tst::ctl<QPushButton>(w(), "cmdSave")->isEnabled());
        // Each of the four dot labels must be hidden once the samples are in.
        for (int i = 0; i < 4; ++i) QVERIFY(!ui::element<QLabel>(&w(), "dot", i)->isVisible());
    }

    void exitStopsCapture() {
        // Waits until the reader is actually waiting for a finger, so Exit interrupts a live
        // capture. The reader must then become idle.
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdNew"), Qt::LeftButton);
        QVERIFY(fpfix::waitFor([&] { return reader_->waitingForFinger(); }, 20000));
        QTest::mouseClick(tst::ctl<QPushButton>(w(), "cmdExit"), Qt::LeftButton);
        QVERIFY(fpfix::waitFor([&] { return !reader_->busy(); }, 20000));
    }
};

// The moc include that follows supplies the meta-object code for this Q_OBJECT class declared in a
// .cpp file.
RIS_TEST(tst_frmregfingerprint)
#include "tst_frmregfingerprint.moc"
