// Credit memos: a paid receipt's cancelled exams are credited under one
// advice number and the refund form printed (pdftotext shows the amounts); a
// second refund of a credited line is refused with nothing written; a
// look-up clears the patient of the previous one; two workstations draw
// distinct advice numbers; an amount beyond the advice's columns is refused.
#include "billingfixture.h"
#include "charging/savefixture.h"
#include "support/testrunner.h"

#include <billing/CreditMemo.h>
#include <billing/frmCreditMemo.h>
#include <common/modReport.h>
#include <db/connection.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using billing::frmCreditMemo;
using namespace billingtest;

namespace {

int count(const QString& sql) { return db::open(sql).valueAt(0, 0).toInt(); }

// The receipt's exam line of `section` and `item`, charged and cancelled: a
// line the credit memo window lists.
void cancelledCharge(const QString& receipt, const QString& section, const QString& item) {
    db::execute("INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, RevenueID, LineRevenueID, ItemID, "
                "Quantity, Amount, CancelStatus) VALUES (?, 'O', 'C', ?, ?, ?, 1, 100, 'C')",
                {receipt, section, section, item});
}
QString counter() { return db::open("SELECT CMAdvisenum FROM tbAssessmentNum").text("CMAdvisenum"); }

} // namespace

class TstCreditMemo : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    QString pdf_;

    QStringList texts() const { return shownTexts(host_); }
    static grid::FlexGrid* grid(QDialog* d) { return d->findChild<grid::FlexGrid*>("grdExams"); }
    static void lookUp(QDialog* d, const QString& orNum) {
        auto* box = d->findChild<QLineEdit*>("txtCSlip");
        box->setText(orNum);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static void mark(QDialog* d, int row) {
        grid(d)->setRow(row);
        grid(d)->setCol(1);
        emit grid(d)->DblClick();
    }
    // The next report viewer writes its report to pdf_.
    void capturePdf() {
        host_.onModal([this](QDialog*) {
            common::CrystalReport->exportPdf(pdf_);
            return int(QDialog::Accepted);
        });
    }
    // Paid receipt OR777 (chest and skull X-rays), both requests cancelled.
    void paidAndCancelled() {
        const QString slip = chargeOutPatient({chestXRay(), cells("XR", "X2", "SKULL APL", "1", "380.00")}, "OR777");
        QCOMPARE(slip, QString("OR777"));
        cancelSlip(host_, slip);
        QVERIFY2(texts().contains("Record Successfully Cancelled."), qPrintable(texts().join(" / ")));
        host_.clear();
    }

private slots:
    void init() {
        department();
        QVERIFY(savetest::installTemplates());
        pdf_ = tst::TestDb::tempDir() + "/refund.pdf";
        QFile::remove(pdf_);
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() { closeWindows(); }

    void theMarkedLinesAreCreditedAndTheRefundFormPrinted() {
        paidAndCancelled();
        tst::TestDb::exec("UPDATE tbAssessmentNum SET CMAdvisenum = 1;\n");
        host_.onModal([&](QDialog* d) {
            [&] {
                QVERIFY(!d->findChild<QPushButton*>("cmdSave")->isEnabled());
                lookUp(d, "OR777");
                QCOMPARE(d->findChild<QLineEdit*>("txtSname")->text(), QString("DELA CRUZ"));
                QCOMPARE(d->findChild<QLineEdit*>("txtAdmNo")->text(), QString("V200B"));
                QCOMPARE(grid(d)->Rows(), 3);
                // Amounts with their cents, as paid.
                QCOMPARE(grid(d)->TextMatrix(1, 9), QString("350.50"));
                QCOMPARE(grid(d)->TextMatrix(2, 9), QString("380.00"));
                mark(d, 1);
                mark(d, 2);
                capturePdf();
                d->findChild<QPushButton*>("cmdSave")->click();
            }();
            return int(QDialog::Accepted);
        });
        frmCreditMemo::Show();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(texts().join(" / ")));
        // Both lines under the counter's number, 1 (the counter holds the
        // next number to give), each with its section's code.
        const db::Recordset r = db::open("SELECT AdviseNo, ItemID, Amount FROM tbCashCreditAdvise ORDER BY ItemID");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.textAt(0, "AdviseNo"), QString("XR1"));
        QCOMPARE(r.textAt(1, "AdviseNo"), QString("XR1"));
        QCOMPARE(counter(), QString("2"));
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCommunicationFile WHERE ORNum = 'OR777' AND "
                       "RecordStatus = 'M'"),
                 2);
        const QString text = savetest::pdfText(pdf_);
        // The form names the hospital and carries the date of the advice.
        const QString hospital = session().HospitalInfo.Company, today = db::serverNow().toString("MM/dd/yyyy");
        QVERIFY(!hospital.isEmpty());
        for (const QString& shown :
             {QString("REFUND FORM"), hospital, today, QString("XR1"), QString("OR777"), QString("DELA CRUZ, JUAN P"),
              QString("350.50"), QString("380.00"), QString("730.50")})
            QVERIFY2(text.contains(shown), qPrintable(QString("%1 not in:\n%2").arg(shown, text)));
    }

    // A paid line larger than the credit memo's amount columns hold (a
    // charge an embedded database kept whole before such amounts were
    // refused; on PostgreSQL the charges' column is widened to hold it) is
    // refused with the same message on both backends: nothing is written
    // and no advice number drawn.
    void anAmountBeyondTheAdviceColumnsIsRefusedWhole() {
        paidAndCancelled();
        const QString before = counter();
        const char* line = "UPDATE tbRadioCharges SET Amount = %1 WHERE RefNum = 'OR777' AND ItemID = 'X1'";
        if (tst::TestDb::postgres()) db::execute("ALTER TABLE tbRadioCharges ALTER COLUMN Amount TYPE NUMERIC(14,2)");
        const auto narrow = qScopeGuard([line] {
            if (!tst::TestDb::postgres()) return;
            db::execute(QString(line).arg("350.50"));
            db::execute("ALTER TABLE tbRadioCharges ALTER COLUMN Amount TYPE NUMERIC(12,2)");
        });
        db::execute(QString(line).arg("10000000000"));
        host_.onModal([&](QDialog* d) {
            [&] {
                lookUp(d, "OR777");
                QCOMPARE(grid(d)->TextMatrix(1, 9), QString("10000000000.00"));
                mark(d, 1);
                d->findChild<QPushButton*>("cmdSave")->click();
                QVERIFY(billing::frmCreditMemo::isLoaded());
                d->findChild<QPushButton*>("cmdClose")->click();
            }();
            return int(QDialog::Rejected);
        });
        frmCreditMemo::Show();
        QCOMPARE(texts(), QStringList{"Nothing was saved: the number for UnitPrice is too large: 10000000000 where "
                                      "tbCashCreditAdvise.UnitPrice holds at most 9999999999.9999."});
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCreditAdvise"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadCreditMemo"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCommunicationFile WHERE RecordStatus = 'M'"), 0);
        QCOMPARE(counter(), before);
    }

    // A credited line marked again refuses the whole issue, also when it is
    // not the grid's current line; nothing is written and no number drawn.
    void aSecondRefundOfTheSameLineIsRefused() {
        paidAndCancelled();
        const QString slip = "OR777";
        QVERIFY(
            billing::IssueCreditMemo(slip, "DELA CRUZ, JUAN P", {{slip, "X1", "CHEST PA", "XR", "350.50", "1"}}, "U1")
                .status == billing::CreditMemoResult::Issued);
        host_.onModal([&](QDialog* d) {
            [&] {
                lookUp(d, slip);
                QVERIFY(d->findChild<QPushButton*>("cmdReprint")->isVisible());
                mark(d, 1); // the chest X-ray, credited
                mark(d, 2); // the skull X-ray, current
                d->findChild<QPushButton*>("cmdSave")->click();
                QVERIFY(!d->findChild<QPushButton*>("cmdSave")->isEnabled());
                d->findChild<QPushButton*>("cmdClose")->click();
            }();
            return int(QDialog::Rejected);
        });
        frmCreditMemo::Show();
        QCOMPARE(texts(), QStringList{"Credit Memo for Item X1 already issued!"});
        QCOMPARE(host_.shown.first().title, QString("Duplicate ORNum"));
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCreditAdvise"), 1);
        QCOMPARE(counter(), QString("1"));
    }

    // A refund form reprinted by another cashier is the form its issuer
    // printed: his lines (kept under his code) and his name.
    void aReprintCarriesTheIssuersLines() {
        paidAndCancelled();
        tst::TestDb::exec("UPDATE tbAssessmentNum SET CMAdvisenum = 1;\n");
        tst::TestDb::exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) "
                          "VALUES ('U9', 'NUEVE', 'ROSA', 'M');\n");
        QVERIFY(billing::IssueCreditMemo("OR777", "DELA CRUZ, JUAN P",
                                         {{"OR777", "X1", "CHEST PA", "XR", "350.50", "1"}}, "U9")
                    .status == billing::CreditMemoResult::Issued);
        QVERIFY(session().currentEmployeeCode() != "U9");
        host_.onModal([&](QDialog* d) {
            [&] {
                lookUp(d, "OR777");
                QVERIFY(d->findChild<QPushButton*>("cmdReprint")->isVisible());
                capturePdf();
                d->findChild<QPushButton*>("cmdReprint")->click();
                d->findChild<QPushButton*>("cmdClose")->click();
            }();
            return int(QDialog::Rejected);
        });
        frmCreditMemo::Show();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(texts().join(" / ")));
        const QString text = savetest::pdfText(pdf_);
        for (const QString& shown : {QString("XR1"), QString("OR777"), QString("CHEST PA"), QString("350.50"),
                                     QString("ROSA M NUEVE"), QString("Issued by (U9)")})
            QVERIFY2(text.contains(shown), qPrintable(QString("%1 not in:\n%2").arg(shown, text)));
    }

    // A receipt with no line after one with a patient shows no patient and
    // says it found nothing; "Issue Credit Memo" is enabled only while a
    // found receipt's lines are shown, and nothing marked issues nothing.
    void aLookUpStartsAfresh() {
        paidAndCancelled();
        host_.onModal([&](QDialog* d) {
            [&] {
                auto* issue = d->findChild<QPushButton*>("cmdSave");
                lookUp(d, "OR777");
                QCOMPARE(d->findChild<QLineEdit*>("txtSname")->text(), QString("DELA CRUZ"));
                QVERIFY(issue->isEnabled());
                issue->click();
                lookUp(d, "OR999");
                for (const char* box : {"txtSname", "txtFname", "txtMname", "txtHospNo", "txtAdmNo"})
                    QVERIFY2(d->findChild<QLineEdit*>(box)->text().isEmpty(), box);
                QCOMPARE(grid(d)->Rows(), 1);
                QVERIFY(!issue->isEnabled());
                lookUp(d, "OR777");
                QVERIFY(issue->isEnabled());
                lookUp(d, "or777");
                QVERIFY(!issue->isEnabled());
                d->findChild<QPushButton*>("cmdClose")->click();
            }();
            return int(QDialog::Rejected);
        });
        frmCreditMemo::Show();
        // A number that finds nothing says so, a receipt without lines and a
        // text that is no receipt number alike.
        QCOMPARE(texts(), (QStringList{"Please mark the examination(s) to credit.", "OR Num. OR999 not found on file.",
                                       "OR Num. or777 not found on file."}));
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCreditAdvise"), 0);
        QVERIFY(counter().isEmpty());
    }

    // A ten-line issue (two sections) talks to the server in a bounded number
    // of messages once its statements are prepared: the server clock once,
    // with the advice number, the earlier advice checked once, the advice
    // rows and the memo rows one statement each, the receipt's lines marked
    // by one statement; every row and mark as line by line.
    void aTenLineIssueSendsFewMessages() {
        db::Connection::setServerNowForTests({}); // the server's own clock, read by statement
        tst::TestDb::exec("INSERT INTO tbAssessmentNum (AssessmentNum) SELECT 1 WHERE NOT EXISTS "
                          "(SELECT 1 FROM tbAssessmentNum);\n"
                          "UPDATE tbAssessmentNum SET CMAdvisenum = 7;\n");
        const auto linesOf = [](const QString& receipt) {
            QVector<billing::CreditLine> lines;
            for (int i = 0; i < 10; ++i) {
                const QString section = i % 3 == 2 ? "CT" : "XR";
                lines << billing::CreditLine{receipt, QString("I%1").arg(i), "EXAM", section, "100.25", "1"};
                cancelledCharge(receipt, section, QString("I%1").arg(i));
                db::execute("INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, Amount, RecordStatus) "
                            "VALUES (?, ?, ?, 100.25, 'R')",
                            {receipt, section, QString("I%1").arg(i)});
            }
            // A line of the receipt not credited, and one of another section.
            db::execute("INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, Amount, RecordStatus) "
                        "VALUES (?, 'XR', 'I99', 5, 'R'), (?, 'US', 'I1', 5, 'R')",
                        {receipt, receipt});
            return lines;
        };
        db::Connection& c = db::connection();
        int messages = 0, clock = 0, checks = 0;
        for (const char* receipt : {"OR1", "OR2"}) {
            const auto lines = linesOf(receipt);
            c.clearSent();
            c.setRecording(true);
            const auto r = billing::IssueCreditMemo(receipt, "P", lines, "U1");
            c.setRecording(false);
            QCOMPARE(int(r.status), int(billing::CreditMemoResult::Issued));
            messages = clock = checks = 0;
            for (const db::Sent& s : c.sent()) {
                messages += s.messages;
                if (s.text == c.dialect().nowQuery() || s.text.contains(c.dialect().nowExpression())) ++clock;
                if (s.kind == db::Sent::Query && s.text.contains("FROM tbCashCreditAdvise")) ++checks;
            }
        }
        QVERIFY2(messages <= (tst::TestDb::postgres() ? kTenLineIssuePostgres : kTenLineIssueBound),
                 qPrintable(QString::number(messages)));
        QCOMPARE(clock, 1);
        QCOMPARE(checks, 1);
        // Every statement, the check of earlier advice too, inside the transaction.
        QVERIFY(!c.sent().isEmpty() && c.sent().first().text == c.dialect().beginTransaction());
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCreditAdvise WHERE ORNumber = 'OR2'"), 10);
        QCOMPARE(count("SELECT COUNT(DISTINCT AdviseDate) FROM tbCashCreditAdvise WHERE ORNumber = 'OR2'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCreditAdvise WHERE ORNumber = 'OR2' AND AdviseNo = 'CT8'"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadCreditMemo WHERE OrNum = 'OR2'"), 10);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadCreditMemo"), 10); // the user's earlier memo was cleared
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCommunicationFile WHERE RecordStatus = 'M'"), 20);
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCommunicationFile WHERE RecordStatus = 'R'"), 4);
    }

    // An item given twice in one issue refuses the whole issue.
    void anItemTwiceInOneIssueIsRefused() {
        tst::TestDb::exec("INSERT INTO tbAssessmentNum (AssessmentNum) SELECT 1 WHERE NOT EXISTS "
                          "(SELECT 1 FROM tbAssessmentNum);\n");
        cancelledCharge("OR5", "XR", "X1");
        const auto r = billing::IssueCreditMemo(
            "OR5", "P",
            {{"OR5", "X1", "CHEST PA", "XR", "350.50", "1"}, {"OR5", "X1", "CHEST PA", "XR", "350.50", "1"}}, "U1");
        QCOMPARE(int(r.status), int(billing::CreditMemoResult::Failed));
        QVERIFY2(r.message.contains("Credit Memo for Item X1 already issued!"), qPrintable(r.message));
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCreditAdvise"), 0);
    }

    // A line credited earlier answers before any other refusal of the issue
    // (here an item given twice on earlier lines), naming the first such
    // line; nothing is written and the number is given back.
    void aCreditedLineAnswersBeforeOtherRefusals() {
        tst::TestDb::exec("INSERT INTO tbAssessmentNum (AssessmentNum) SELECT 1 WHERE NOT EXISTS "
                          "(SELECT 1 FROM tbAssessmentNum);\n"
                          "UPDATE tbAssessmentNum SET CMAdvisenum = 3;\n");
        for (const char* item : {"X1", "X2", "X3"}) cancelledCharge("OR5", "XR", item);
        const billing::CreditLine x1{"OR5", "X1", "CHEST PA", "XR", "350.50", "1"},
            x2{"OR5", "X2", "SKULL APL", "XR", "380.00", "1"}, x3{"OR5", "X3", "HAND", "XR", "200.00", "1"};
        QCOMPARE(int(billing::IssueCreditMemo("OR5", "P", {x3}, "U1").status), int(billing::CreditMemoResult::Issued));
        const auto r = billing::IssueCreditMemo("OR5", "P", {x1, x1, x2, x3}, "U2");
        QCOMPARE(int(r.status), int(billing::CreditMemoResult::Duplicate));
        QCOMPARE(r.ItemID, QString("X3"));
        QVERIFY(r.AdviseNo.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCreditAdvise"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadCreditMemo"), 1);
        QCOMPARE(counter(), QString("4"));
    }

    // The advice carries the counter's value before the advance: the counter
    // holds the next number to give, as the billing's assessment clients
    // read the shared table; a null counter reads as 0 and is advanced.
    void theAdviceIsTheCounterBeforeItsAdvance_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("after");
        QTest::newRow("41") << "41"
                            << "XR41"
                            << "42";
        QTest::newRow("1") << "1"
                           << "XR1"
                           << "2";
        QTest::newRow("null") << "NULL"
                              << "XR0"
                              << "1";
    }
    void theAdviceIsTheCounterBeforeItsAdvance() {
        QFETCH(QString, stored);
        QFETCH(QString, advice);
        QFETCH(QString, after);
        tst::TestDb::exec("INSERT INTO tbAssessmentNum (AssessmentNum) SELECT 1 WHERE NOT EXISTS "
                          "(SELECT 1 FROM tbAssessmentNum);\n"
                          "UPDATE tbAssessmentNum SET CMAdvisenum = " +
                          stored + ";\n");
        cancelledCharge("OR5", "XR", "X1");
        const auto r = billing::IssueCreditMemo("OR5", "P", {{"OR5", "X1", "CHEST PA", "XR", "350.50", "1"}}, "U1");
        QCOMPARE(int(r.status), int(billing::CreditMemoResult::Issued));
        QCOMPARE(r.AdviseNo, advice);
        QCOMPARE(db::open("SELECT AdviseNo FROM tbCashCreditAdvise WHERE ORNumber = 'OR5'").text(0), advice);
        QCOMPARE(counter(), after);
    }

    // An issue called without the window's list: a line of the receipt
    // whose charge was never cancelled (or is another section's) refuses the
    // whole issue with the window's words; nothing is written and no advice
    // number drawn.
    void aChargeNeverCancelledIsRefused_data() {
        QTest::addColumn<QStringList>("items"); // section:item of the lines issued
        QTest::newRow("paid, never cancelled") << QStringList{"XR:X9"};
        QTest::newRow("beside a cancelled line") << QStringList{"XR:X1", "XR:X9"};
        QTest::newRow("cancelled, another section's") << QStringList{"CT:X1"};
    }
    void aChargeNeverCancelledIsRefused() {
        QFETCH(QStringList, items);
        paidAndCancelled();
        // The receipt's third exam, paid and charged, never cancelled.
        db::execute("INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, RevenueID, LineRevenueID, ItemID, "
                    "Quantity, Amount) VALUES ('OR777', 'O', 'C', 'XR', 'XR', 'X9', 1, 200)");
        tst::TestDb::exec("UPDATE tbAssessmentNum SET CMAdvisenum = 5;\n");
        QVector<billing::CreditLine> lines;
        for (const QString& i : items)
            lines << billing::CreditLine{"OR777", i.section(':', 1), "EXAM", i.section(':', 0), "350.50", "1"};
        const auto r = billing::IssueCreditMemo("OR777", "DELA CRUZ, JUAN P", lines, "U1");
        QCOMPARE(int(r.status), int(billing::CreditMemoResult::Failed));
        QCOMPARE(r.message, QString("Please mark the examination(s) to credit."));
        QVERIFY(r.AdviseNo.isEmpty());
        for (const char* t : {"tbCashCreditAdvise", "tbRadCreditMemo"})
            QCOMPARE(count(QString("SELECT COUNT(*) FROM ") + t), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbCashCommunicationFile WHERE RecordStatus = 'M'"), 0);
        QCOMPARE(counter(), QString("5"));
    }

    // Two workstations issuing on the same database draw distinct advice
    // numbers from the one counter.
    void twoWorkstationsGetDistinctAdviceNumbers() {
        db::Connection& first = tst::TestDb::freshFile();
        tst::TestDb::exec("INSERT INTO tbAssessmentNum (AssessmentNum) SELECT 1 WHERE NOT EXISTS "
                          "(SELECT 1 FROM tbAssessmentNum);\n"
                          "UPDATE tbAssessmentNum SET CMAdvisenum = 41;\n");
        for (const char* receipt : {"OR1", "OR2", "OR3"})
            db::execute("INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, RevenueID, "
                        "LineRevenueID, ItemID, "
                        "Quantity, Amount, CancelStatus) VALUES (?, 'O', 'C', 'XR', 'XR', 'X1', 1, "
                        "350.50, 'C')",
                        {QString(receipt)});
        db::Connection second(tst::TestDb::settings());
        second.open();
        QStringList numbers;
        const auto issue = [&](db::Connection& c, const QString& receipt) {
            db::setConnection(&c);
            const auto r =
                billing::IssueCreditMemo(receipt, "P", {{receipt, "X1", "CHEST PA", "XR", "350.50", "1"}}, "U1");
            numbers << r.AdviseNo;
        };
        issue(first, "OR1");
        issue(second, "OR2");
        issue(first, "OR3");
        db::setConnection(&first);
        QCOMPARE(numbers, QStringList({"XR41", "XR42", "XR43"}));
        QCOMPARE(counter(), QString("44"));
    }

private:
    // The ten-line issue's messages once its statements are prepared (7 on
    // PostgreSQL, 8 on SQLite): the transaction (2), the advice number with
    // the server's time, the user's earlier memo cleared, the earlier advice
    // checked, the advice and memo rows (PostgreSQL: one statement; SQLite:
    // one INSERT each) and the receipt's lines marked. The same rows in bulk
    // take four; the bound is twice that. PostgreSQL, which writes the advice
    // and memo rows in one statement, is held to its seven.
    static constexpr int kTenLineIssueBound = 8;
    static constexpr int kTenLineIssuePostgres = 7;
};

RIS_TEST(TstCreditMemo)
#include "tst_creditmemo.moc"
