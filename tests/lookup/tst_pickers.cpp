// The exam loader, the result and request pick lists, the technologist and
// exam-batch pickers, the file-number list, and the common procedures that
// open them or ask before a charge.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/modConfirm.h>
#include <common/modWindowPlacement.h>
#include <db/db.h>
#include <lookup/clsLoadExam.h>
#include <lookup/frmFileNumbers.h>
#include <lookup/frmRequestMaster.h>
#include <lookup/frmResultMaster.h>
#include <lookup/frmResultsFile.h>
#include <lookup/frmSearchRadTech.h>
#include <lookup/frmSelectExam.h>
#include <lookup/modSearchFiles.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using tst::TestDb;

// Tests the exam loader, the request, result and file-number pick windows, the technologist and
// exam-batch pickers, and the shared confirmation and doctor lookups, against the demo data.
class TstPickers : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from fresh demo data, logged in as "RAD01", in the X-ray section with Gtype
    // "2".
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        session().CurrentRevenueID = "XR";
        session().CurrentDeptForm = "XRAY";
        session().CurrentGtype = "2";
    }

    void examLoaderLeavesNoStaleValues() {
        lookup::clsLoadExam e;
        e.LoadExam("LXR01");
        QVERIFY(e.Found());
        QCOMPARE(e.Exam(), QString("CHEST PA"));
        QCOMPARE(e.Section(), QString("X-RAY"));
        QCOMPARE(e.RateB(), platform::Money::whole(400));
        // A null rate reads back as a default Money, not as zero loaded from the row.
        QCOMPARE(e.RateD(), platform::Money()); // null
        QVERIFY(!e.FixRate()); // "N"
        QCOMPARE(e.Classification(), QString("A"));
        // A miss must clear every value the earlier hit loaded, so no stale exam is left behind.
        e.LoadExam("NOSUCH");
        QVERIFY(!e.Found());
        QCOMPARE(e.Exam(), QString());
        QCOMPARE(e.RateB(), platform::Money());
        // A null classification reads as "A" and a null fix-rate flag as fixed.
        e.LoadExam("LXR10"); // null classification and fix-rate flag
        QCOMPARE(e.Classification(), QString("A"));
        QVERIFY(e.FixRate());

        e.LoadExam_OtherDEtails("LXR02", "XR");
        QCOMPARE(e.ResultCode(), QString("F1"));
        // No price-list row: no form format, so the ordinary result window opens.
        e.LoadExam_OtherDEtails("NOSUCH", "XR");
        QCOMPARE(e.ResultCode(), QString());

        // With department "ZZ", "LXR01" still reads its "N" row while "LXR02" is fixed. An unknown
        // exam counts as fixed.
        QVERIFY(!e.ISExamFixRate("ZZ", "LXR01")); // the current department's row: "N"
        QVERIFY(e.ISExamFixRate("ZZ", "LXR02"));
        QVERIFY(e.ISExamFixRate("XR", "NOSUCH")); // missing exam counts as fixed
        // An exam added to tbCoXrayExam with FixRate 'N' must read as not fixed for "XR".
        TestDb::exec("INSERT INTO tbCoXrayExam (XrayExamID, Description, FixRate) VALUES ('LX1', 'X', 'N');\n");
        QVERIFY(!e.ISExamFixRate("XR", "LX1"));
    }

    void requestMasterThenResultsFile() {
        // The first handler answers the request master list that SearchResultFile opens, and the
        // second answers the results file opened after the pick.
        ui::ScriptedUiHost host;
        QStringList codes;
        host.onModal([&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            // Return in an empty search box lists all requests, and column 5 is captured before
            // any filter.
            QTest::keyClick(box, Qt::Key_Return); // empty text: all
            auto* g = lt::gridOf(d, "grdTable");
            codes = lt::column(*g, 5);
            // The logged-in radiologist filters his results.
            d->findChild<QCheckBox*>("ChkAll")->click();
            // QCOMPARE returns from the enclosing function when it fails. The handler returns an
            // int, so each check sits in a void lambda that is called at once.
            [&] { QCOMPARE(d->findChild<QLineEdit*>("txtRadsCode")->text(), QString("LD01")); }();
            [&] { QCOMPARE(d->findChild<QLineEdit*>("txtRadsName")->text(), QString("SANTOS, MARIA")); }();
            // After ticking the verified box, the "L9001" row is chosen by its column-5 request
            // number and selected.
            d->findChild<QCheckBox*>("chkVerified")->click();
            g->setRow(lt::findRow(*g, 5, "L9001"));
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        int orange = 0;
        bool selectEnabled = false;
        host.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdTable");
            selectEnabled = lt::button(d, "cmdSelect")->isEnabled();
            const int r = lt::findRow(*g, 1, "L9001");
            // Column 3 of the "L9001" row must be painted orange (255, 128, 0).
            orange = g->CellBackColor(r, 3) == QColor(255, 128, 0);
            g->setRow(r);
            // Return on the grid picks the current row, and that row's code is what
            // SearchResultFile returns.
            QTest::keyClick(g, Qt::Key_Return);
            return d->result();
        });
        QCOMPARE(lookup::SearchResultFile(""), QString("L9001"));
        // Unverified only, by name (R1001 and R1002 are the result window's demo requests;
        // the work-list's demo day and the report history add their own unverified
        // X-ray requests, WL... and RH..., and the paid receipt's cancelled
        // request O9300001 its own).
        QStringList fixture;
        // Requests added by other demo sets are dropped, and the remaining fixture requests must
        // come in name order.
        for (const QString& c : codes)
            if (!c.startsWith("WL") && !c.startsWith("RH") && c != "O9300001") fixture << c;
        QCOMPARE(fixture, QStringList({"L9002", "R1001", "R1002", "L9003", "L9004"}));
        // Every listed request is an X-ray request neither processed nor verified.
        QVERIFY(!codes.isEmpty());
        for (const QString& c : codes) {
            // Each listed request is joined to its results. MAX of VerifyByID is empty only when
            // no result row names a verifier.
            const db::Recordset q = db::open(
                "SELECT q.RevenueID, COALESCE(q.Status, '') AS Status, COALESCE(MAX(s.VerifyByID), '') AS Verifier "
                "FROM tbVizivedurRequests q LEFT JOIN tbVizivedurResults s ON s.RequestNum = q.RequestNum "
                "WHERE q.RequestNum = ? GROUP BY q.RevenueID, q.Status",
                {c});
            QVERIFY2(!q.isEmpty(), qPrintable(c));
            QCOMPARE(q.text("RevenueID"), QString("XR"));
            QVERIFY2(q.text("Status") != "X" && q.text("Verifier").isEmpty(), qPrintable(c));
        }
        QVERIFY(selectEnabled);
        QVERIFY(orange);
        // The singleton keeps the name, radiologist and request of the last pick after its dialog
        // has closed.
        auto& m = lookup::frmRequestMaster::instance();
        QCOMPARE(m.RecordName(), QString("DELA CRUZ, JUAN SANTOS"));
        QCOMPARE(m.RadCode(), QString("LD01"));
        QCOMPARE(m.RequestCode(), QString("L9001"));

        // Closing the master list gives nothing.
        host.onModal([&](QDialog* d) {
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        QCOMPARE(lookup::SearchResultFile(""), QString());
    }

    // A search of the requests list that finds nothing says so and lists
    // nothing, no request of the search before it.
    void requestMasterSaysWhenNothingIsFound() {
        ui::ScriptedUiHost host;
        // `rowsAfter` starts at -1 so the check can tell whether the handler ever set it.
        int rowsBefore = 0, rowsAfter = -1;
        QStringList said;
        bool selectEnabled = true;
        host.onModal([&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            QTest::keyClick(box, Qt::Key_Return); // empty text: all
            rowsBefore = lt::gridOf(d, "grdTable")->Rows();
            [&] { QVERIFY(host.shown.isEmpty()); }();
            box->clear();
            QTest::keyClicks(box, "ZZZZ");
            // Typing only filters the list; the "nothing found" message comes only on Return.
            [&] { QVERIFY(host.shown.isEmpty()); }(); // typing follows the list quietly
            QTest::keyClick(box, Qt::Key_Return);
            for (const ui::MessageBox& m : host.shown) said << m.text;
            rowsAfter = lt::gridOf(d, "grdTable")->Rows();
            selectEnabled = lt::button(d, "cmdSelect")->isEnabled();
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        QCOMPARE(lookup::SearchResultFile(""), QString());
        QVERIFY(rowsBefore > 1);
        QCOMPARE(said, QStringList{"No request found for ZZZZ."});
        // One row is the heading row alone. No request from the earlier search stays listed, and
        // Select is disabled.
        QCOMPARE(rowsAfter, 1); // the headings only
        QVERIFY(!selectEnabled);
    }

    // The requests list's radiologist picker follows the whole typed text,
    // its last letter too.
    void radiologistPickerFollowsTheWholeTypedText() {
        ui::ScriptedUiHost host;
        int rowsForName = -1, rowsWithOneMore = -1;
        host.onModal([&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            auto* g = lt::gridOf(d, "grdSelect");
            QTest::keyClicks(box, "santos");
            rowsForName = lt::DataRowsOf(g);
            // The extra "x" makes the text "santosx", which must match nobody. The filter uses the
            // whole typed text, not all but its last letter.
            QTest::keyClicks(box, "x");
            rowsWithOneMore = lt::DataRowsOf(g);
            return d->result();
        });
        auto& picker = lookup::frmSearchRadTechRMaster::instance();
        // The picker keeps its search text between shows, so it is cleared first.
        picker.setSearchText("");
        picker.Show();
        QVERIFY(rowsForName > 0);
        QCOMPARE(rowsWithOneMore, 0);
    }

    void notARadiologistIsToldFromTheSecondMiss() {
        TestDb::loginAs("ADMIN", "admin");
        ui::ScriptedUiHost host;
        host.onModal([&](QDialog* d) {
            auto* all = d->findChild<QCheckBox*>("ChkAll");
            // The checkbox is unchecked, checked and unchecked again. Only the second uncheck
            // tells the non-radiologist user, which gives exactly one message.
            all->click(); // unchecked: first miss, quiet
            all->click();
            all->click(); // unchecked again: told
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        lookup::frmRequestMaster::instance().Show();
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text,
                 QString("No Logged In Radiologist detected. Kindly select a Radiologist to further filter search"));
    }

    void resultsFileColoursByStatus() {
        ui::ScriptedUiHost host;
        // In the "ULTRA" form, "L9001" is painted orange and "L9002" pale orange, column 6 is
        // hidden with width 0, and closing leaves the window not Valid.
        session().CurrentDeptForm = "ULTRA";
        QList<QColor> backs;
        int hidden6 = -1;
        host.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdTable");
            backs << g->CellBackColor(lt::findRow(*g, 1, "L9001"), 2)
                  << g->CellBackColor(lt::findRow(*g, 1, "L9002"), 2);
            hidden6 = g->ColWidth(6);
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        auto& f = lookup::frmResultsFile::instance();
        f.HospNum = "L0001";
        f.Show();
        QCOMPARE(backs, (QList<QColor>{QColor(255, 128, 0), QColor(255, 224, 192)}));
        QCOMPARE(hidden6, 0);
        QVERIFY(!f.Valid());
    }

    void examBatchReturnsTickedRowsInGridOrder() {
        ui::ScriptedUiHost host;
        host.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdExams");
            // Cell (1, 2) is ticked and then unticked, so only two rows stay ticked. The result
            // lists them in grid order, not in the order they were clicked.
            lt::clickCell(g, 2, 2);
            lt::clickCell(g, 1, 2);
            lt::clickCell(g, 1, 2); // unticked again
            lt::clickCell(g, 1, 3);
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        auto& s = lookup::frmSelectExam::instance();
        // The preset request number has blanks on both sides.
        s.RequestNum = " L9002 ";
        s.Show();
        QCOMPARE(s.RequestNumbers(), QString("L9001|L9002"));
        // Rejecting the dialog leaves RequestNumbers empty, even after an earlier pick.
        host.onModal([&](QDialog* d) {
            d->reject();
            return d->result();
        });
        s.Show();
        QCOMPARE(s.RequestNumbers(), QString());
    }

    void technologistPickLandsInTheCallingWindow() {
        ui::ScriptedUiHost host;
        // The picker is told this window's name through `setIndicator`, and the pick is written
        // into its `txtRadCode` and `lblRadTech` children.
        QDialog released;
        released.setObjectName("frmFilmsReleased");
        auto* code = new QLineEdit(&released);
        code->setObjectName("txtRadCode");
        auto* name = new QLabel(&released);
        name->setObjectName("lblRadTech");
        released.show();
        QString total;
        host.onModal([&](QDialog* d) {
            total = d->findChild<QLabel*>("lblTotal")->text();
            auto* g = lt::gridOf(d, "grdSelect");
            // A double-click on the "TECH01" row both picks the technologist and closes the
            // dialog.
            lt::doubleClickCell(g, lt::findRow(*g, 1, "TECH01"), 2);
            return d->result();
        });
        auto& p = lookup::frmSearchRadTech::instance();
        p.setSearchText("  reyes ");
        p.setIndicator("frmFilmsReleased");
        p.Show();
        // The total label has two spaces before the count.
        QCOMPARE(total, QString("Total Records Listed :  1"));
        QCOMPARE(code->text(), QString("TECH01"));
        QCOMPARE(name->text(), QString("REYES, JUAN CRUZ"));
        // The search text keeps its blanks as set, even though the search matched "reyes".
        QCOMPARE(p.SearchText(), QString("  reyes "));

        // After a search without a match, Select writes nothing.
        code->setText("KEEP");
        host.onModal([&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            box->setText("NOBODY");
            QTest::keyClick(box, Qt::Key_Return);
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        p.Show();
        QCOMPARE(code->text(), QString("KEEP"));
    }

    void fileNumbersListByDisplayType() {
        ui::ScriptedUiHost host;
        QString last;
        QStringList recent, byPatient;
        bool searchEnabled = true;
        host.onModal([&](QDialog* d) {
            last = d->findChild<QLabel*>("lblLastNumber")->text();
            auto* g = lt::gridOf(d, "grdTable");
            recent = lt::column(*g, 1);
            auto* type = d->findChild<QComboBox*>("cmbDisplay");
            // Display type 3 with "dela" lists that patient's numbers in ascending order.
            // Switching back to type 0 disables the search box.
            type->setCurrentIndex(3);
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            QTest::keyClicks(box, "dela");
            QTest::keyClick(box, Qt::Key_Return);
            byPatient = lt::column(*g, 1);
            type->setCurrentIndex(0);
            searchEnabled = box->isEnabled();
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        lookup::frmFileNumbers::instance().Show();
        // With no filter, the last-number label and the first listing show the newest number
        // first.
        QCOMPARE(last, QString("X-000102"));
        QCOMPARE(recent, QStringList({"X-000102", "X-000101"}));
        QCOMPARE(byPatient, QStringList({"X-000101", "X-000102"}));
        QVERIFY(!searchEnabled);
    }

    void resultMasterByFileNumber() {
        ui::ScriptedUiHost host;
        host.onModal([&](QDialog* d) {
            // Search type 3 finds the record by file number, and the lower-case typed text still
            // matches "X-000101".
            d->findChild<QComboBox*>("cmbSearch")->setCurrentIndex(3);
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            QTest::keyClicks(box, "x-000101");
            QTest::keyClick(box, Qt::Key_Return);
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        auto& m = lookup::frmResultMaster::instance();
        m.Show();
        QVERIFY(m.Valid());
        QCOMPARE(m.ResultCode(), QString("L0001"));
        QCOMPARE(m.RecordName(), QString("DELA CRUZ, JUAN SANTOS"));
    }

    void confirmationsBeforeACharge() {
        ui::ScriptedUiHost host;
        // The clock is pinned so "requested before" and "processed today" are judged against a
        // known time.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 1), QTime(17, 0)));
        // Requested before and not done: Cancel stops, OK goes on.
        host.answer(ui::vbCancel);
        // True means stop. Cancel on the duplicate question stops the entry, and the blanks around
        // the request number are ignored.
        QVERIFY(common::ConfirmDuplicateRequest(" 8100001 ", "LXR01", "XR"));
        QVERIFY(host.lastText().startsWith(" The Item is already requested at "));
        QCOMPARE(host.shown.last().title, QString("Message "));
        host.answer(ui::vbOK);
        // With OK the entry goes on. The same call for exam "LCT01" also returns false.
        QVERIFY(!common::ConfirmDuplicateRequest("8100001", "LXR01", "XR"));
        QVERIFY(!common::ConfirmDuplicateRequest("8100001", "LCT01", "XR"));
        // Processed today: No stops.
        host.answer(ui::vbNo);
        // For a request processed on the pinned day, answering No stops the entry. Once the clock
        // moves to a later day, the same call returns false.
        QVERIFY(common::ConfirmRepeatPosted("8100001", "LXR01", "XR"));
        QVERIFY(host.lastText().startsWith("This Request has been PROCCESSED TODAY AT "));
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 9), QTime(9, 0)));
        QVERIFY(!common::ConfirmRepeatPosted("8100001", "LXR01", "XR"));
        // Charged already: a warning that does not stop the entry; never charged: none.
        const int before = host.shown.size();
        // An item already charged gives a notice, not a question. `shown` is unchanged and one
        // notice is added, while the never-charged "LFILM1" adds none.
        common::CheckCurrentCharges("8100001", "XR", "LXR01", "CHEST PA");
        QCOMPARE(host.shown.size(), before);
        QCOMPARE(host.notices.size(), 1);
        QVERIFY(host.notices.last().text.startsWith("Patient was already charged with (LXR01) CHEST PA at "));
        QCOMPARE(host.notices.last().title, QString("WARNING!"));
        QCOMPARE(host.notices.last().icon(), int(ui::vbInformation));
        common::CheckCurrentCharges("8100001", "XR", "LFILM1", "FILM");
        QCOMPARE(host.notices.size(), 1);
        // The result is looked up by the section number the callers pass (X-ray is "2").
        QVERIFY(common::IsResultVerified("L9001", "2"));
        QVERIFY(!common::IsResultVerified("L9002", "2"));
        QVERIFY(!common::IsResultVerified("L9001", "1"));
        QVERIFY(!common::IsResultVerified("L9001", "XR"));
        // The pinned clock is released so later tests use the real time.
        db::Connection::setServerNowForTests(QDateTime());
    }

    void doctorTitleAndSpecialization() {
        // An unknown doctor gets the default "M.D." title but an empty specialization. The
        // specialization joins name and title with "|".
        QCOMPARE(common::GetDoctorTitle("LD01"), QString("M.D., FPCR"));
        QCOMPARE(common::GetDoctorTitle("LD02"), QString("M.D."));
        QCOMPARE(common::GetDoctorTitle("NOSUCH"), QString("M.D."));
        QCOMPARE(common::GetDoctorSpecialization("LD01"), QString("SANTOS, MARIA|Chief Radiologist"));
        QCOMPARE(common::GetDoctorSpecialization("NOSUCH"), QString());
        // The template's equipment is returned only for the matching second code. "ZZ" gives an
        // empty string.
        TestDb::exec("INSERT INTO tbOBInterpretation (code, Equipment) VALUES ('T1', 'VOLUSON');\n");
        QCOMPARE(common::GetTemplateEquipment("T1", "O1"), QString("VOLUSON"));
        QCOMPARE(common::GetTemplateEquipment("T1", "ZZ"), QString());
    }

    void placementRoundTrip() {
        QWidget w;
        w.resize(400, 300);
        w.move(30, 40);
        // The placement saved under a form name is restored to another widget. A fixed-size widget
        // keeps its own size.
        common::SaveFormPlacement(&w, "frmRequestMaster");
        QWidget again;
        again.resize(100, 100);
        common::RestoreFormPlacement(&again, "frmRequestMaster");
        QCOMPARE(again.size(), QSize(400, 300));
        QWidget fixed;
        fixed.setFixedSize(120, 90);
        common::RestoreFormPlacement(&fixed, "frmRequestMaster");
        QCOMPARE(fixed.size(), QSize(120, 90));
    }
};

RIS_TEST(TstPickers)
#include "tst_pickers.moc"
