// Patient information, the cash-assessment look-up, the cash-request patient
// picker and the registered out-patient look-up.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <db/error.h>
#include <db/procedures.h>
#include <lookup/clsAssessInfo.h>
#include <lookup/clsOutpatientSearch.h>
#include <lookup/clsPatientInfo.h>
#include <lookup/frmPatientList.h>
#include <lookup/frmPatientListRad.h>
#include <lookup/frmRegisteredOPD.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using tst::TestDb;

class TstPatientLookups : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
        session().CurrentRevenueID = "XR";
        session().CurrentDeptForm = "XRAY";
    }
    void cleanup() { db::Connection::setServerNowForTests(QDateTime()); }

    void patientInfoReadsAddressAgeAndFileNumbers() {
        ui::ScriptedUiHost host;
        lookup::clsPatientInfo p;
        QVERIFY(p.Search("L0001", "", "", ""));
        QCOMPARE(p.LastName(), QString("DELA CRUZ"));
        QCOMPARE(p.Age(), QString("46"));
        QCOMPARE(p.XRayNum(), QString("X-000101"));
        QCOMPARE(p.CTNum(), QString("C-000055"));
        QCOMPARE(p.UltraNum(), QString());
        QCOMPARE(p.Town(), QString("CALAMBA")); // stored in small letters
        QCOMPARE(p.Province(), QString("LAGUNA"));
        QCOMPARE(p.HouseStreet(), QString("12 RIZAL ST."));
        // An unknown patient: False, the earlier patient stays.
        QVERIFY(!p.Search("NOSUCH", "", "", ""));
        QCOMPARE(p.HospNum(), QString("L0001"));
        QCOMPARE(p.getHospNum("810001B"), QString("L0002"));
        QCOMPARE(p.getHospNum("000"), QString("CASH"));
    }

    void assessInfoFindsOnlyOnePatient() {
        ui::ScriptedUiHost host;
        lookup::clsAssessInfo a;
        QVERIFY(a.PatientInformationFound(4, 2, "810001B"));
        QCOMPARE(a.HospNumber, QString("L0002"));
        QCOMPARE(a.Idnumber, QString("810001B"));
        QCOMPARE(a.ReqDocID, QString("LD01"));
        QCOMPARE(a.ReqDocName, QString("SANTOS, MARIA"));
        QCOMPARE(a.Barangay, QString("CALAMBA")); // the listing's address text
        QCOMPARE(a.Address, QString());
        // Two patients match: False, properties as they were.
        QVERIFY(!a.PatientInformationFound(1, 3, "DELA CRUZ"));
        QCOMPARE(a.HospNumber, QString("L0002"));
        // A discharged admission is not current (3) but is among all (6).
        QVERIFY(!a.PatientInformationFound(3, 2, "8100002"));
        QVERIFY(a.PatientInformationFound(6, 2, "8100002"));
        QCOMPARE(a.LastName, QString("GARCIA"));
        QCOMPARE(host.busy, 0);
    }

    void apostropheReachesTheListingAsBacktick() {
        ui::ScriptedUiHost host;
        auto& c = db::connection();
        c.setRecording(true);
        c.clearSent();
        lookup::clsAssessInfo a;
        a.PatientInformationFound(1, 3, "O'BRIEN");
        c.setRecording(false);
        QCOMPARE(c.sent()[0].args, (QVariantList{"1", "3", "O`BRIEN"}));
    }

    // A listing that fails is reported once in the program's words, reads as
    // no patient, and leaves the pointer normal and the properties as they were.
    void failedListingIsReportedAndReadsAsNone_data() {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("report");
        QTest::newRow("listing") << false << QString("connection lost Patient Listing.");
        QTest::newRow("one patient") << true << QString("PatientInformationFound connection lost");
    }
    void failedListingIsReportedAndReadsAsNone() {
        QFETCH(bool, single);
        QFETCH(QString, report);
        ui::ScriptedUiHost host;
        lookup::clsAssessInfo a;
        QVERIFY(a.PatientInformationFound(4, 2, "810001B"));
        const QString name = "Radio_CashAssessmentInfo_WithLastNameSearching";
        struct Restore {
            QString name;
            db::Procedure original = *db::procedures::find(name);
            ~Restore() { db::procedures::replace(name, original); }
        } restore{name};
        db::procedures::replace(name, [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Unavailable, "connection lost");
        });
        if (single) {
            QVERIFY(!a.PatientInformationFound(1, 3, "GARCIA"));
        } else {
            QVERIFY(!a.PatientList(1, 3, "DELA").has_value());
        }
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, report);
        QCOMPARE(host.shown[0].title, QString(ui::kAppTitle));
        QCOMPARE(host.busy, 0);
        QCOMPARE(a.HospNumber, QString("L0002"));
    }

    // The picker: a confined patient cleared for the section is refused; a
    // cash row answers its hospital number twice.
    void pickerRefusesAPatientOfPostedCharges() {
        ui::ScriptedUiHost host;
        session().RisSettings.Setting34 = true;
        platform::SaveSetting("QUORRAVIZIVEDUR", "CURRENTREGSETTINGS", "ISENABLED", "1");
        auto& p = lookup::frmPatientList::instance();
        p.ListOption = 3;
        p.ComboBoxEnable = true;
        p.SearchField = 3;
        p.SearchString = "DELA";
        QString title;
        bool refusedStayedOpen = false;
        host.onModal([&](QDialog* d) {
            title = d->findChild<QLabel*>("Label6")->text();
            lt::button(d, "cmdSearch")->click();
            auto* g = lt::gridOf(d, "flexMSHList");
            g->setRow(lt::findRow(*g, 0, "8100001"));
            lt::button(d, "cmdOK")->click();
            refusedStayedOpen = d->result() != QDialog::Accepted;
            // An out-patient of the other list is accepted.
            d->findChild<QComboBox*>("cmbPatientCode")->setCurrentIndex(1);
            lt::button(d, "cmdSearch")->click();
            const int r = lt::findRow(*g, 0, "810001B");
            lt::doubleClickCell(g, r, 2);
            return d->result();
        });
        p.Show();
        QCOMPARE(title, QString("InPatient List  - (Currently Registered/Admitted) "));
        QVERIFY(refusedStayedOpen);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Patient is not Under Cash Basis. Use Post Charges Option."));
        QCOMPARE(host.shown[0].title, QString("Message Alert"));
        QCOMPARE(p.HospNumber, QString("L0002"));
        QCOMPARE(p.Idnumber, QString("810001B"));
        QCOMPARE(p.SearchOption1(), QString("4"));
        QVERIFY(p.SearchNow);
        QVERIFY(!p.isCancel);

        // The same admission is accepted in a section without a flag.
        session().CurrentDeptForm = "MRI";
        host.onModal([&](QDialog* d) {
            d->findChild<QComboBox*>("cmbPatientCode")->setCurrentIndex(0);
            lt::button(d, "cmdSearch")->click();
            auto* g = lt::gridOf(d, "flexMSHList");
            g->setRow(lt::findRow(*g, 0, "8100001"));
            lt::button(d, "cmdOK")->click();
            return d->result();
        });
        p.Show();
        QCOMPARE(p.Idnumber, QString("8100001"));
        QCOMPARE(p.HospNumber, QString("L0001"));
    }

    // The section's clearance flag as stored: True or a non-zero number
    // refuses the admission; zero, empty or an unreadable text lets it
    // through. An admission without its clearance row (a site's data may
    // lack it) has no section refused: it is handed back as a choice.
    void pickerReadsTheClearanceFlag_data() {
        QTest::addColumn<QString>("flag"); // null: no clearance row
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("handedBack");
        QTest::newRow("one") << "1" << true << "";
        QTest::newRow("true") << "True" << true << "";
        QTest::newRow("padded number") << " 2 " << true << "";
        QTest::newRow("zero") << "0" << false << "8100001";
        QTest::newRow("false") << "FALSE" << false << "8100001";
        QTest::newRow("empty") << "" << false << "8100001";
        QTest::newRow("unreadable") << "Y" << false << "8100001";
        QTest::newRow("no clearance row") << QString() << false << "8100001";
    }
    void pickerReadsTheClearanceFlag() {
        QFETCH(QString, flag);
        QFETCH(bool, refused);
        QFETCH(QString, handedBack);
        ui::ScriptedUiHost host;
        session().RisSettings.Setting34 = true;
        platform::SaveSetting("QUORRAVIZIVEDUR", "CURRENTREGSETTINGS", "ISENABLED", "1");
        if (flag.isNull()) db::execute("DELETE FROM tbPatient2 WHERE IdNum = '8100001'");
        else db::execute("UPDATE tbPatient2 SET OkeyXRay = ? WHERE IdNum = '8100001'", {flag});
        auto& p = lookup::frmPatientList::instance();
        p.Idnumber.clear();
        p.ListOption = 3;
        p.ComboBoxEnable = true;
        p.SearchField = 3;
        p.SearchString = "DELA";
        bool accepted = false;
        host.onModal([&](QDialog* d) {
            d->findChild<QComboBox*>("cmbPatientCode")->setCurrentIndex(0);
            lt::button(d, "cmdSearch")->click();
            auto* g = lt::gridOf(d, "flexMSHList");
            g->setRow(lt::findRow(*g, 0, "8100001"));
            lt::button(d, "cmdOK")->click();
            accepted = d->result() == QDialog::Accepted;
            if (!accepted) d->reject();
            return d->result();
        });
        p.Show();
        QCOMPARE(accepted, !refused);
        QCOMPARE(host.shown.size(), refused ? 1 : 0);
        QCOMPARE(p.Idnumber, handedBack);
        if (flag.isNull()) {
            QVERIFY(p.SearchNow);
            QCOMPARE(p.SearchOption1(), QString("3"));
            QCOMPARE(p.HospNumber, QString("L0001"));
        }
    }

    // From the grid's first data row Up or Page Up goes back to the search
    // box: at once when the grid was entered there, at the second press when
    // the user arrived there by moving up.
    void upFromTheFirstRowReturnsToTheSearchBox() {
        ui::ScriptedUiHost host;
        platform::SaveSetting("QUORRAVIZIVEDUR", "CURRENTREGSETTINGS", "ISENABLED", "0");
        auto& p = lookup::frmPatientList::instance();
        p.ListOption = 4; // out-patients; the cleared box makes the search list every visit
        p.ComboBoxEnable = true;
        p.SearchField = 3;
        p.SearchString = "GARCIA";
        QStringList trail;
        int rows = 0;
        host.onModal([&](QDialog* d) {
            QApplication::setActiveWindow(d);
            auto* search = d->findChild<QLineEdit*>("txtSearch");
            auto* g = lt::gridOf(d, "flexMSHList");
            auto where = [&] {
                return QApplication::focusWidget() == search ? QString("search")
                       : QApplication::focusWidget() == g    ? QString("grid")
                                                             : QString("elsewhere");
            };
            search->setFocus();
            QTest::keyClick(search, Qt::Key_Return);
            rows = g->Rows();
            if (rows < 3) {
                d->reject();
                return int(QDialog::Rejected);
            }
            g->setRow(1);
            QTest::keyClick(search, Qt::Key_Down);
            trail << where();
            QTest::keyClick(g, Qt::Key_Up);
            trail << where();
            g->setRow(2);
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Up); // to the first data row
            trail << where() + QString::number(g->Row());
            QTest::keyClick(g, Qt::Key_PageUp); // first press there
            trail << where();
            QTest::keyClick(g, Qt::Key_PageUp);
            trail << where();
            d->reject();
            return int(QDialog::Rejected);
        });
        p.Show();
        QCOMPARE(rows, 3); // the heading and the two visits of L0008
        QCOMPARE(trail, (QStringList{"grid", "search", "grid1", "grid", "search"}));
    }

    // The list's current cell is highlighted as soon as the list gets the
    // focus (Down from the search box), not only when a cell is entered.
    void listGettingTheFocusHighlightsTheCurrentCell() {
        ui::ScriptedUiHost host;
        platform::SaveSetting("QUORRAVIZIVEDUR", "CURRENTREGSETTINGS", "ISENABLED", "0");
        auto& p = lookup::frmPatientList::instance();
        p.ListOption = 4;
        p.ComboBoxEnable = true;
        p.SearchField = 3;
        p.SearchString = "GARCIA";
        QColor before, after;
        bool focused = false;
        host.onModal([&](QDialog* d) {
            QApplication::setActiveWindow(d);
            auto* search = d->findChild<QLineEdit*>("txtSearch");
            auto* g = lt::gridOf(d, "flexMSHList");
            search->setFocus();
            QTest::keyClick(search, Qt::Key_Return);
            before = g->CellBackColor(g->Row(), g->Col());
            QTest::keyClick(search, Qt::Key_Down);
            focused = QApplication::focusWidget() == g;
            after = g->CellBackColor(g->Row(), g->Col());
            d->reject();
            return int(QDialog::Rejected);
        });
        p.Show();
        QVERIFY(focused);
        QVERIFY(before != QApplication::palette().color(QPalette::ToolTipBase));
        QCOMPARE(after, QApplication::palette().color(QPalette::ToolTipBase));
    }

    // A closed picker never hands back the previous patient.
    void closedPickerBringsBackNoPatient() {
        ui::ScriptedUiHost host;
        auto& p = lookup::frmPatientList::instance();
        p.ListOption = 1;
        p.SearchField = 3;
        p.SearchString = "GARCIA";
        session().DeptSetup.WalkIn = true;
        bool walkInEnabled = false;
        host.onModal([&](QDialog* d) {
            walkInEnabled = lt::button(d, "cmdAddWalkIn")->isEnabled();
            lt::button(d, "cmdSearch")->click();
            auto* g = lt::gridOf(d, "flexMSHList");
            g->setRow(1);
            lt::button(d, "cmdOK")->click();
            return d->result();
        });
        p.Show();
        QVERIFY(walkInEnabled);
        // The search replaced the caller's list option by the current visits.
        QCOMPARE(p.HospNumber, QString("L0008"));
        QCOMPARE(p.Idnumber, QString("810004B"));
        host.onModal([&](QDialog* d) {
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        p.Show();
        QVERIFY(p.isCancel);
        QVERIFY(!p.SearchNow);
        QCOMPARE(p.HospNumber, QString());
        QCOMPARE(p.Idnumber, QString());
    }

    // The pick list the search window opens: its buttons carry their tips.
    void thePickListsButtonsCarryTheirTips() {
        ui::ScriptedUiHost host;
        QStringList tips;
        host.onModal([&](QDialog* d) {
            auto* idBox = d->findChild<QLineEdit*>("txtIDNum");
            d->findChild<QComboBox*>("cmbPatientCode")->setCurrentIndex(1); // Outpatient
            idBox->setText("NOSUCH");
            lt::button(d, "cmdFind")->click();
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        host.onModal([&](QDialog* d) {
            tips << d->objectName();
            for (const char* b : {"cmdSearch", "cmdOk", "cmdCancel"}) {
                auto* button = d->findChild<QPushButton*>(QLatin1String(b));
                tips << (button ? button->toolTip() : QStringLiteral("<no %1>").arg(QLatin1String(b)));
            }
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        lookup::frmSearchPatient::instance().Show();
        QCOMPARE(tips, (QStringList{"frmPatientListRad", "Find Name", "Ok", "Close Window"}));
    }

    // The patient search window: a number that identifies one patient fills
    // the fields at once; otherwise the pick list, and Exit copies nothing.
    void patientSearchWindow() {
        ui::ScriptedUiHost host;
        QString name, hosp, id;
        bool listOpened = false;
        host.onModal([&](QDialog* d) {
            auto* idBox = d->findChild<QLineEdit*>("txtIDNum");
            d->findChild<QComboBox*>("cmbPatientCode")->setCurrentIndex(1); // Outpatient
            idBox->setText(" 810001B ");
            QTest::keyClick(idBox, Qt::Key_Return);
            name = d->findChild<QLineEdit*>("txtPatientName")->text();
            hosp = d->findChild<QLineEdit*>("txtHospNum")->text();
            // An unknown number opens the pick list; Exit leaves the fields.
            d->findChild<QLineEdit*>("txtHospNum")->setText("KEEP");
            idBox->setText("NOSUCH");
            lt::button(d, "cmdFind")->click();
            id = d->findChild<QLineEdit*>("txtHospNum")->text();
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        host.onModal([&](QDialog* d) {
            listOpened = d->windowTitle() == "Out Patient";
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        lookup::frmSearchPatient::instance().Show();
        QCOMPARE(name, QString("DELA CRUZ, MARIA REYES"));
        QCOMPARE(hosp, QString("L0002"));
        QVERIFY(listOpened);
        QCOMPARE(id, QString("KEEP"));
    }

    void registeredOutPatientAtOnceOrThroughTheDialog() {
        ui::ScriptedUiHost host;
        lookup::clsOutpatientSearch s;
        QVERIFY(s.ValidatePatient("810002B"));
        QCOMPARE(s.HospitalNumber, QString("L0003"));
        QCOMPARE(s.AdmDate, QString("12/02/2026"));
        QCOMPARE(s.AdmTime, QString("02:05PM"));
        QCOMPARE(s.DcrDate, QString());
        QCOMPARE(s.BillingDate, QString());
        QCOMPARE(s.CivilStatus, QString("1"));
        QVERIFY(host.shown.isEmpty());

        // The empty text opens the dialog on current registrations by last name.
        QStringList listed;
        host.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdTable");
            listed = lt::column(*g, 1);
            d->findChild<QCheckBox*>("chkCurrent")->click(); // all registrations
            const int r = lt::findRow(*g, 1, "810003B");
            lt::doubleClickCell(g, r, 2);
            return d->result();
        });
        QVERIFY(s.ValidatePatient(""));
        QVERIFY(!listed.contains("810003B")); // discharged
        QVERIFY(listed.contains("810004B"));
        QCOMPARE(s.Idnumber, QString("810003B"));
        QCOMPARE(s.DcrDate, QString("11/02/2026"));
        QCOMPARE(s.DcrTime, QString("04:00PM"));
        QCOMPARE(s.BillingDate, QString("11/03/2026"));

        // Closing answers False and keeps the earlier registration.
        host.onModal([&](QDialog* d) {
            lt::button(d, "cmdClose")->click();
            return d->result();
        });
        QVERIFY(!s.ValidatePatient(""));
        QCOMPARE(s.Idnumber, QString("810003B"));
    }

    // Typing a name, then Down and Enter, picks that patient: the list follows
    // the typed text, so Down never lands in the list of an earlier search.
    void typedNameDownEnterPicksThatPatient() {
        ui::ScriptedUiHost host;
        QString firstBeforeTyping;
        host.onModal([&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdTable");
            firstBeforeTyping = g->TextMatrix(1, 1);
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            box->setFocus();
            QTest::keyClicks(box, "garcia");
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
            return d->result();
        });
        lookup::clsOutpatientSearch s;
        QVERIFY(s.ValidatePatient(""));
        QVERIFY(firstBeforeTyping != "810004B"); // the whole list starts with another patient
        QCOMPARE(s.Idnumber, QString("810004B"));
        QCOMPARE(s.LastName, QString("GARCIA"));
    }

    // Enter in the search box takes the one patient the search leaves; with
    // several it only searches and the dialog stays open.
    void enterTakesTheOnePatientLeft_data() {
        QTest::addColumn<bool>("currentOnly");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one current registration") << true << true;
        QTest::newRow("two registrations") << false << false;
    }
    void enterTakesTheOnePatientLeft() {
        QFETCH(bool, currentOnly);
        QFETCH(bool, taken);
        ui::ScriptedUiHost host;
        int rows = -1;
        bool closedByEnter = false;
        host.onModal([&](QDialog* d) {
            if (!currentOnly) d->findChild<QCheckBox*>("chkCurrent")->click();
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            box->setText("GARCIA");
            QTest::keyClick(box, Qt::Key_Return);
            rows = lt::gridOf(d, "grdTable")->Rows() - 1;
            closedByEnter = d->result() == QDialog::Accepted;
            if (!closedByEnter) lt::button(d, "cmdClose")->click();
            return d->result();
        });
        lookup::clsOutpatientSearch s;
        QCOMPARE(s.ValidatePatient(""), taken);
        QCOMPARE(rows, taken ? 1 : 2);
        QCOMPARE(closedByEnter, taken);
        QCOMPARE(s.Idnumber, taken ? QString("810004B") : QString());
    }

    void unpaidOldAccountsAreShownOnChoice() {
        ui::ScriptedUiHost host;
        // An unpaid slip of the discharged visit 810003B.
        TestDb::exec("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Status) "
                     "VALUES ('L9010', 'XR', 'C900001X', 'L0008', '810003B', 'LXR01', 'W');\n");
        host.onModal([&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtSearch");
            QTest::keyClicks(box, "garcia");
            auto* g = lt::gridOf(d, "grdTable");
            g->setRow(lt::findRow(*g, 1, "810004B"));
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        lookup::clsOutpatientSearch s;
        QVERIFY(s.ValidatePatient(""));
        QCOMPARE(s.Idnumber, QString("810004B"));
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("The patient has unpaid bill of 350.00"));
        QCOMPARE(host.shown[0].title, QString("Message"));
    }
};

RIS_TEST(TstPatientLookups)
#include "tst_patientlookups.moc"
