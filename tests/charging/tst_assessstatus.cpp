// The assessment status list: today's or all assessments of the department
// by name or hospital number, revocation of an assessment waiting at the
// cashier (shown red), and the refusals: paid in part, or revoked already.
#include "outpatientfixture.h"
#include "savefixture.h"
#include "support/testrunner.h"

#include <charging/AssessDocuments.h>
#include <charging/AssessQueries.h>
#include <charging/ChargeSave.h>
#include <charging/frmAssessStatus.h>
#include <common/modReport.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charging::frmAssessStatus;

namespace {

// One assessment of two lines for the patient, saved on the fixed server day.
QString saveFor(const QString& last, const QString& hospNum) {
    // Both lines share department XR, the exam text, quantity 1 and amount 100, and differ only by
    // code, X1 then X2. Each call therefore stores two rows under one reference number, and one
    // assessment fills two grid rows.
    charging::ChargeRequest e;
    e.Header.LastName = last;
    e.Header.FirstName = "ANA";
    e.Header.HospNum = hospNum;
    e.Header.DoctorID = "0"; // no requesting doctor
    charging::RequestItem l;
    l.Department = "XR";
    l.Code = "X1";
    l.Exam = "CHEST PA";
    l.Quantity = "1";
    l.Amount = "100";
    e.Lines << l;
    // QList keeps its own copy of the appended line, so changing Code afterwards leaves the first
    // line as X1 and only the second becomes X2.
    l.Code = "X2";
    e.Lines << l;
    // The returned number is the reference number the status grid shows in column 5, the one rowOf
    // looks for.
    return charging::SaveAssessment(e).Number;
}

} // namespace

// Drives frmAssessStatus through a scripted UI host that records each message box and hands back
// queued answers, so no dialog waits for a person.
class TstAssessStatus : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmAssessStatus* w = nullptr;

    // Looked up by object name on each call rather than kept, since each test gets a new instance
    // of the window.
    grid::FlexGrid* grid() { return w->findChild<grid::FlexGrid*>("grdTable"); }
    QLineEdit* search() { return w->findChild<QLineEdit*>("txtLastname"); }
    // Return in the search box starts the search with whatever search option and previous-days
    // setting the window holds at that moment.
    void list(const QString& text) {
        search()->setText(text);
        QTest::keyClick(search(), Qt::Key_Return);
    }
    // Row 0 is the header, so the scan starts at 1. An assessment shows one row per line, so the
    // first of its rows is returned, and -1 when the number is not listed.
    int rowOf(const QString& refNum) {
        for (int r = 1; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, 5) == refNum) return r;
        return -1;
    }

private slots:
    // The host is installed before instance() builds the window, so any message from its opening
    // reaches host_; the templates are needed by the reprint's reports.
    void init() {
        optest::freshDepartment();
        QVERIFY(savetest::installTemplates());
        ui::setHost(&host_);
        host_.clear();
        w = &frmAssessStatus::instance();
        w->show();
    }
    // Flushing the deferred deletes makes the window really go, so the next init's instance()
    // builds a new one. The host is removed only after the forms are unloaded, so messages raised
    // while closing still reach it.
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    void listsTodaysOrAllByNameOrHospitalNumber() {
        const QString santos = saveFor("SANTOS", "H1");
        saveFor("O'BRIEN", "H2");
        // Moves both of SANTOS's lines to a day earlier than the one they were saved on, so a
        // listing limited to today holds only O'BRIEN's assessment.
        db::execute("UPDATE tbCashAssessment SET TransDate = ? WHERE RefNum = ?",
                    {QDateTime(QDate(2026, 12, 1), QTime(8, 0)), santos});
        list("");
        // Two rows: O'BRIEN's two lines. SANTOS's older lines are left out.
        QCOMPARE(grid()->Rows() - 1, 2); // today's only
        QCOMPARE(grid()->TextMatrix(1, 2), QString("O`BRIEN, ANA "));
        // Column 7 holds the day for an assessment still waiting; a revoked one shows REVOKED
        // there instead.
        QCOMPARE(grid()->TextMatrix(1, 7), QString("12/12/2026"));
        w->findChild<QCheckBox*>("chkShowPrevious")->setChecked(true);
        // With previous days shown, the three letters find SANTOS's older assessment by the start
        // of the name.
        list("SAN");
        QCOMPARE(grid()->Rows() - 1, 2);
        QCOMPARE(grid()->TextMatrix(1, 5), santos);
        QTest::mouseClick(w->findChild<QRadioButton*>("optHospNum"), Qt::LeftButton);
        list("H2");
        QCOMPARE(grid()->Rows() - 1, 2);
        QCOMPARE(grid()->TextMatrix(1, 2), QString("O`BRIEN, ANA "));
        // Here previous days are shown and the hospital number option is chosen, and an empty
        // search text brings a message instead of a listing.
        list("");
        QCOMPARE(host_.lastText(), QString("Please enter a search text."));
    }

    // Names are found as typed, whatever their case and apostrophes (saved
    // as backticks, or stored as apostrophes by another program).
    void searchIgnoresCaseAndApostrophes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("apostrophe") << "O'BRIEN" << QStringList{"O`BRIEN, ANA "};
        QTest::newRow("apostrophe, lower case") << "o'b" << QStringList{"O`BRIEN, ANA "};
        QTest::newRow("without the apostrophe") << "OBRIEN" << QStringList{"O`BRIEN, ANA "};
        QTest::newRow("lower case") << "reyes" << QStringList{"REYES, ANA "};
        QTest::newRow("stored apostrophe, typed backtick") << "d`ang" << QStringList{"D'Angelo, Ana"};
        // Read as a SQL wildcard, "R_Y" would match the first three letters of REYES. The empty
        // result shows the underscore is matched as an ordinary character.
        QTest::newRow("underscore is a letter") << "R_Y" << QStringList{};
    }
    void searchIgnoresCaseAndApostrophes() {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        saveFor("O'BRIEN", "H1");
        saveFor("REYES", "H2");
        const QString dangelo = saveFor("DANGELO", "H3");
        // The doubled apostrophe inside the SQL literal stores a single apostrophe, so this name
        // skips the save that turns apostrophes into backticks.
        db::execute("UPDATE tbCashAssessment SET PatientName = 'D''Angelo, Ana' WHERE RefNum = ?", {dangelo});
        w->findChild<QCheckBox*>("chkShowPrevious")->setChecked(true);
        list(typed);
        QStringList shown;
        // Each assessment fills two rows with the same name in column 2, so duplicates are dropped
        // before comparing with one name per patient.
        for (int r = 1; r < grid()->Rows(); ++r) shown << grid()->TextMatrix(r, 2);
        shown.removeDuplicates();
        QCOMPARE(shown, names);
    }

    void revokedOnceShownRedAndNeverAgain() {
        const QString number = saveFor("SANTOS", "H1");
        list("SANTOS");
        // Revoke acts on the selected row, and choosing the assessment's first row picks it.
        grid()->setRow(rowOf(number));
        // The confirmation question is answered Yes before the click raises it.
        host_.answer(ui::vbYes);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdRevoke"), Qt::LeftButton);
        QCOMPARE(host_.lastText(), QString("Assessment has been revoked."));
        // Both lines of the one assessment become R: revocation covers its whole reference number.
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbCashAssessment WHERE RecordStatus = 'R'").valueAt(0, 0).toInt(), 2);
        // Looked up again, since the grid is refilled after the revocation.
        const int row = rowOf(number);
        QCOMPARE(grid()->TextMatrix(row, 7), QString("REVOKED"));
        QCOMPARE(grid()->CellForeColor(row, 2), QColor(255, 0, 0));
        grid()->setRow(row);
        // A second attempt on the now revoked assessment is refused, as the "revoked already" case
        // of whatCanBeRevoked is.
        QTest::mouseClick(w->findChild<QPushButton*>("cmdRevoke"), Qt::LeftButton);
        QCOMPARE(host_.lastText(), QString("You cannot revoke this Assessment."));
    }

    // The reprint shows the row's slip, then the cash request form where the
    // department prints cash patients' forms; a site with its own forms gets
    // the server's reprint, an audit row, the log entry and its charge slip.
    void reprintShowsTheRowsSlip_data() {
        QTest::addColumn<bool>("cashForm");
        QTest::addColumn<bool>("clientForm");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("slip only") << false << false << QStringList{"Assessment Slip"};
        QTest::newRow("slip and cash request form")
            << true << false << QStringList{"Assessment Slip", "Vizivedur Request Form"};
        // A site with its own forms sees only the server's charge slip, neither the assessment
        // slip nor the cash request form.
        QTest::newRow("site's own forms") << true << true << QStringList{"CHARGESLIP"};
    }
    void reprintShowsTheRowsSlip() {
        QFETCH(bool, cashForm);
        QFETCH(bool, clientForm);
        QFETCH(QStringList, captions);
        // Login row 7 is the row the session points at, and the reprint appends its activity to
        // that row's Remarks.
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, 'U1', '')");
        session().LogSequence = "7";
        session().LogSequenceEmployee = "U1";
        session().DeptSetup.CashRequestForm = cashForm;
        session().DeptSetup.ClientForm = clientForm;
        const QString number = saveFor("SANTOS", "H1");
        list("SANTOS");
        grid()->setRow(rowOf(number));
        // Up to three windows may open. Each handler records the window's title and closes it with
        // 0.
        QStringList shown, items;
        for (int i = 0; i < 3; ++i)
            host_.onModal([&](QDialog* d) {
                shown << d->windowTitle();
                // What the site's slip lists: the assessment's own lines.
                if (d->windowTitle() == "CHARGESLIP") {
                    // The report's rows are computed while the slip is open, and their ItemID
                    // column gives the lines the slip lists.
                    const report::Rows rows = common::CrystalReport->compute();
                    for (const QVariantList& r : rows.rows) items << r.value(rows.indexOf("ItemID")).toString();
                }
                return 0;
            });
        QTest::mouseClick(w->findChild<QPushButton*>("cmdReprint"), Qt::LeftButton);
        // The department settings are put back before any comparison, since a failing QCOMPARE
        // returns at once and cleanup does not reset them.
        session().DeptSetup.CashRequestForm = false;
        session().DeptSetup.ClientForm = false;
        QCOMPARE(items, clientForm ? (QStringList{"X1", "X2"}) : QStringList());
        session().LogSequence.clear();
        session().LogSequenceEmployee.clear();
        // No message may have been shown; on failure the last one is printed.
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        QCOMPARE(shown, captions);
        const db::Recordset audit =
            db::open("SELECT Remarks FROM tbBuildUserUpdateLog WHERE Remarks LIKE 'REPRINT ASSESSMENT SLIP%'");
        // Only a site with its own forms writes the audit row, whose remark ends with the
        // reprinted reference number, the one saveFor returned.
        QCOMPARE(audit.isEmpty() ? QString() : audit.text("Remarks"),
                 clientForm ? "REPRINT ASSESSMENT SLIP; REFNUM:" + number : QString());
        // Likewise, only then does the login row receive "Click Reprint; ".
        QCOMPARE(db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE logsequence = 7")
                     .text("Remarks")
                     .contains("Click Reprint; "),
                 clientForm);
    }

    void whatCanBeRevoked_data() {
        QTest::addColumn<QString>("statuses"); // RecordStatus of the two lines
        QTest::addColumn<QString>("receipt"); // OR number of the second line
        QTest::addColumn<bool>("revocable");
        // Each row gives the two statuses as "first,second"; an empty side means an empty status.
        QTest::newRow("waiting") << ","
                                 << "" << true;
        QTest::newRow("paid in part") << ",1"
                                      << "OR9" << false;
        // A receipt number alone, with the status still empty, is enough to refuse.
        QTest::newRow("receipt without status") << ","
                                                << "OR9" << false;
        QTest::newRow("revoked already") << "R,R"
                                         << "" << false;
        // A cancelled line does not stop the revocation of the line still waiting.
        QTest::newRow("one line cancelled, one waiting") << "C,"
                                                         << "" << true;
    }
    void whatCanBeRevoked() {
        QFETCH(QString, statuses);
        QFETCH(QString, receipt);
        QFETCH(bool, revocable);
        const QString number = saveFor("SANTOS", "H1");
        // Splitting "," gives two empty strings and "R,R" gives two R's, one per line.
        const QStringList st = statuses.split(',');
        db::execute("UPDATE tbCashAssessment SET RecordStatus = ? WHERE ItemID = 'X1'", {st[0]});
        db::execute("UPDATE tbCashAssessment SET RecordStatus = ?, ORNumber = ? WHERE ItemID = 'X2'", {st[1], receipt});
        // The query function is asked directly, with no window in between.
        QCOMPARE(charging::assess::CanRevokeAssessment(number), revocable);
        // The server never revokes a paid assessment, whatever the window asked.
        charging::assess::RevokeAssessment("1", number, "XR");
        // RevokeAssessment was called whatever the check said, so the count shows what the call
        // itself did.
        const int revoked =
            db::open("SELECT COUNT(*) FROM tbCashAssessment WHERE RecordStatus = 'R'").valueAt(0, 0).toInt();
        // Lines already revoked before the call: 2 for "revoked already", 0 otherwise. "Waiting"
        // rises from 0 to 2 and passes, while "revoked already" stays at 2, which is not above 2.
        const int before = st.count("R");
        QCOMPARE(revoked > before, revocable);
    }

    // One button per section of the user, the current one chosen; another
    // button makes its section the session's department and retitles the
    // window, and the list keeps its lines until the next search.
    void departmentButtonsSwitchTheSession() {
        saveFor("SANTOS", "H1");
        list("");
        QCOMPARE(grid()->Rows() - 1, 2);
        QStringList captions;
        QRadioButton* ct = nullptr;
        // All eleven buttons optDepartment_1 to _11 must exist; only the user's sections are
        // visible, and hidden ones are skipped.
        for (int i = 1; i <= 11; ++i) {
            auto* o = w->findChild<QRadioButton*>(QString("optDepartment_%1").arg(i));
            QVERIFY(o);
            if (o->isHidden()) continue;
            captions << o->text();
            if (o->text() == "CT") ct = o;
            if (o->text() == "XR") {
                // XR, the session's department, is the chosen button, and its tool tip is the
                // section's description.
                QVERIFY(o->isChecked());
                QCOMPARE(o->toolTip(), QString("X-RAY"));
            }
        }
        // Sorted, so the order the buttons are laid out in plays no part.
        captions.sort();
        QCOMPARE(captions, QStringList({"CT", "XR"}));
        QVERIFY(ct);
        QTest::mouseClick(ct, Qt::LeftButton);
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(w->findChild<QLabel*>("Label6")->text(), QString(" Patient`s Assessment Status CT-SCAN"));
        // The switch leaves the two rows listed under XR in place.
        QCOMPARE(grid()->Rows() - 1, 2);
        list("");
        // A new empty search in CT lists nothing but the header row, since both lines were saved
        // under XR.
        QCOMPARE(grid()->Rows(), 1);
    }

    // Report > Print List shows the department's lines of the day in the
    // viewer; the list names each line's status and leaves out another
    // department's and another day's lines.
    void printListShowsTheDaysAssessments() {
        const QString santos = saveFor("SANTOS", "H1");
        const QString reyes = saveFor("REYES", "H2");
        const QString old = saveFor("OLDER", "H3");
        db::execute("UPDATE tbCashAssessment SET TransDate = ? WHERE RefNum = ?",
                    {QDateTime(QDate(2026, 12, 1), QTime(8, 0)), old});
        // Only REYES's X2 line moves to CT; his X1 line stays in XR.
        db::execute(
            "UPDATE tbCashAssessment SET RevenueID = 'CT', DepartmentID = 'CT' WHERE RefNum = ? AND ItemID = 'X2'",
            {reyes});
        // SANTOS's two lines are revoked before the list is made.
        charging::assess::RevokeAssessment("NULL", santos, "XR");
        QString caption;
        host_.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            return 0;
        });
        // The menu opens the list in the viewer, which the handler closes at once; the contents
        // are read from a PDF made for the same day.
        w->findChild<QAction*>("MnuPrintList")->trigger();
        QCOMPARE(caption, QString("LIST OF ASSESSMENTS"));
        QVERIFY(host_.shown.isEmpty());
        const QString file = tst::TestDb::tempDir() + "/assessments.pdf";
        // The day passed is the one the assessments were saved on, so OLDER's moved lines fall
        // outside it.
        charging::AssessmentListToPdf(QDate(2026, 12, 12), file);
        const QString text = savetest::pdfText(file);
        QVERIFY2(text.contains(santos) && text.contains(reyes), qPrintable(text));
        QVERIFY(!text.contains("OLDER"));
        // Two REVOKED for SANTOS's lines and one PENDING for REYES's XR line give the 2 + 1 = 3
        // lines of the total checked below.
        QCOMPARE(text.count("REVOKED"), 2);
        QCOMPARE(text.count("PENDING"), 1); // REYES's CT line is not listed
        QVERIFY(text.contains("TOTAL (3 line/s)"));
    }
};

RIS_TEST(TstAssessStatus)
#include "tst_assessstatus.moc"
