// A new department's first day, as README's first-day steps tell it, through
// the main window alone: a database made by the first start, its first
// administrator, the hospital's revenue code, doctor and patient as its other
// clients keep them; then the section, its set-up row and an exam; the
// patient's request charged with the e-mail service fee and the patient's
// address; the result window saying why its commands are greyed before the
// administrator is given verify rights and tagged as the radiologist; then
// the result drafted, verified with the section's technologist and printed,
// and e-mailed to the patient through a local SMTP server.
#include "lookup/lookuptest.h"
#include "shell/shellfixture.h"
#include "support/controls.h"
#include "support/localsmtp.h"
#include "support/testrunner.h"

#include <charging/frmOutPatient.h>
#include <common/frmReport.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <results/frmResultEntry.h>
#include <security/frmDeletePassword.h>
#include <server/database.h>
#include <session/session.h>
#include <setup/frmExamBuild.h>
#include <setup/frmRevenueSetting.h>
#include <setup/frmSetup.h>
#include <shell/Main.h>
#include <shell/frmMain.h>
#include <suite/clsCurrentUser.h>
#include <worklist/WorklistOpen.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using results::frmResultEntry;

namespace firstday {

QString scalar(const QString& sql, const db::Params& p = {}) {
    const db::Recordset r = db::open(sql, p);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}

void type(charging::ChargeGrid& cg, const QString& text) {
    cg.entry()->selectAll();
    cg.entry()->del();
    QTest::keyClicks(cg.entry(), text);
    QTest::keyClick(cg.entry(), Qt::Key_Return);
}

} // namespace firstday

class TstFirstDay : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmMain* main_ = nullptr;
    QString python_; // python3 with aiosmtpd, for the local SMTP server
    QProcess smtp_;
    QStringList firstLogin_; // what the first login said
    QString sectionFilled_; // the section code and name the exam's "..." filled
    QStringList loginCaptions_; // the login window's caption at each login

    QString said() const {
        QStringList out;
        for (const auto& m : host_.shown) out << m.text;
        return out.join(QStringLiteral(" / "));
    }
    void answerLogin(const QString& code, const QString& password) {
        host_.onModal([this, code, password](QDialog* d) {
            if (d->objectName() != QLatin1String("frmLogin")) return int(QDialog::Rejected);
            loginCaptions_ << d->windowTitle();
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText(code);
            d->findChild<QLineEdit*>("txtPassword")->setText(password);
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
    }
    // Log off and on again as the administrator.
    void again() {
        answerLogin(QStringLiteral("CHIEF"), QStringLiteral("chief"));
        tst::ctl<QPushButton>(*main_, "cmdLogOff")->click();
        host_.clear();
    }
    // The program closed and started again (numbered settings are read at start).
    void restart() {
        for (frmResultEntry* e : frmResultEntry::openWindows()) delete e;
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        answerLogin(QStringLiteral("CHIEF"), QStringLiteral("chief"));
        frmMain::instance();
        main_ = &frmMain::instance();
        main_->show();
        host_.clear();
    }
    // Chooses a numbered setting in "Other Features Available" and saves a value.
    static void saveSetting(QDialog& setup, const QString& id, const QString& value) {
        auto* g = tst::ctl<grid::FlexGrid>(setup, "grdFeatures");
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == id) {
                g->setRow(r);
                emit g->Click();
                tst::ctl<QLineEdit>(setup, "txtSet")->setText(value);
                tst::ctl<QPushButton>(setup, "cmdSaveFeature")->click();
                return;
            }
    }
    QAction* action(const char* name) {
        for (QAction* a : main_->findChildren<QAction*>())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }
    // The work-list with every section ticked and searched; the request opened.
    frmResultEntry* openResult(const QString& request) {
        if (!frmStatusPatientList::isLoaded()) tst::ctl<QPushButton>(*main_, "cmdMain_0")->click();
        frmStatusPatientList& w = frmStatusPatientList::instance();
        for (QCheckBox* b : w.findChildren<QCheckBox*>())
            if (b->objectName().startsWith(QLatin1String("chkRevenues")) && b->isVisibleTo(&w)) b->setChecked(true);
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdRequest");
        const int r = lt::findRow(*g, worklist::colRequestNum, request);
        if (r < 0) return nullptr;
        for (frmResultEntry* e : frmResultEntry::openWindows()) delete e;
        lt::doubleClickCell(g, r, worklist::colPatient);
        const auto open = frmResultEntry::openWindows();
        return open.isEmpty() ? nullptr : open.first();
    }

    // "Exams/Charges": a new exam of the section with its class A (and H) rate.
    void makeExam(const QString& name, const QString& rateA, const QString& rateH = {}) {
        host_.clear();
        host_.onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(*d, "cmdNew")->click();
            tst::ctl<QLineEdit>(*d, "txtExam")->setText(name);
            tst::ctl<QLineEdit>(*d, "txtSectionID")->setText("XRY");
            tst::ctl<QPushButton>(*d, "cmdSection")->click();
            sectionFilled_ =
                tst::ctl<QLineEdit>(*d, "txtSectionID")->text() + " " + tst::ctl<QLineEdit>(*d, "txtSection")->text();
            tst::ctl<QLineEdit>(*d, "txtRateA")->setText(rateA);
            if (!rateH.isEmpty()) tst::ctl<QLineEdit>(*d, "txtRateH")->setText(rateH);
            host_.answer(ui::vbOK);
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            return 0;
        });
        tst::ctl<QAbstractButton>(*main_, "btnExam")->click();
    }

private slots:
    void initTestCase() {
        // What the first start makes of an empty database, and the first administrator.
        db::Connection& c = tst::TestDb::freshFile();
        server::loadSetup(c);
        server::createAdministrator(c, QStringLiteral("CHIEF"), {QStringLiteral("VILLANUEVA"), QStringLiteral("ROSA")},
                                    QStringLiteral("chief"));
        // What the hospital's other clients keep (README's statements).
        tst::TestDb::exec(
            "INSERT INTO tbCoRevenueCode (RevenueID, Description, ItemName, RecordStatus, risactive) VALUES ('XRY', "
            "'RADIOLOGY X-RAY', 'RADIOLOGY X-RAY', 'A', '1');\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D7', 'SANTOS', 'ANA', 'M');\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES ('H100', 'DELA CRUZ', "
            "'JUAN', 'P', 'M');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, RateType) VALUES ('V200', 'H100', '2026-12-12 "
            "08:00:00', 'A');\n"
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) VALUES ('T1', 'REYES', 'JUAN', "
            "'C');\n"
            "INSERT INTO tbRadTechnologist (EmployeeID, NucMed, Active) VALUES ('T1', 'N', 'Y');\n");
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        frmMain::setEndProgram([] {});
        frmMain::setCurrentUserFactory([] {
            return std::make_shared<suite::clsCurrentUser>(std::make_shared<db::Connection>(tst::TestDb::settings()));
        });
        // Slips and results print to the PDF printer.
        shelltest::printToPdfFolder();
        // The assistant characters the main window starts with.
        for (const char* name : {"merlin", "Bonzi"}) {
            QFile f(platform::os::programFolder() + "/" + name + ".acs");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Name=") + name + "\n");
        }
        shell::InstallResultWindows();
        ui::setHost(&host_);
        answerLogin(QStringLiteral("CHIEF"), QStringLiteral("chief"));
        frmMain::instance();
        QVERIFY2(frmMain::isLoaded(), qPrintable(said()));
        main_ = &frmMain::instance();
        main_->show();
        for (const auto& m : host_.shown) firstLogin_ << m.text;
        host_.clear();
        python_ = tst::smtpPython();
    }
    void cleanupTestCase() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        worklist::setResultWindowOpener({});
        ui::unloadAllForms();
        tst::stopLocalSmtp(smtp_);
        qunsetenv("VIZIVEDUR_CONFIG");
        frmMain::setEndProgram({});
        frmMain::setCurrentUserFactory({});
        db::Connection::setServerNowForTests({});
        platform::print::resetInstalledPrinters();
        ui::setHost(nullptr);
    }

    // The first login finds no section: it says so, with no empty code in braces.
    void theFirstLoginSaysThereIsNoSection() {
        const QString said = firstLogin_.join(QStringLiteral(" / "));
        QVERIFY2(!said.contains(QLatin1String("{}")), qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("no imaging section")), qPrintable(said));
        // The login window names no department the database does not have.
        QCOMPARE(loginCaptions_, QStringList{"Login - Vizivedur"});
    }

    // Step 1: "Vizivedur Setup", "Update Imaging Department  Settings": the section.
    void theSection() {
        host_.onModal([&](QDialog* setupWindow) {
            host_.onModal([&](QDialog* sections) {
                tst::ctl<QPushButton>(*sections, "cmdAdd")->click();
                tst::ctl<QLineEdit>(*sections, "txtDescription")->setText("X-RAY");
                QTest::keyClick(tst::ctl<QLineEdit>(*sections, "txtDescription"), Qt::Key_Return);
                auto* codes = tst::ctl<grid::FlexGrid>(*sections, "grdAddRevenue");
                if (codes->Rows() < 2) return 0;
                codes->setRow(1);
                emit codes->DblClick();
                tst::ctl<QLineEdit>(*sections, "txtForm")->setText("XRAY");
                tst::ctl<QLineEdit>(*sections, "txtSysDeptID")->setText("IMG");
                tst::ctl<QLineEdit>(*sections, "txtSectionName")->setText("X-RAY");
                tst::ctl<QLineEdit>(*sections, "txtSuffix")->setText("X");
                tst::ctl<QCheckBox>(*sections, "chkDepartmenCode")->setChecked(true);
                tst::ctl<QPushButton>(*sections, "cmdSave")->click();
                return 0;
            });
            tst::ctl<QCheckBox>(*setupWindow, "chkAddRevenue")->click();
            return 0;
        });
        action("mnuSetup")->trigger();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(said()));
        QCOMPARE(firstday::scalar("SELECT RevenueID FROM tbVizivedurRevenues"), QString("XRY"));
    }

    // Step 2: logged on again, the section is the department; its rules.
    void theSectionsRules() {
        again();
        QCOMPARE(session().CurrentRevenueID, QString("XRY"));
        // Now the login window names the section's department.
        QCOMPARE(loginCaptions_.last(), QString("Login - IMG"));
        host_.clear();
        host_.onModal([&](QDialog* d) {
            for (QRadioButton* o : d->findChildren<QRadioButton*>())
                if (o->objectName().startsWith(QLatin1String("optDepartment_")) && o->text() == QLatin1String("XRY"))
                    o->click();
            tst::ctl<QCheckBox>(*d, "chkEditProcPrice")->click();
            tst::ctl<QCheckBox>(*d, "chkAutoPrintForms")->click();
            host_.answer(ui::vbOK);
            tst::ctl<QPushButton>(*d, "Command1")->click();
            // E-mail of results: the addresses panel (2) and the sender (18).
            saveSetting(*d, "2", "1");
            saveSetting(*d, "18", "radiology@hospital.example");
            return 0;
        });
        action("mnuSetup")->trigger();
        QCOMPARE(firstday::scalar("SELECT Department FROM tbRadioSetup WHERE Department = 'XRY'"), QString("XRY"));
        QCOMPARE(firstday::scalar("SELECT SettingValue FROM tbrissettings WHERE SettingID = 2"), QString("1"));
        QCOMPARE(firstday::scalar("SELECT SettingValue FROM tbrissettings WHERE SettingID = 18"),
                 QString("radiology@hospital.example"));
    }

    // Step 3: the exam with its rates.
    void theExam() {
        makeExam("CHEST PA", "450.75", "500");
        QCOMPARE(sectionFilled_, QString("XRY X-RAY"));
        QCOMPARE(host_.lastText(), QString("The entry has been saved."));
        QCOMPARE(firstday::scalar("SELECT Description FROM tbBillExamListing WHERE ItemID = 'XRY0001'"),
                 QString("CHEST PA"));
        // The e-mail service fee, an exam of the section that README's
        // statement marks as the fee.
        makeExam("E-MAIL OF RESULT", "100");
        QCOMPARE(host_.lastText(), QString("The entry has been saved."));
        tst::TestDb::exec("UPDATE tbBillExamListing SET isEmailCharge = '1' WHERE RevenueID = 'XRY' AND ItemID = "
                          "'XRY0002';\n");
        QCOMPARE(firstday::scalar("SELECT Description FROM tbBillExamListing WHERE ItemID = 'XRY0002' AND "
                                  "isEmailCharge = '1'"),
                 QString("E-MAIL OF RESULT"));
    }

    // Step 4: the request, charged with Save&Print.
    // The program started again (the e-mail settings act from a start), the
    // exam and the e-mail fee charged, the patient's address in "E-Mail Details".
    void theChargedRequest() {
        restart();
        host_.onModal([&](QDialog* d) {
            auto* w = qobject_cast<charging::frmOutPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            tst::ctl<QLineEdit>(*w, "txtDoctorID")->setText("D7");
            tst::ctl<QLineEdit>(*w, "txtDoctor")->setText("SANTOS, ANA M");
            auto& cg = w->chargeGrid();
            auto* grid = tst::ctl<grid::FlexGrid>(*w, "grdTable");
            cg.setCell(1, 1);
            cg.enterCell();
            for (const char* exam : {"XRY0001", "XRY0002"}) {
                firstday::type(cg, "XRY");
                firstday::type(cg, QLatin1String(exam));
                if (grid->Col() == 4) QTest::keyClick(cg.entry(), Qt::Key_Return);
                firstday::type(cg, "1");
            }
            auto* details = tst::ctl<QPushButton>(*w, "cmdEmailDetails");
            if (!details->isVisibleTo(w)) return int(QDialog::Rejected);
            details->click();
            tst::ctl<QLineEdit>(*w, "txtEmailAdd_0")->setText(QStringLiteral("juan.delacruz@example.org"));
            tst::ctl<QPushButton>(*w, "cmdOkEmailAdds")->click();
            tst::ctl<QPushButton>(*w, "cmdPrint")->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*main_, "cmdCharge")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(said()));
        QCOMPARE(firstday::scalar("SELECT COUNT(*) FROM tbVizivedurRequests WHERE HospNum = 'H100' AND ItemID IN "
                                  "('XRY0001', 'XRY0002')"),
                 QString("2"));
        QCOMPARE(firstday::scalar("SELECT EmailAddress FROM tbRISPatientEmailAddresses WHERE HospNum = 'H100'"),
                 QString("juan.delacruz@example.org"));
    }

    // Before the administrator has verify rights, the result window's
    // commands are greyed and say why.
    void theResultWindowSaysWhyItsCommandsAreGreyed() {
        host_.clear();
        const QString request = firstday::scalar("SELECT RequestNum FROM tbVizivedurRequests WHERE ItemID = 'XRY0001'");
        frmResultEntry* r = openResult(request);
        QVERIFY2(r, qPrintable(said()));
        for (const char* name : {"cmdSave", "cmdSaveVerify"}) {
            auto* b = tst::ctl<QPushButton>(*r, name);
            QVERIFY(!b->isEnabled());
            QVERIFY2(b->toolTip().contains(QLatin1String("\"Verify Rights\"")), qPrintable(b->toolTip()));
        }
        delete r;
    }

    // Step 5: "Doctor Tagging" and "Verify Rights".
    void theRadiologist() {
        host_.clear();
        tst::ctl<QAbstractButton>(*main_, "cmdMain_2")->click();
        host_.onModal([&](QDialog* d) {
            auto* code = tst::ctl<QLineEdit>(*d, "txtDoctorID");
            code->setText("D7");
            QTest::keyClick(code, Qt::Key_Return);
            tst::ctl<QRadioButton>(*d, "chkRadiologist_0")->click();
            tst::ctl<QLineEdit>(*d, "txtEmployeeCode")->setText("CHIEF");
            host_.answer(ui::vbOK);
            tst::ctl<QPushButton>(*d, "cmdTagRad")->click();
            return 0;
        });
        tst::ctl<QAbstractButton>(*main_, "btnDefault")->click();
        QCOMPARE(firstday::scalar("SELECT Radiologist || '|' || UserID FROM tbCoDoctor WHERE DoctorID = 'D7'"),
                 QString("Y|CHIEF"));
        host_.clear();
        host_.onModal([&](QDialog* d) {
            tst::ctl<QLineEdit>(*d, "txtEmployeeID")->setText("CHIEF");
            tst::ctl<QPushButton>(*d, "cmdSearch")->click();
            auto* list = tst::ctl<QListWidget>(*d, "lstRights");
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().startsWith(QLatin1String("XRY"))) list->item(i)->setSelected(true);
            host_.answer(ui::vbOK);
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            return 0;
        });
        tst::ctl<QAbstractButton>(*main_, "cmdVerifyRights")->click();
        QCOMPARE(firstday::scalar("SELECT Access FROM tbVerifyRights WHERE EmployeeId = 'CHIEF'"),
                 "|" + firstday::scalar("SELECT Gtype FROM tbVizivedurRevenues WHERE RevenueID = 'XRY'"));
    }

    // Step 6: logged on again, the result is drafted and verified.
    void theVerifiedResult() {
        again();
        const QString request = firstday::scalar("SELECT RequestNum FROM tbVizivedurRequests WHERE ItemID = 'XRY0001'");
        frmResultEntry* r = openResult(request);
        QVERIFY2(r, qPrintable(said()));
        QVERIFY(tst::ctl<QPushButton>(*r, "cmdSave")->isEnabled());
        QCOMPARE(tst::ctl<QLineEdit>(*r, "txtRadioID")->text(), QString("D7"));
        tst::ctl<richtext::RichTextBox>(*r, "txtInterpretation")
            ->setText(QStringLiteral("CHEST PA\nThe lungs are clear.\nIMPRESSION: Normal chest."));
        tst::ctl<QPushButton>(*r, "cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(said()));
        QCOMPARE(firstday::scalar("SELECT Status FROM tbVizivedurRequests WHERE RequestNum = ?", {request}),
                 QString("Y"));
        r = openResult(request);
        QVERIFY2(r, qPrintable(said()));
        QVERIFY(tst::ctl<QPushButton>(*r, "cmdSaveVerify")->isEnabled());
        host_.onModal([&](QDialog* d) {
            // The verified result in the report viewer: "Print".
            if (auto* viewer = qobject_cast<frmReport*>(d)) {
                tst::ctl<QPushButton>(*viewer, "cmdPrint")->click();
                viewer->close();
                return 0;
            }
            auto* f = qobject_cast<frmDeletePassword*>(d);
            if (!f) return int(QDialog::Rejected);
            f->findChild<QLineEdit*>(QStringLiteral("txtUserid"))->setText(QStringLiteral("CHIEF"));
            f->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("chief"));
            f->cmdEnter_Click();
            return d->result();
        });
        // The technologist who did the exam: part of his name and Enter, then
        // his line of the list.
        auto* tech = tst::ctl<QLineEdit>(*r, "txtRadTech");
        tech->setText(QStringLiteral("REY"));
        QTest::keyClick(tech, Qt::Key_Return);
        auto* staff = tst::ctl<grid::FlexGrid>(*r, "grdDoctors");
        QCOMPARE(staff->Rows(), 2);
        staff->setRow(1);
        emit staff->DblClick();
        QCOMPARE(tst::ctl<QLineEdit>(*r, "txtRadTechID")->text(), QString("T1"));
        // "Verify & Print" prints the verified result on the PDF printer.
        const QString pdfFolder = tst::TestDb::tempDir() + QStringLiteral("/pdf");
        const QStringList before = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        tst::ctl<QPushButton>(*r, "cmdPrintVerify")->click();
        QVERIFY2(firstday::scalar("SELECT Status FROM tbVizivedurRequests WHERE RequestNum = ?", {request}) == "V",
                 qPrintable(said()));
        QCOMPARE(firstday::scalar("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = ?", {request}),
                 QString("CHIEF"));
        QVERIFY2(QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size() > before.size(),
                 qPrintable("nothing printed: " + said()));
    }

    // Step 7: "Email" of the work-list sends the result to the patient's address.
    void theResultIsEmailed() {
        if (python_.isEmpty()) QSKIP("python3 with aiosmtpd (Debian python3-aiosmtpd) is needed for the e-mail");
        const QString inbox = tst::TestDb::tempDir() + QStringLiteral("/inbox");
        QDir().mkpath(inbox);
        const int port = tst::freeLocalPort();
        QVERIFY(tst::startLocalSmtp(smtp_, python_, tst::TestDb::tempDir() + QStringLiteral("/smtp.py"), inbox, port));
        QVERIFY(tst::useLocalSmtp(tst::TestDb::tempDir() + QStringLiteral("/vizivedur.ini"), port));

        const QString request = firstday::scalar("SELECT RequestNum FROM tbVizivedurRequests WHERE ItemID = 'XRY0001'");
        for (frmResultEntry* e : frmResultEntry::openWindows()) delete e;
        frmStatusPatientList& w = frmStatusPatientList::instance();
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdRequest");
        const int row = lt::findRow(*g, worklist::colRequestNum, request);
        QVERIFY(row > 0);
        g->setRow(row);
        g->setRowSel(row);
        host_.clear();
        tst::ctl<QPushButton>(w, "cmdESend")->click();
        // Printed but never e-mailed: no "already sent", the message goes.
        QCOMPARE(said(), QString("The result has been sent by e-mail."));
        QFile json(inbox + QStringLiteral("/1.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject m = QJsonDocument::fromJson(json.readAll()).object();
        QCOMPARE(m["from"].toString(), QString("radiology@hospital.example"));
        QCOMPARE(m["to"].toVariant().toStringList(), QStringList({"juan.delacruz@example.org"}));
        QCOMPARE(m["files"].toVariant().toStringList().size(), 1);
        QVERIFY2(m["body"].toString().trimmed().endsWith(
                     QLatin1String("The result of your examination is attached as a PDF file.")),
                 qPrintable(m["body"].toString()));
        // Sent again: now it says so, and sends it once more.
        host_.clear();
        g->setRow(lt::findRow(*g, worklist::colRequestNum, request));
        g->setRowSel(g->Row());
        tst::ctl<QPushButton>(w, "cmdESend")->click();
        QCOMPARE(said(), QString("Result already been sent / The result has been sent by e-mail."));
    }
};

RIS_TEST(TstFirstDay)
#include "tst_firstday.moc"
