// A department's first day on a new database: the database made empty by
// the first start, its first administrator created, then through the windows
// alone a section, its set-up row and an exam with its rates; a patient
// written by the hospital's registration client; an out-patient request for
// that patient charged and its slip printed.
#include "charging/savefixture.h"
#include "setuptest.h"
#include "support/testrunner.h"
#include "support/controls.h"

#include <charging/OutPatientOpener.h>
#include <charging/frmOutPatient.h>
#include <common/ModFunc.h>
#include <platform/print/Printer.h>
#include <server/database.h>
#include <setup/frmExamBuild.h>
#include <setup/frmRevenueSetting.h>
#include <suite/clsCurrentUser.h>
#include <suite/clsDrug.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace print = platform::print;

class TstFirstSection : public QObject {
    Q_OBJECT

    std::shared_ptr<db::Connection> conn_;
    // Created in init and deleted in cleanup, so messages shown during one test never reach the
    // next test's checks of host->shown or host->lastText().
    ui::ScriptedUiHost* host = nullptr;

    // A database nobody has used: a new file, or a new schema on the server.
    void newDatabase() {
        // On PostgreSQL the test keeps the server settings but uses a schema named after the
        // configured one with "_first" added, dropped and made again so nothing from an earlier
        // run remains; otherwise it starts from default settings pointing at a file in the temp
        // folder, deleted first so the database really is empty.
        db::ConnectionSettings s = tst::TestDb::settings();
        if (tst::TestDb::postgres()) {
            s.schema += QStringLiteral("_first");
            tst::TestDb::connection().execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s.schema));
            tst::TestDb::connection().execute(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
        } else {
            s = db::ConnectionSettings{};
            s.database = tst::TestDb::tempDir() + QStringLiteral("/firstsection.db");
            QFile::remove(s.database);
        }
        // conn_ owns the new connection; setConnection makes it the one the windows' db::open and
        // db::execute calls use for the rest of the test.
        conn_ = std::make_shared<db::Connection>(s);
        conn_->open();
        db::setConnection(conn_.get());
    }
    // The user is built on the new connection. QVERIFY2 records a refused login with its reason
    // but returns only from this helper, so the caller keeps running.
    void login(const QString& code, const QString& password) {
        auto user = std::make_shared<suite::clsCurrentUser>(conn_);
        QString why;
        QVERIFY2(user->login(code, password, &why), qPrintable(why));
        session().CurrentUser = user;
        // Both the acting and the logged-in employee code become the user's own code.
        session().UserEmployeeCode = session().LoginEmployeeCode = user->employeecode();
    }
    template <class T> static T* ctl(QWidget& w, const char* name) { return tst::ctl<T>(w, name); }

private slots:
    void init() {
        tst::TestDb::fresh();
        host = new ui::ScriptedUiHost;
    }
    // Forms go before the host they report to. The shared test connection is made current again
    // before conn_ is released, so the global never points at a destroyed connection. Then the
    // "_first" schema is dropped and the printer list reset for the next test.
    void cleanup() {
        ui::unloadAllForms();
        delete host;
        host = nullptr;
        db::setConnection(&tst::TestDb::connection());
        conn_.reset();
        if (tst::TestDb::postgres())
            tst::TestDb::connection().execute(
                QStringLiteral("DROP SCHEMA IF EXISTS %1_first CASCADE").arg(tst::TestDb::settings().schema));
        print::resetInstalledPrinters();
    }

    void aNewDepartmentChargesItsFirstRequest() {
        newDatabase();
        // The server clock is pinned to 09:30 on the same day as the visit's AdmDate, so anything
        // timestamped during charging is predictable.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        // Builds the schema on the empty database; the administrator, the inserts below and the
        // login all need its tables.
        QVERIFY(server::prepareDatabase(*conn_));
        server::createAdministrator(*conn_, "CHIEF", {"VILLANUEVA", "ROSA", "M"}, "chief");
        // What the hospital's other clients keep: its revenue codes, doctors
        // and the registered patient.
        for (const char* sql : {"INSERT INTO tbCoRevenueCode (RevenueID, Description, ItemName, "
                                "RecordStatus, risactive) "
                                "VALUES ('XRY', 'RADIOLOGY X-RAY', 'RADIOLOGY X-RAY', 'A', '1')",
                                "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, "
                                "MiddleName) VALUES ('D7', 'SANTOS', 'ANA', 'M')",
                                "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, "
                                "Sex) VALUES ('H100', 'DELA CRUZ', 'JUAN', 'P', 'M')",
                                "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, RateType) "
                                "VALUES ('V200', 'H100', '2026-12-12 08:00:00', 'A')"})
            conn_->execute(QLatin1String(sql));
        login("CHIEF", "chief");
        common::LoadRevenueSections(true);
        // With no section set up, entry 1 of the loaded sections has an empty RevenueID; after the
        // save and a fresh login the same entry must hold XRY.
        QCOMPARE(session().RevenueSections[1].RevenueID, QString());

        // The section.
        auto& sections = setup::frmRevenueSetting::instance();
        sections.show();
        ctl<QPushButton>(sections, "cmdAdd")->click();
        ctl<QLineEdit>(sections, "txtDescription")->setText("X-RAY");
        // Return lists the revenue codes matching the description; XRY is the only code inserted,
        // so the grid holds a header row and one match.
        QTest::keyClick(ctl<QLineEdit>(sections, "txtDescription"), Qt::Key_Return);
        auto* codes = ctl<grid::FlexGrid>(sections, "grdAddRevenue");
        QCOMPARE(codes->Rows(), 2);
        codes->setRow(1);
        // Double-clicking the match copies that revenue code into the form.
        emit codes->DblClick();
        ctl<QLineEdit>(sections, "txtForm")->setText("XRAY");
        ctl<QLineEdit>(sections, "txtSysDeptID")->setText("IMG");
        ctl<QLineEdit>(sections, "txtSectionName")->setText("X-RAY");
        ctl<QLineEdit>(sections, "txtSuffix")->setText("X");
        ctl<QCheckBox>(sections, "chkDepartmenCode")->setChecked(true);
        ctl<QPushButton>(sections, "cmdSave")->click();
        // No message shown means the save was accepted.
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        sections.unloadForm();

        // The next login offers it; the set-up window gives it its row and
        // lets this workstation edit prices.
        login("CHIEF", "chief");
        // Sections are read at login, so the new one only appears after logging in again.
        common::LoadRevenueSections(true);
        QCOMPARE(session().RevenueSections[1].RevenueID, QString("XRY"));
        QVERIFY(common::SelectDepartment("XRY"));
        auto& setupWindow = st::window();
        st::chooseDepartment(setupWindow, "XRY");
        // click() toggles, so both boxes must start unticked for a department that has never been
        // set up.
        ctl<QCheckBox>(setupWindow, "chkEditProcPrice")->click();
        ctl<QCheckBox>(setupWindow, "chkAutoPrintForms")->click(); // slips go straight to the printer
        st::save(*host, setupWindow);
        // The saved set-up row is found under the section's own code.
        QCOMPARE(st::stored("Department", "XRY"), QString("XRY"));
        setupWindow.unloadForm();

        // The exam with its rates.
        auto& exams = setup::frmExamBuild::instance();
        exams.show();
        ctl<QPushButton>(exams, "cmdNew")->click();
        ctl<QLineEdit>(exams, "txtExam")->setText("CHEST PA");
        ctl<QLineEdit>(exams, "txtSectionID")->setText("XRY");
        // The typed section ID is only looked up and attached to the exam when cmdSection is
        // pressed.
        ctl<QPushButton>(exams, "cmdSection")->click();
        // The visit row has RateType 'A', so the slip is expected to show 450.75, not the H rate
        // of 500.
        ctl<QLineEdit>(exams, "txtRateA")->setText("450.75");
        ctl<QLineEdit>(exams, "txtRateH")->setText("500");
        // The queued OK answers the box that confirms the save; its text is then checked.
        host->answer(ui::vbOK);
        ctl<QPushButton>(exams, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("The entry has been saved."));
        exams.unloadForm();
        // Clearing the host means the later checks of shown only see messages from charging.
        host->clear();

        // The out-patient request, charged and its slip printed.
        QVERIFY(savetest::installTemplates());
        print::setPdfFolder(tst::TestDb::tempDir() + "/firstpdf");
        print::resetInstalledPrinters();
        // With the PDF printer selected, each printed slip becomes a file in firstpdf that is read
        // back below.
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        // The one registered out-patient is taken without a pick list.
        bool saved = false;
        QString lineDepartment;
        // Runs whenever a modal dialog opens. Any dialog other than the charge window is rejected
        // at once, and the value returned becomes that dialog's result.
        host->onModal([&](QDialog* d) {
            auto* w = qobject_cast<charging::frmOutPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            tst::ctl<QLineEdit>(*w, "txtDoctorID")->setText("D7");
            tst::ctl<QLineEdit>(*w, "txtDoctor")->setText("SANTOS, ANA M");
            auto& cg = w->chargeGrid();
            cg.setCell(1, 1);
            cg.enterCell();
            // Read right after entering cell (1,1), before anything is typed, so it holds the
            // department the line starts with.
            lineDepartment = tst::ctl<grid::FlexGrid>(*w, "grdTable")->TextMatrix(1, 1);
            // Each Return accepts the typed value and moves on: first the department XRY, then the
            // item code XRY0001.
            for (const QString& text : {QString("XRY"), QString("XRY0001")}) {
                cg.entry()->selectAll();
                cg.entry()->del();
                QTest::keyClicks(cg.entry(), text);
                QTest::keyClick(cg.entry(), Qt::Key_Return);
            }
            // If the cursor stops on column 4, one more Return steps past it before the quantity 1
            // is typed.
            if (tst::ctl<grid::FlexGrid>(*w, "grdTable")->Col() == 4) QTest::keyClick(cg.entry(), Qt::Key_Return);
            cg.entry()->selectAll();
            QTest::keyClicks(cg.entry(), "1");
            QTest::keyClick(cg.entry(), Qt::Key_Return);
            tst::ctl<QPushButton>(*w, "cmdPrint")->click();
            // Set only after Print is clicked, so a handler that never reached the charge window
            // leaves it false and the assertion prints the messages shown instead.
            saved = true;
            return d->result();
        });
        charging::ChargeOutPatient();
        QVERIFY2(saved, qPrintable(st::shownTexts(*host)));
        QCOMPARE(lineDepartment, QString("XRY")); // a line starts in the section's own code
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        // The charged line is stored as a request row for the patient's hospital number.
        const db::Recordset charge = db::open("SELECT ItemID FROM tbVizivedurRequests WHERE HospNum = 'H100'");
        QCOMPARE(charge.text("ItemID"), QString("XRY0001"));
        QString slipText;
        // Every PDF in the folder is read; the one containing "CHARGE SLIP" is kept, and if
        // several match, the last one listed wins.
        for (const QString& f : QDir(tst::TestDb::tempDir() + "/firstpdf").entryList({"*.pdf"})) {
            const QString t = savetest::pdfText(tst::TestDb::tempDir() + "/firstpdf/" + f);
            if (t.contains("CHARGE SLIP")) slipText = t;
        }
        QVERIFY2(slipText.contains("CHEST PA"),
                 qPrintable(QDir(tst::TestDb::tempDir() + "/firstpdf").entryList().join(',') + slipText));
        QVERIFY2(slipText.contains("450.75"), qPrintable(slipText));
        // The patient name comes from tbMaster as last name, first name and middle initial: DELA
        // CRUZ, JUAN P.
        QVERIFY(slipText.contains("DELA CRUZ, JUAN P"));
    }
};

RIS_TEST(TstFirstSection)
#include "tst_firstsection.moc"
