// The result subsystem's small windows: the request-file list behind the
// request-file search, the cancel-result window and the calcium-scoring
// header.
#include "support/controls.h"
#include <platform/controls.h>
#include "resultstest.h"
#include "support/testrunner.h"

#include <lookup/modSearchFiles.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <results/frmCalciumScoring.h>
#include <results/frmCancelResult.h>
#include <results/frmRequestFile.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

class TstResultWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, so every case starts from the state
    // rt::fresh() sets up.
    void init() { rt::fresh(); }
    // The windows are reached through instance(); checking isLoaded first keeps cleanup from
    // calling instance() on a form that this test never loaded.
    void cleanup() {
        if (results::frmRequestFile::isLoaded()) results::frmRequestFile::instance().unloadForm();
        if (results::frmCancelResult::isLoaded()) results::frmCancelResult::instance().unloadForm();
    }

    void requestFilePicksEvenASingleRequest_data() {
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<int>("rows");
        QTest::newRow("no request in the section") << "L0008" << 0; // only a mammography request
        // With four request rows the grid lists them all, and Select must still be offered.
        QTest::newRow("several requests") << "L0001" << 4;
    }
    void requestFilePicksEvenASingleRequest() {
        QFETCH(QString, hosp);
        QFETCH(int, rows);
        ui::ScriptedUiHost host;
        results::frmRequestFile& w = results::frmRequestFile::instance();
        w.HospNum = hosp;
        w.PatientName = "PATIENT";
        // Starting at -1 makes the check below fail if the modal callback never runs, because rows
        // is never negative.
        int shown = -1;
        bool canSelect = false;
        // The callback runs while Show() holds the form modal. It reads the grid, clicks Select
        // only when it is enabled, and returns Accepted to end the modal loop.
        host.onModal([&](QDialog*) {
            // Data rows are the total rows minus the header rows; for example, Rows 5 with
            // FixedRows 1 gives 4.
            shown =
                tst::ctl<grid::FlexGrid>(w, "grdTable")->Rows() - tst::ctl<grid::FlexGrid>(w, "grdTable")->FixedRows();
            canSelect = tst::ctl<QPushButton>(w, "cmdSelect")->isEnabled();
            if (canSelect) tst::ctl<QPushButton>(w, "cmdSelect")->click();
            return int(QDialog::Accepted);
        });
        w.Show();
        QCOMPARE(shown, rows);
        // Select is enabled and the pick is Valid exactly when there is at least one row, so a
        // single request counts too.
        QCOMPARE(canSelect, rows >= 1);
        QCOMPARE(w.Valid(), rows >= 1);
        // A chosen code begins with 'R' or 'L'.
        if (rows) QVERIFY(w.ResultCode().startsWith(QLatin1Char('R')) || w.ResultCode().startsWith(QLatin1Char('L')));
    }

    void singleRequestCanBeChosen() {
        // A patient with exactly one request of the department.
        session().CurrentRevenueID = "CT";
        ui::ScriptedUiHost host;
        results::frmRequestFile& w = results::frmRequestFile::instance();
        w.HospNum = "L0003";
        host.onModal([&](QDialog*) {
            // Select is clicked without checking the grid, because this patient has exactly one CT
            // request.
            tst::ctl<QPushButton>(w, "cmdSelect")->click();
            return int(QDialog::Accepted);
        });
        w.Show();
        QVERIFY(w.Valid());
        QCOMPARE(w.ResultCode(), QString("R1007"));
    }

    void cancelResultShowsDetailsThenCancels() {
        ui::ScriptedUiHost host;
        results::frmCancelResult& w = results::frmCancelResult::instance();
        // The request number is padded with spaces, and the details below must still be found for
        // R1002.
        tst::ctl<QLineEdit>(w, "txtRequestNum")->setText(" R1002 ");
        // F12 in the request box loads the details; sendEvent delivers the key straight to the
        // box.
        QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QCoreApplication::sendEvent(tst::ctl<QLineEdit>(w, "txtRequestNum"), &f12);
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtExam")->text(), QString("CHEST PA AND LATERAL"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtPatientname")->text(), QString("DELA CRUZ, JUAN SANTOS"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtRefnum")->text(), QString("C200002X"));
        tst::ctl<QPushButton>(w, "cmdDelete")->click();
        // lastText is the last message the scripted host received, here the confirmation shown
        // after Delete.
        QCOMPARE(host.lastText(), QString("Record Successfully Updated. \nYou can now enter new results."));
        // The result goes from both tables, while L9002 stays.
        QVERIFY(db::open("SELECT RequestNum FROM tbVizivedurResults WHERE RequestNum = 'R1002'").isEmpty());
        QVERIFY(db::open("SELECT RequestNum FROM tbXRResult WHERE RequestNum = 'R1002'").isEmpty());
        // Only that result went.
        QVERIFY(!db::open("SELECT RequestNum FROM tbVizivedurResults WHERE RequestNum = 'L9002'").isEmpty());
        // Cancelling writes exactly one audit row, naming the request and the user RAD01.
        const db::Recordset audit = db::open("SELECT EmployeeID, Form, Remarks FROM tbBuildUserUpdateLog");
        QCOMPARE(audit.rowCount(), 1);
        QCOMPARE(audit.text("Remarks"), QString("CANCEL RESULT ( R1002 )"));
        QCOMPARE(audit.text("EmployeeID"), QString("RAD01"));
    }

    void calciumScoringHeader_data() {
        QTest::addColumn<QString>("civil");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("civilTicked");
        QTest::addColumn<int>("sexTicked");
        // Civil status "2" ticks optCivil index 2, and sex "F" ticks optSex index 1.
        QTest::newRow("married woman") << "2"
                                       << "F" << 2 << 1;
        // A blank civil status ticks optCivil index 1, and "M" ticks optSex index 0.
        QTest::newRow("blank civil status") << ""
                                            << "M" << 1 << 0;
        // A letter civil status and an unknown sex both leave index 0 ticked.
        QTest::newRow("letter civil status") << "S"
                                             << "x" << 0 << 0;
    }
    void calciumScoringHeader() {
        QFETCH(QString, civil);
        QFETCH(QString, sex);
        QFETCH(int, civilTicked);
        QFETCH(int, sexTicked);
        // The placeholders bind civil and sex as values, so a blank string is stored as written.
        db::execute("UPDATE tbMaster SET CivilStatus = ?, Sex = ? WHERE HospNum = 'L0001'", {civil, sex});
        ui::ScriptedUiHost host;
        // This form is created with new rather than taken from instance(), so the test deletes it
        // itself at the end.
        auto* w = new results::frmCalciumScoring;
        w->RequestNum = "R1001";
        w->Show();
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtSname")->text(), QString("DELA CRUZ"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtTransDate")->text(), QString("12/10/2026"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtBirth")->text(), QString("05/14/1980"));
        // arrayName builds the name of the control-array member from the base name and the index.
        QVERIFY(tst::ctl<QRadioButton>(*w, ui::arrayName("optCivil", civilTicked))->isChecked());
        QVERIFY(tst::ctl<QRadioButton>(*w, ui::arrayName("optSex", sexTicked))->isChecked());
        delete w;
    }
};

RIS_TEST(TstResultWindows)
#include "tst_resultwindows.moc"
