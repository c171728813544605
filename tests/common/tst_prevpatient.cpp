// The previous-patient search with its pick list, the reader rate and the
// two postings of clsFunction.
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/clsFunction.h>
#include <common/frmListPrevPatients.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using tst::TestDb;

namespace {
// These helpers find dialog controls by object name. findChild returns null when no child has that
// name, so a renamed control makes the test crash rather than pass.
QPushButton* button(QDialog* d, const char* name) { return d->findChild<QPushButton*>(name); }
grid::FlexGrid* gridOf(QDialog* d) { return d->findChild<grid::FlexGrid*>("gridList"); }
QLineEdit* searchBox(QDialog* d) { return d->findChild<QLineEdit*>("txtTextSearch"); }

// The grid row whose admission number (column 2) is idNum, or -1.
int rowOf(grid::FlexGrid* g, const QString& idNum) {
    // The scan starts after the fixed header rows and trims column 2, so the admission stored as
    // '1003 ' is found by "1003".
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, 2).trimmed() == idNum) return r;
    // -1 tells the caller the IdNum is not in the list.
    return -1;
}
} // namespace

// Tests the previous-patient lookup of clsFunction and its list dialog, whose modal runs are
// scripted through host_.onModal, plus the reader rate and two postings.
class TstPrevPatient : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
private slots:
    // The seed has admissions 1001 (H1) and '1003 ' (H3, with a trailing space), and out-patient
    // 200A (H2). Each has an X-ray request, 200A also has a CT one, and only Q1 names a requesting
    // doctor, D7.
    void init() {
        TestDb::fresh();
        ui::setHost(&host_);
        host_.clear();
        TestDb::exec(
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) VALUES ('H1', 'DELA CRUZ', 'JUAN', 'P', '1980-06-15 00:00:00');\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H2', 'DELA PAZ', 'ROSA', NULL);\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('H3', 'DELACROIX', 'ANNE');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AccountNum) VALUES ('1001', 'H1', '2025-04-01 08:00:00', 'W1', 'A1');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AccountNum) VALUES ('1003 ', 'H3', '2025-04-02 08:00:00', 'W2', 'A3');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, AccountNum) VALUES ('200A', 'H2', '2025-04-03 09:00:00', 'A2');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, RequestDoctorCode) VALUES ('Q1', 'XR', 'H1', '1001', 'D7');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum) VALUES ('Q2', 'XR', 'H3', '1003 ');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum) VALUES ('Q3', 'XR', 'H2', '200A');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum) VALUES ('Q4', 'CT', 'H2', '200A');\n");
        session().CurrentRevenueID = "XR";
        // The fixed server time drives Age and the stock card date. For H1, 2025 minus 1980 is 45,
        // less one because the June birthday falls after the server's April date, so 44.
        db::Connection::setServerNowForTests(QDateTime(QDate(2025, 4, 21), QTime(9, 0)));
    }
    // Unloading the form lets the next test's instance() build it afresh with that test's static
    // settings.
    void cleanup() {
        frmListPrevPatients::Unload();
        ui::setHost(nullptr);
    }

    // The user's "%" and "_" are characters, not wildcards.
    void searchTextWildcardsMatchThemselves_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent alone") << "%" << QStringList{};
        QTest::newRow("underscore alone") << "_" << QStringList{};
        // Only the literal underscore of DELA_ROSA matches, so DELA CRUZ and DELACROIX drop out.
        // "100%" finds 100%A but not 1001, so the text is also matched against IdNums.
        QTest::newRow("underscore inside") << "DELA_" << QStringList{"100%A", "1009"};
        QTest::newRow("percent inside") << "100%" << QStringList{"100%A"};
        // 200A (DELA PAZ) is missing even though it has an XR request, because the search asks for
        // type "I" and 200A is an out-patient.
        QTest::newRow("a plain prefix") << "DELA" << QStringList{"100%A", "1001", "1003 ", "1009"};
    }
    void searchTextWildcardsMatchThemselves() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TestDb::exec(
            "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('H9', 'DELA_ROSA', 'LIA');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('1009', 'H9', '2025-04-05 08:00:00', 'W3');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('100%A', 'H9', '2025-04-06 08:00:00', 'W3');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum) VALUES ('Q9', 'XR', 'H9', '1009');\n"
            "INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum) VALUES ('Q10', 'XR', 'H9', '100%A');\n");
        // The arguments are the current revenue, the patient type, "1" and the text under test.
        db::Recordset r = db::call("Radio_SearchPreviousPatient", {"XR", "I", "1", text});
        QStringList ids;
        // Sorting removes any dependence on the procedure's row order. '1003 ' keeps its stored
        // trailing space.
        for (; !r.eof(); r.moveNext()) ids << r.text("IdNum");
        ids.sort();
        QCOMPARE(ids, found);
    }

    // No modal handler is registered, and no message appears, so an exact IdNum fills clsFunction
    // without opening the list. FullName is "LAST, FIRST MIDDLE". RequestDoctor comes from request
    // Q1. SRoomClass is empty because no tbCoRoom row exists for W1.
    void anExactKeyFindsThePatientWithoutTheList() {
        clsFunction f;
        QString key = "1001";
        QVERIFY(f.GetPatient("I", key));
        QCOMPARE(f.HospNum(), QString("H1"));
        QCOMPARE(f.IdNum(), QString("1001"));
        QCOMPARE(f.RoomID(), QString("W1"));
        QCOMPARE(f.AccountNum(), QString("A1"));
        QCOMPARE(f.FullName(), QString("DELA CRUZ, JUAN P"));
        QCOMPARE(f.LastName(), QString("DELA CRUZ"));
        QCOMPARE(f.RequestDoctor(), QString("D7"));
        QCOMPARE(f.Age(), QString("44"));
        QCOMPARE(f.SRoomClass(), QString());
        QCOMPARE(host_.shown.size(), 0);
    }

    // A partial key opens the list captioned for in-patients, with the box holding the key as
    // typed. Two rows are listed: DELA CRUZ and DELACROIX, the admissions with X-ray requests. The
    // picked IdNum is written back into key and then looked up exactly, which fills f.
    void theListOpensFilledAndThePickIsSearchedAgain() {
        clsFunction f;
        QString key = "dela";
        QString caption, boxText;
        int listed = 0;
        host_.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            boxText = searchBox(d)->text();
            grid::FlexGrid* g = gridOf(d);
            listed = g->Rows() - g->FixedRows();
            g->setRow(rowOf(g, "1001"));
            button(d, "cmdSelect")->click();
            return d->result();
        });
        QVERIFY(f.GetPatient("I", key));
        QCOMPARE(caption, QString("Inpatient List"));
        QCOMPARE(boxText, QString("dela"));
        QCOMPARE(listed, 2); // the two admissions of X-ray requests
        QCOMPARE(key, QString("1001"));
        QCOMPARE(f.HospNum(), QString("H1"));
    }

    // Cancelling makes GetPatient return false and leaves both key and f's own fields as they
    // were. The shared PrevPatientPick record is emptied, even though it held values beforehand.
    void cancellingLeavesTheRecordAsItWas() {
        clsFunction f;
        f.setHospNum("KEEP");
        PrevPatientPick().setHospNum("H9");
        PrevPatientPick().setFullName("SOMEONE");
        QString key = "NOBODY";
        QString caption;
        host_.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            button(d, "cmdCancel")->click();
            return d->result();
        });
        QVERIFY(!f.GetPatient("O", key));
        QCOMPARE(caption, QString("OutPatient/CashPatient List"));
        QCOMPARE(f.HospNum(), QString("KEEP"));
        QCOMPARE(key, QString("NOBODY"));
        QCOMPARE(PrevPatientPick().HospNum(), QString());
        QCOMPARE(PrevPatientPick().FullName(), QString());
    }

    // The pick from the first list is '1003 ', stored with a trailing space. The exact lookup of
    // the pick misses, so the list opens a second time with "1003" in the box. Cancelling there
    // makes the whole call fail.
    void aPickTheExactSearchMissesOpensTheListAgain() {
        clsFunction f;
        QString key = "DELACROIX";
        QStringList boxTexts;
        host_.onModal([&](QDialog* d) {
            boxTexts << searchBox(d)->text();
            grid::FlexGrid* g = gridOf(d);
            g->setRow(rowOf(g, "1003"));
            button(d, "cmdSelect")->click();
            return d->result();
        });
        host_.onModal([&](QDialog* d) {
            boxTexts << searchBox(d)->text();
            button(d, "cmdCancel")->click();
            return d->result();
        });
        QVERIFY(!f.GetPatient("I", key));
        QCOMPARE(boxTexts, (QStringList{"DELACROIX", "1003"}));
    }

    // These statics are read when instance() builds the form, so they must be set first. The form
    // opens already filled with the one out-patient with an XR request, 200A.
    void typingSearchesAndAnEmptyResultKeepsTheRows() {
        frmListPrevPatients::Patient_Type = "O";
        frmListPrevPatients::POption = 1;
        frmListPrevPatients::SearchString = "";
        frmListPrevPatients& w = frmListPrevPatients::instance();
        auto* list = tst::ctl<grid::FlexGrid>(w, "gridList");
        auto* box = tst::ctl<QLineEdit>(w, "txtTextSearch");
        QCOMPARE(list->Rows() - list->FixedRows(), 1);
        QCOMPARE(list->TextMatrix(1, 1), QString("H2"));
        QCOMPARE(list->TextMatrix(0, 2), QString("IdNum"));
        box->clear();
        // Typed text is upper-cased and the apostrophe is accepted. Return with no match keeps the
        // previous row, and no error is shown.
        QTest::keyClicks(box, "zz'");
        QCOMPARE(box->text(), QString("ZZ'"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(list->Rows() - list->FixedRows(), 1);
        QCOMPARE(list->TextMatrix(1, 2), QString("200A"));
        QCOMPARE(host_.shown.size(), 0);
    }

    // For HS, the class letter A to E picks that ProfFee column of tbCoHSExam, and F reads A's
    // fee. A NULL fee, an unknown exam or any other revenue gives 0.
    void readerRate_data() {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<double>("rate");
        QTest::newRow("A") << "HS"
                           << "E1"
                           << "A" << 100.0;
        QTest::newRow("C") << "HS"
                           << "E1"
                           << "C" << 300.0;
        QTest::newRow("E") << "HS"
                           << "E1"
                           << "E" << 500.0;
        QTest::newRow("F reads A") << "HS"
                                   << "E1"
                                   << "F" << 100.0;
        QTest::newRow("null D") << "HS"
                                << "E2"
                                << "D" << 0.0;
        QTest::newRow("unknown exam") << "HS"
                                      << "E9"
                                      << "A" << 0.0;
        QTest::newRow("other revenue") << "XR"
                                       << "E1"
                                       << "A" << 0.0;
    }
    void readerRate() {
        QFETCH(QString, revenue);
        QFETCH(QString, exam);
        QFETCH(QString, cls);
        QFETCH(double, rate);
        TestDb::exec(
            "INSERT INTO tbCoHSExam (HSExamID, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE) VALUES ('E1', 100, 200, 300, 400, 500);\n"
            "INSERT INTO tbCoHSExam (HSExamID, ProfFeeA, ProfFeeD) VALUES ('E2', 10, NULL);\n");
        clsFunction f;
        QCOMPARE(f.ReaderRate(revenue, exam, cls), rate);
    }

    // Logging in as U1 is what puts U1 into the stock card's UserID.
    void stockAndRequestItemPostings() {
        TestDb::exec(
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, Password) VALUES ('U1', 'ONE', '{SCRAMBLE:u1}');");
        TestDb::loginAs("U1", "u1");
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        clsFunction f;
        f.Save_StockPharmaCSRItem("H1", "1001", "5001", "C9X", 3, 45.5, "D7", "21", "W1", "Q1", "XR");
        db::Recordset r = db::open("SELECT * FROM tbInvStockCard");
        QCOMPARE(r.rowCount(), 1);
        // TransDate is the server time, formatted month/day/year and hours:minutes. TransFlag
        // takes the last argument, the revenue, and RequestedByID the doctor argument.
        QCOMPARE(r.text("TransDate"), QString("04/21/2025 09:00"));
        QCOMPARE(r.text("UserID"), QString("U1"));
        QCOMPARE(r.text("DeptCode"), QString("CS"));
        QCOMPARE(r.text("TransFlag"), QString("XR"));
        QCOMPARE(r.text("RequestNum"), QString("Q1"));
        QCOMPARE(r.text("RequestedByID"), QString("D7"));

        // The Money amount survives the round trip exactly as 99.5, and RevenueID takes the last
        // argument.
        f.SaveRequestItems("Q9", "H1", "1001", "04/21/2025", "I1", 2, platform::Money::fromText("99.5"), "C1", "N1",
                           "D7", "W1", "21", "CA");
        db::Recordset h = db::open("SELECT * FROM tbHrtRequestItems");
        QCOMPARE(h.rowCount(), 1);
        QCOMPARE(h.text("RevenueID"), QString("CA"));
        QCOMPARE(platform::Money::fromVariant(h.value("Amount")), platform::Money::fromText("99.5"));
        QCOMPARE(h.text("DoctorsID"), QString("D7"));

        // Without a connection, SaveRequestItems does not throw. It shows one information message
        // titled "Message" whose text starts "ERROR : ", a different form from Check_IfHMO's
        // report.
        db::Connection& c = db::connection();
        db::setConnection(nullptr);
        f.SaveRequestItems("Q9", "H1", "1001", "04/21/2025", "I1", 2, platform::Money::fromText("99.5"), "C1", "N1",
                           "D7", "W1", "21", "CA");
        db::setConnection(&c);
        QCOMPARE(host_.shown.size(), 1);
        QVERIFY(host_.shown[0].text.startsWith("ERROR : "));
        QCOMPARE(host_.shown[0].title, QString("Message"));
        QCOMPARE(host_.shown[0].style, int(ui::vbInformation));
    }
};

RIS_TEST(TstPrevPatient)
#include "tst_prevpatient.moc"
