// The rights items editor: adding and changing items, the grid not
// overwriting an item being added, bad input in its boxes.
#include "securitytestutil.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <security/frmProgSettings.h>
#include <session/session.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

class TstProgSettings : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("ADMIN", "admin");
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        delete host;
        host = nullptr;
    }

    void addsAnItemWithTheNextCode() {
        auto& f = frmProgSettings::instance();
        QCOMPARE(f.grdAccess->Rows(), 52);   // heading + 51 items
        QVERIFY(!f.cmdSave->isEnabled());
        QVERIFY(!f.fmeProperties->isEnabled());
        f.cmdAdd->click();
        QCOMPARE(f.txtCode->text(), QString("(NEW)"));
        QVERIFY(f.chkStatus->isChecked());
        f.txtDescription->setText("Doctor's schedule");
        // Clicking a row while adding leaves the new item as it is.
        f.grdAccess->setRow(3);
        emit f.grdAccess->Click();
        QCOMPARE(f.txtCode->text(), QString("(NEW)"));
        host->answer(ui::vbOK);
        f.cmdSave->click();
        QCOMPARE(host->lastText(), QString("Record Successfully Added"));
        const db::Recordset r = db::open("SELECT Description, Status FROM tbRadioUserSettings WHERE ItemID = 52");
        QCOMPARE(r.text("Description"), QString("Doctor's schedule"));
        QCOMPARE(r.text("Status"), QString("A"));
        QCOMPARE(db::open("SELECT Description FROM tbRadioUserSettings WHERE ItemID = 3").text(0),
                 QString("IN-PATIENT REQUEST ENTRY"));
        QVERIFY(f.cmdAdd->isEnabled());
        QVERIFY(!f.cmdSave->isEnabled());
    }

    void editsTheShownItem() {
        auto& f = frmProgSettings::instance();
        f.txtSearchText->setText("dictionary");
        f.cmdSearch->click();
        QCOMPARE(f.grdAccess->Rows(), 2);
        f.grdAccess->setRow(1);
        emit f.grdAccess->Click();
        QCOMPARE(f.txtCode->text(), QString("50"));
        f.cmdEdit->click();
        f.txtDescription->setText("DICTIONARY (ADD WORDS)");
        f.chkStatus->setChecked(false);
        host->answer(ui::vbOK);
        f.cmdSave->click();
        const db::Recordset r = db::open("SELECT Description, Status FROM tbRadioUserSettings WHERE ItemID = 50");
        QCOMPARE(r.text("Description"), QString("DICTIONARY (ADD WORDS)"));
        QCOMPARE(r.text("Status"), QString("I"));
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbRadioUserSettings"), 51);
    }

    void aChangeOfAnItemThatIsGoneIsReportedNotClaimed() {
        auto& f = frmProgSettings::instance();
        f.cmdEdit->click();
        f.txtCode->setText("999");
        f.txtDescription->setText("X");
        f.cmdSave->click();
        QCOMPARE(host->shown.size(), 1);
        QVERIFY(host->lastText().contains("There is no item with the code 999."));
        QVERIFY(f.cmdSave->isEnabled());
    }

    void badInputInTheSearchBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("apostrophe") << "it's";
        QTest::newRow("wildcards") << "%";
        QTest::newRow("overlong") << QString(400, 'Q');
    }
    void badInputInTheSearchBox() {
        QFETCH(QString, typed);
        auto& f = frmProgSettings::instance();
        f.txtSearchText->setText(typed);
        f.cmdSearch->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(sectst::messages(*host).join(" / ")));
        QCOMPARE(f.grdAccess->Rows(), 52);   // no match: the previous list stays
        QVERIFY(f.txtDescription->maxLength() <= 100);
    }
};

RIS_TEST(TstProgSettings)
#include "tst_progsettings.moc"
