// The request look-up and its pick dialog: a request number found at once,
// the pick dialog searched by last name or charge slip, marking rows of one
// slip, Select that needs a marked row, paid slips refused for cancellation.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/clsRequestSearch.h>
#include <lookup/frmSearchRequest.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using tst::TestDb;

namespace {
// Types a last name into the dialog and presses Enter.
void searchLastName(QDialog* d, const QString& text) {
    // The box is cleared first because keyClicks adds to any text already there, so a second
    // search in the same dialog would otherwise start with the earlier name. The text is then
    // typed one key at a time, so the box's key handlers run as they would for a user, and Return
    // starts the search.
    auto* box = d->findChild<QLineEdit*>("txtSearch");
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}
} // namespace

class TstRequestSearch : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test slot. Each test therefore starts from a new demo
    // database, with the session on the XR revenue and the XRAY department form. That form name
    // reappears in the dialog heading checked below.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        session().CurrentRevenueID = "XR";
        session().CurrentDeptForm = "XRAY";
    }

    // A complete request number is resolved directly: Validate fills every property from that one
    // request. An empty host.shown shows that no message was raised along the way.
    void requestNumberIsFoundWithoutDialog() {
        ui::ScriptedUiHost host;
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        QVERIFY(s.Validate("L9001"));
        QCOMPARE(s.RequestNum(), QString("L9001"));
        QCOMPARE(s.RefNum(), QString("C100001X"));
        QCOMPARE(s.HospNum(), QString("L0001"));
        QCOMPARE(s.IdNum(), QString("8100001"));
        QCOMPARE(s.examid(), QString("LXR01"));
        QCOMPARE(s.Exam(), QString("CHEST PA"));
        QCOMPARE(s.DoctorID(), QString("LD01"));
        QCOMPARE(s.TransDate(), QString("12/01/2026"));
        QCOMPARE(s.TransTime(), QString("02:05 PM"));
        QVERIFY(host.shown.isEmpty());
    }

    void pickByLastNameMarksRowsOfOneSlip() {
        ui::ScriptedUiHost host;
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        QString heading;
        // The callback runs when the dialog is opened modally. Its int return value is used as the
        // dialog's result, which is why each callback ends with d->result().
        host.onModal([&](QDialog* d) {
            heading = d->findChild<QLabel*>("Label6")->text();
            searchLastName(d, "dela");
            auto* g = lt::gridOf(d, "grdTable");
            // The rows are found by request number in column 1. L9001 and L9002 share charge slip
            // C100001X, while L9003 is on a different slip, so it is used to test the refusal.
            const int a = lt::findRow(*g, 1, "L9001"), b = lt::findRow(*g, 1, "L9002"),
                      other = lt::findRow(*g, 1, "L9003");
            // On failure, QVERIFY and QCOMPARE expand to a bare return. A lambda that must return
            // int cannot contain that, so each check is wrapped in an immediately called void
            // lambda. A failed check then ends only that lambda, and the callback still reaches
            // its return.
            [&] { QVERIFY(a > 0 && b > 0 && other > 0); }();
            // Clicking column 4 marks the row. Both rows of the same slip can be marked together.
            lt::clickCell(g, a, 4);
            lt::clickCell(g, b, 4);
            // Another charge slip is refused while rows of the first are marked.
            lt::clickCell(g, other, 4);
            [&] { QCOMPARE(host.lastText(), QString("Cannot Process with different Chargeslip Number.")); }();
            // The refused click leaves column 10 of the other slip's row at "2", and txtRefNum
            // keeps the slip of the rows already marked.
            [&] { QCOMPARE(g->TextMatrix(other, 10), QString("2")); }();
            [&] { QCOMPARE(d->findChild<QLineEdit*>("txtRefNum")->text(), QString("C100001X")); }();
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        // Empty criteria always open the pick dialog. RequestNumbers joins the marked rows with
        // "|" in the order they were marked. ResultCode and the class's properties come from the
        // last marked row, L9002 (SKULL APL), not from the first.
        QVERIFY(s.Validate(""));
        QCOMPARE(heading, QString("XRAY   Request for Result Entry"));
        // frmSearchRequest is a single instance that keeps its values after it closes, so its
        // results can still be read once Validate has returned.
        auto& dlg = lookup::frmSearchRequest::instance();
        QCOMPARE(dlg.RequestNumbers(), QString("L9001|L9002"));
        QCOMPARE(dlg.chargeslip(), QString("C100001X"));
        QCOMPARE(dlg.ResultCode(), QString("L9002"));
        QCOMPARE(s.RequestNum(), QString("L9002"));
        QCOMPARE(s.Exam(), QString("SKULL APL"));
    }

    // Select after the only marked row was unmarked again is no choice.
    void selectNeedsAMarkedRow() {
        // Clicking the same row twice marks it and then unmarks it. Select then shows its message
        // and leaves the dialog open without accepting. Only Close ends the dialog, so Validate
        // returns false and RequestNum stays empty.
        ui::ScriptedUiHost host;
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        bool stayedOpen = false;
        host.onModal([&](QDialog* d) {
            searchLastName(d, "O'NEIL");
            auto* g = lt::gridOf(d, "grdTable");
            const int r = lt::findRow(*g, 1, "L9004");
            [&] { QVERIFY(r > 0); }();
            lt::clickCell(g, r, 4);
            lt::clickCell(g, r, 4);
            lt::button(d, "cmdSelect")->click();
            // This is checked between Select and Close; after Close, the dialog would no longer be
            // visible.
            stayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        QVERIFY(!s.Validate(""));
        QVERIFY(stayedOpen);
        QCOMPARE(host.lastText(), QString("There was a problem loading Item/Exam RequestNumber."));
        QCOMPARE(s.RequestNum(), QString());
    }

    // In cancel mode, choosing the first row listed for slip text "OR2" (a paid slip) is refused
    // at Select. The dialog's Valid() stays false, and Close returns a result that is not
    // Accepted.
    void paidSlipIsRefusedInCancelMode() {
        ui::ScriptedUiHost host;
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        s.CancelMode = true;
        bool refused = false;
        host.onModal([&](QDialog* d) {
            auto* mode = d->findChild<QComboBox*>("cmbSearch");
            mode->setCurrentIndex(1); // ChargeSlip #
            searchLastName(d, "OR2");
            auto* g = lt::gridOf(d, "grdTable");
            lt::clickCell(g, 1, 4);
            lt::button(d, "cmdSelect")->click();
            refused = d->result() != QDialog::Accepted;
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        QVERIFY(!s.Validate(""));
        QVERIFY(refused);
        QVERIFY(host.lastText().startsWith("You are not allowed to cancel paid transactions."));
        QVERIFY(!lookup::frmSearchRequest::instance().Valid());
    }

    // A paid slip's request typed whole is found without the list: refused
    // all the same in cancel mode, found as usual otherwise.
    void paidSlipTypedWholeIsRefusedInCancelMode_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel mode") << true;
        QTest::newRow("result entry") << false;
    }
    void paidSlipTypedWholeIsRefusedInCancelMode() {
        QFETCH(bool, cancel);
        ui::ScriptedUiHost host;
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        s.CancelMode = cancel;
        // Typing the whole request number bypasses the list, yet the paid-slip check still applies
        // in cancel mode: Validate("L9003") fails exactly when cancel is true. In result-entry
        // mode, the request is found with its slip OR200001.
        QCOMPARE(s.Validate("L9003"), !cancel);
        QCOMPARE(s.RequestNum(), cancel ? QString() : QString("L9003"));
        if (cancel) QVERIFY(host.lastText().startsWith("You are not allowed to cancel paid transactions."));
        else QCOMPARE(s.RefNum(), QString("OR200001"));
    }

    // Rows give criteria and the expected cmbSearch index at opening. A full slip-shaped text
    // picks index 1. A name, or a text with the same first letter but only three characters,
    // leaves index 0.
    void openingChoosesTheSearchModeFromTheCriteria_data() {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("mode");
        QTest::newRow("slip") << "C1234567S" << 1;
        QTest::newRow("name") << "SMITH" << 0;
        QTest::newRow("short") << "C12" << 0;
    }
    void openingChoosesTheSearchModeFromTheCriteria() {
        QFETCH(QString, criteria);
        QFETCH(int, mode);
        ui::ScriptedUiHost host;
        int chosen = -1;
        host.onModal([&](QDialog* d) {
            // The index is read before any search runs. Close then rejects the dialog, so Validate
            // fails for every row.
            chosen = d->findChild<QComboBox*>("cmbSearch")->currentIndex();
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        QVERIFY(!s.Validate(criteria));
        QCOMPARE(chosen, mode);
    }

    void queryTemplateBecomesTheStatement() {
        // The procedure name is followed by the arguments, each quoted and joined with commas. The
        // placeholders "@A" and "@B" are replaced by value, and each replaced call returns a
        // statement that the next call can act on. For example, {"@A","X1","@B"} becomes
        // '2','X1','C123'.
        lookup::Statement q("VIZIVEDUR..spRadio_SearchRequest", {"@A", "X1", "@B"});
        QCOMPARE(q.replaced("@A", "2").replaced("@B", "C123").text(),
                 QString("VIZIVEDUR..spRadio_SearchRequest '2','X1','C123'"));
    }

    void joiningMethodJoinsEveryRow() {
        ui::ScriptedUiHost host;
        // Three rows answer one charge slip's file number.
        TestDb::exec(
            "INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'L0003', 'X-9');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description) "
            "VALUES ('L9007', 'XR', 'C100002X', 'L0003', '810002B', NULL, 'SKULL APL');\n");
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        // File number X-9 belongs to hospital number L0003. It matches the demo request L9004 and
        // the inserted L9007, and the values of both are joined: request numbers with "|", exam
        // ids with " | ", and exam names with " / ". L9007 has a NULL ItemID, which leaves an
        // empty part after " | ".
        QVERIFY(s.ValidateFileNum("X-9"));
        QCOMPARE(s.RequestNum(), QString("L9004|L9007"));
        QCOMPARE(s.examid(), QString("LXR01 | "));
        QCOMPARE(s.Exam(), QString("CHEST PA / SKULL APL"));
        QCOMPARE(s.HospNum(), QString("L0003"));
    }

    // A pick whose re-read finds nothing (cancelled meanwhile) is no success.
    void rereadWithoutRowFailsAndKeepsTheProperties() {
        ui::ScriptedUiHost host;
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        QVERIFY(s.Validate("L9004"));
        host.onModal([&](QDialog* d) {
            searchLastName(d, "DELA");
            auto* g = lt::gridOf(d, "grdTable");
            lt::clickCell(g, lt::findRow(*g, 1, "L9001"), 4);
            // The request is marked cancelled after it was listed but before Select, so the
            // re-read that Select makes finds no row for it.
            db::execute("UPDATE tbVizivedurRequests SET swfin = 'C' WHERE RequestNum = 'L9001'");
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        // The failed pick leaves the properties set by the earlier Validate("L9004") unchanged.
        QVERIFY(!s.Validate(""));
        QCOMPARE(s.RequestNum(), QString("L9004"));
        QCOMPARE(s.HospNum(), QString("L0003"));
    }

    // With unified sections the department buttons choose the department the
    // list and the re-read use; it stays current after the dialog closes.
    void departmentButtonChoosesTheDepartment() {
        TestDb::loginAs("ADMIN", "admin");
        // The CT section's set-up row, loaded when its button is chosen, keeps the switch on.
        db::execute("UPDATE tbRadioSetup SET UnifiedSections = '1' WHERE Department = 'CT'");
        session().DeptSetup.UnifiedSections = true;
        session().CurrentGtype = "1";
        ui::ScriptedUiHost host;
        QStringList captions;
        host.onModal([&](QDialog* d) {
            // Only visible radio buttons count, both for the captions gathered here and for the
            // search for the CT button below.
            for (auto* b : d->findChildren<QRadioButton*>())
                if (b->isVisible()) captions << b->text();
            QRadioButton* ct = nullptr;
            for (auto* b : d->findChildren<QRadioButton*>())
                if (b->isVisible() && b->text() == "CT") ct = b;
            [&] { QVERIFY(ct); }();
            // This returns early when no CT button is shown, because ct->click() would otherwise
            // go through a null pointer.
            if (!ct) return int(QDialog::Rejected);
            ct->click();
            searchLastName(d, "DELA");
            auto* g = lt::gridOf(d, "grdTable");
            const int r = lt::findRow(*g, 1, "L9005");
            [&] { QVERIFY(r > 0); }();
            lt::clickCell(g, r, 4);
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        QVERIFY(s.Validate(""));
        QVERIFY(captions.contains("XR"));
        QCOMPARE(s.RequestNum(), QString("L9005"));
        QCOMPARE(s.Exam(), QString("CT SCAN CHEST"));
        // After the dialog closes, the CT department chosen in it is still current, both in the
        // session and in the dialog's strRevenueID.
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(lookup::frmSearchRequest::instance().strRevenueID(), QString("CT"));
        QVERIFY(session().DeptSetup.UnifiedSections);
    }

    // Pressing Search with the text box blank raises exactly one message, "Invalid Search" with
    // the title shown. Close adds no further message.
    void invalidSearchOnBlankTextFromTheButton() {
        ui::ScriptedUiHost host;
        host.onModal([&](QDialog* d) {
            lt::button(d, "cmdSearch")->click();
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        lookup::clsRequestSearch s;
        s.RevenueID = "XR";
        QVERIFY(!s.Validate(""));
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Invalid Search"));
        QCOMPARE(host.shown[0].title, QString("Vizivedur"));
    }
};

RIS_TEST(TstRequestSearch)
#include "tst_requestsearch.moc"
