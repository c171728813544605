// The file-number frame of the result window: proposing the section's next
// number, its 16-bit counter, storing with the series advanced once, and
// refusing an empty or another patient's number.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/uihost.h>

#include <QLineEdit>

using results::frmResultEntry;

namespace {
// Returns the XR file number stored for a hospital number, or an empty string when that patient
// has none.
QString stored(const char* hosp) {
    const db::Recordset r =
        db::open("SELECT FileNum FROM tbRadFileNum WHERE RevenueID = 'XR' AND HospNum = ?", {QString(hosp)});
    return r.isEmpty() ? QString() : r.text("FileNum");
}
// Reads the XR section's counter as text, so the checks compare its exact stored form.
QString counter() { return db::open("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'").text("FileNumber"); }
} // namespace

class TstResultFileNumbers : public QObject {
    Q_OBJECT
private slots:
    void init() {
        rt::fresh();
        // Every test turns on file-number entry; the first test relies on this to find the
        // file-number frame visible.
        session().RisSettings.FileNumEntry = true;
    }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
    }

    void newNumberIsProposedFromTheSeries_data() {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("proposed"); // empty: refused
        // counter is written into tbRadioSetup. proposed is the expected text, the prefix followed
        // by the counter plus one: for example, 41 gives XR-42.
        QTest::newRow("ordinary") << "41"
                                  << "XR-42";
        QTest::newRow("last that can grow") << "32766"
                                            << "XR-32767";
        // 32767 is the largest signed 16-bit value, so no next number fits and the proposal is
        // refused. A counter that is not a number is refused as well.
        QTest::newRow("16-bit limit") << "32767"
                                      << "";
        QTest::newRow("not a number") << "4A"
                                      << "";
    }
    void newNumberIsProposedFromTheSeries() {
        QFETCH(QString, counter);
        QFETCH(QString, proposed);
        tst::TestDb::exec(
            QStringLiteral("UPDATE tbRadioSetup SET FileNumber = '%1', FileNoPrefix = 'XR-' WHERE Department = 'XR';\n")
                .arg(counter));
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        QVERIFY(tst::ctl<QGroupBox>(*w, "fraFilenum")->isVisibleTo(w));
        // A marker text shows whether a refused proposal leaves the field untouched.
        tst::ctl<QLineEdit>(*w, "txtFileNo")->setText("KEEP");
        tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        if (proposed.isEmpty()) {
            QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFileNo")->text(), QString("KEEP"));
            QVERIFY(!host.shown.isEmpty()); // the failure is reported
            // A refused proposal leaves the button enabled so the user can try again.
            QVERIFY(tst::ctl<QPushButton>(*w, "CmdNewFileNo")->isEnabled());
        } else {
            QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFileNo")->text(), proposed);
            // An accepted proposal disables the button, so a second number cannot be drawn, and
            // enables OK to store the number.
            QVERIFY(!tst::ctl<QPushButton>(*w, "CmdNewFileNo")->isEnabled());
            QVERIFY(tst::ctl<QPushButton>(*w, "cmdOk")->isEnabled());
        }
    }

    void storingAdvancesTheSeriesOnce() {
        tst::TestDb::exec("UPDATE tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XR-' WHERE Department = 'XR';\n");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        // Storing the proposed XR-42 reports success, writes the number for L0001 and sets the
        // counter to 42.
        tst::ctl<QPushButton>(*w, "cmdOk")->click();
        QCOMPARE(host.lastText(), QString("File Number Saved!"));
        QCOMPARE(stored("L0001"), QString("XR-42"));
        QCOMPARE(counter(), QString("42"));
        // Storing again (the number is no longer a fresh proposal) does not advance.
        tst::ctl<QPushButton>(*w, "cmdOk")->click();
        QCOMPARE(counter(), QString("42"));
        // A number typed by hand is stored, the series stays.
        tst::ctl<QLineEdit>(*w, "txtFileNo")->setText("XR-0007");
        tst::ctl<QPushButton>(*w, "cmdOk")->click();
        QCOMPARE(stored("L0001"), QString("XR-0007"));
        QCOMPARE(counter(), QString("42"));
    }

    void emptyOrTakenNumberIsRefused_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        // Whitespace only counts as empty. A number held by another patient is refused with that
        // patient's hospital number.
        QTest::newRow("empty") << "   "
                               << "No file number found!";
        QTest::newRow("another patient's") << "X-000102"
                                           << "File number X-000102 already belongs to hospital number L0002.";
    }
    void emptyOrTakenNumberIsRefused() {
        QFETCH(QString, number);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<QLineEdit>(*w, "txtFileNo")->setText(number);
        tst::ctl<QPushButton>(*w, "cmdOk")->click();
        QCOMPARE(host.lastText(), message);
        // Both patients keep their fixture numbers, so a refused number writes nothing.
        QCOMPARE(stored("L0001"), QString("X-000101"));
        QCOMPARE(stored("L0002"), QString("X-000102"));
    }

    void emptyProposalAsksBeforeGenerating() {
        // With the XR setup row deleted the window asks before generating a number. Answering No
        // cancels and leaves both buttons enabled.
        tst::TestDb::exec("DELETE FROM tbRadioSetup WHERE Department = 'XR';\n");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        host.answer(ui::vbNo);
        tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        // The question is the second-last message, followed by the cancellation notice.
        QCOMPARE(host.shown.at(host.shown.size() - 2).text, QString("Do you want to generate a new File Number?"));
        QCOMPARE(host.lastText(), QString("User cancelled the transaction!"));
        QVERIFY(tst::ctl<QPushButton>(*w, "CmdNewFileNo")->isEnabled());
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdOk")->isEnabled());
    }
};

RIS_TEST(TstResultFileNumbers)
#include "tst_resultfilenumbers.moc"
