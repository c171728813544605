// Cash patients: the list of the section's paid items hands a receipt to
// the cash patient window, whose walk-in search finds the patient; Display
// fills the out-patient window as a cash request with the receipt's paid
// exams. A receipt without exams in the section, or Display away from the
// walk-in rows, is refused: a paid patient is never charged again.
#include "worklist/worklisttest.h"
#include "support/controls.h"
#include "charging/outpatientfixture.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <charging/frmOutPatient.h>
#include <db/db.h>
#include <platform/forms.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <intake/WalkInQueries.h>
#include <intake/frmCashList.h>
#include <intake/frmCashPatient.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;
using namespace intake;
using charging::frmOutPatient;

namespace {
void paid(const char* receipt, const char* item, const char* revenue, double amount, const QString& hosp) {
    db::execute("INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, IdNum, HospNum, "
                "Amount, Quantity) "
                "VALUES (?, ?, ?, ?, ?, ?, 1)",
                {receipt, revenue, item, hosp, hosp, amount});
}
} // namespace

class TstCashPatients : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;
    QString walkIn;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("REC01", "rec01");
        db::execute("DELETE FROM tbLastWalkInNum");
        db::execute("INSERT INTO tbLastWalkInNum (lastopd, transnum) VALUES ('W0', '0')");
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        s.DeptSetup.LoginID = false;
        WalkInEntry e;
        e.lastName = "DELA PAZ";
        e.firstName = "JOSE";
        e.birthDate = "05/05/1985";
        e.age = "41";
        e.sex = "M";
        e.civilStatus = "2";
        e.houseStreet = "3 MABINI ST";
        walkIn = RegisterWalkIn(e, "REC01", "XRAY");
        paid("OR5001", "OXR01", "XR", 450, walkIn);
        paid("OR5002", "OCT01", "CT", 4500.25, walkIn); // another section's receipt
        delete host;
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        ui::unloadAllForms();
        frmOutPatient::CashRequest = false;
        delete host;
        host = nullptr;
    }

    // List, cash patient window, request window: the receipt's exams under
    // its number, as a cash request of the walk-in patient.
    void receiptTakenIntoACashRequest() {
        host->onModal([&](QDialog* d) {
            auto* g = tst::ctl<grid::FlexGrid>(*d, "grdResult");
            [&] {
                QCOMPARE(g->Rows(), 2);
                QCOMPARE(g->TextMatrix(1, 1), QString("OR5001"));
                QCOMPARE(g->TextMatrix(1, 2), QString("DELA PAZ, JOSE"));
            }();
            g->setRow(1);
            emit g->DblClick();
            return 0;
        });
        host->onModal([&](QDialog* d) {
            auto* g = tst::ctl<grid::FlexGrid>(*d, "grdOutPatient");
            [&] {
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtName")->text(), QString("DELA PAZ"));
                QCOMPARE(tst::ctl<QLabel>(*d, "lblPatientName")->text(), QString("DELA PAZ, JOSE"));
                QCOMPARE(g->TextMatrix(1, 1), walkIn);
            }();
            g->setRow(1);
            tst::ctl<QPushButton>(*d, "cmdDisplay")->click();
            return 0;
        });
        bool cash = false;
        QString receipt, code, amount, hosp, caption;
        QStringList header;
        host->onModal([&](QDialog* d) {
            auto* w = qobject_cast<frmOutPatient*>(d);
            if (!w) return 0;
            cash = frmOutPatient::CashRequest;
            receipt = tst::ctl<QLineEdit>(*w, "txtORNo")->text();
            hosp = tst::ctl<QLineEdit>(*w, "txtHospNo")->text();
            code = tst::ctl<grid::FlexGrid>(*w, "grdTable")->TextMatrix(1, 2);
            amount = tst::ctl<grid::FlexGrid>(*w, "grdTable")->TextMatrix(1, 6);
            caption = tst::ctl<QLineEdit>(*w, "txtGender")->text();
            header = optest::shownPatient(*w);
            return 0;
        });
        frmCashList::Open();
        QVERIFY(!frmCashPatient::isLoaded());
        QVERIFY(cash);
        QCOMPARE(receipt, QString("OR5001"));
        QCOMPARE(hosp, walkIn);
        QCOMPARE(code, QString("OXR01"));
        QCOMPARE(amount, QString("450.00"));
        QCOMPARE(caption, QString("Male"));
        // The walk-in's birth date, age and sex, civil status (code 2 chooses
        // "Married") and address.
        QCOMPARE(header, (QStringList{"05/05/1985", "41/Male", "Married", "3 MABINI ST  ", "", "0", "2"}));
        QVERIFY(host->shown.isEmpty());
    }

    // A walk-in search that finds nobody says so and lists nobody: the
    // patient of the search before is gone, so Display cannot take him.
    void aWalkInSearchThatFindsNobodySaysSo() {
        QStringList said;
        int rows = -1;
        host->onModal([&](QDialog* d) {
            auto* g = tst::ctl<grid::FlexGrid>(*d, "grdOutPatient");
            [&] { QCOMPARE(g->TextMatrix(1, 1), walkIn); }(); // the handed name finds him
            auto* name = tst::ctl<QLineEdit>(*d, "txtName");
            name->setText("ZZZ");
            QTest::keyClick(name, Qt::Key_Return);
            for (const ui::MessageBox& m : host->shown) said << m.text;
            rows = g->Rows();
            tst::ctl<QPushButton>(*d, "cmdDisplay")->click();
            [&] { QCOMPARE(host->lastText(), QString("Select a name first!")); }();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        frmCashPatient::Open("DELA PAZ, JOSE", "OR5001");
        QCOMPARE(said, QStringList{"No walk-in patient found for ZZZ."});
        QCOMPARE(rows, 1); // the headings only
        QVERIFY(!frmOutPatient::isLoaded());
    }

    // Refusals: a receipt with no exam of the section, Display in another
    // mode; the request window is neither shown nor left loaded.
    void refusals_data() {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("another section's receipt") << "OR5002"
                                                   << "Walk In"
                                                   << "No paid exam of this section is listed under O.R. No. OR5002.";
        QTest::newRow("no receipt") << ""
                                    << "Walk In"
                                    << "No paid exam of this section is listed under O.R. No. .";
        QTest::newRow("out-patient mode") << "OR5001"
                                          << "Out-Patient"
                                          << "Select a name first!";
    }
    void refusals() {
        QFETCH(QString, receipt);
        QFETCH(QString, mode);
        QFETCH(QString, message);
        host->onModal([&](QDialog* d) {
            auto* g = tst::ctl<grid::FlexGrid>(*d, "grdOutPatient");
            g->setRow(1);
            tst::ctl<QComboBox>(*d, "cboSearchBy")->setCurrentText(mode);
            tst::ctl<QPushButton>(*d, "cmdDisplay")->click();
            [&] {
                QCOMPARE(host->lastText(), message);
                QVERIFY(frmCashPatient::isLoaded());
                QVERIFY(!frmOutPatient::isLoaded());
            }();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        frmCashPatient::Open("DELA PAZ, JOSE", receipt);
        QVERIFY(!frmOutPatient::CashRequest);
    }
};

RIS_TEST(TstCashPatients)
#include "tst_cashpatients.moc"
