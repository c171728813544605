// The rights items editor: adding and changing items, the grid not
// overwriting an item being added, bad input in its boxes.
#include "securitytestutil.h"
#include "support/controls.h"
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

// Each test starts on a fresh demo database logged in as ADMIN, with 51 rights items. The scripted
// host is created in init and deleted in cleanup.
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
        // Save and the properties box stay disabled until Add or Edit is pressed.
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "grdAccess")->Rows(), 52); // heading + 51 items
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
        QVERIFY(!tst::ctl<QGroupBox>(f, "fmeProperties")->isEnabled());
        tst::ctl<QPushButton>(f, "cmdAdd")->click();
        // A new item shows "(NEW)" instead of a code and starts active.
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtCode")->text(), QString("(NEW)"));
        QVERIFY(tst::ctl<QCheckBox>(f, "chkStatus")->isChecked());
        // The apostrophe must be saved unchanged.
        tst::ctl<QLineEdit>(f, "txtDescription")->setText("Doctor's schedule");
        // Clicking a row while adding leaves the new item as it is.
        tst::ctl<grid::FlexGrid>(f, "grdAccess")->setRow(3);
        emit tst::ctl<grid::FlexGrid>(f, "grdAccess")->Click();
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtCode")->text(), QString("(NEW)"));
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("Record Successfully Added"));
        // The new item gets code 52, one past the 51 demo items. The ticked status is stored as
        // "A", and item 3 is left untouched.
        const db::Recordset r = db::open("SELECT Description, Status FROM tbRadioUserSettings WHERE ItemID = 52");
        QCOMPARE(r.text("Description"), QString("Doctor's schedule"));
        QCOMPARE(r.text("Status"), QString("A"));
        QCOMPARE(db::open("SELECT Description FROM tbRadioUserSettings WHERE ItemID = 3").text(0),
                 QString("IN-PATIENT REQUEST ENTRY"));
        // After the save, Add is enabled again and Save is disabled.
        QVERIFY(tst::ctl<QPushButton>(f, "cmdAdd")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
    }

    void editsTheShownItem() {
        auto& f = frmProgSettings::instance();
        tst::ctl<QLineEdit>(f, "txtSearchText")->setText("dictionary");
        tst::ctl<QPushButton>(f, "cmdSearch")->click();
        // Two rows: the heading and the one match, item 50.
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "grdAccess")->Rows(), 2);
        tst::ctl<grid::FlexGrid>(f, "grdAccess")->setRow(1);
        emit tst::ctl<grid::FlexGrid>(f, "grdAccess")->Click();
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtCode")->text(), QString("50"));
        tst::ctl<QPushButton>(f, "cmdEdit")->click();
        tst::ctl<QLineEdit>(f, "txtDescription")->setText("DICTIONARY (ADD WORDS)");
        // Unticking the status is stored as "I". The count stays 51, so an edit never inserts.
        tst::ctl<QCheckBox>(f, "chkStatus")->setChecked(false);
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        const db::Recordset r = db::open("SELECT Description, Status FROM tbRadioUserSettings WHERE ItemID = 50");
        QCOMPARE(r.text("Description"), QString("DICTIONARY (ADD WORDS)"));
        QCOMPARE(r.text("Status"), QString("I"));
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbRadioUserSettings"), 51);
    }

    void aChangeOfAnItemThatIsGoneIsReportedNotClaimed() {
        auto& f = frmProgSettings::instance();
        // Edit without picking a row. Code 999 matches no item, so exactly one message names it
        // and Save stays enabled for another try.
        tst::ctl<QPushButton>(f, "cmdEdit")->click();
        tst::ctl<QLineEdit>(f, "txtCode")->setText("999");
        tst::ctl<QLineEdit>(f, "txtDescription")->setText("X");
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        QCOMPARE(host->shown.size(), 1);
        QVERIFY(host->lastText().contains("There is no item with the code 999."));
        QVERIFY(tst::ctl<QPushButton>(f, "cmdSave")->isEnabled());
    }

    void badInputInTheSearchBox_data() {
        QTest::addColumn<QString>("typed");
        // An apostrophe, a SQL wildcard and a 400-character string must each search without any
        // message box.
        QTest::newRow("apostrophe") << "it's";
        QTest::newRow("wildcards") << "%";
        QTest::newRow("overlong") << QString(400, 'Q');
    }
    void badInputInTheSearchBox() {
        QFETCH(QString, typed);
        auto& f = frmProgSettings::instance();
        tst::ctl<QLineEdit>(f, "txtSearchText")->setText(typed);
        tst::ctl<QPushButton>(f, "cmdSearch")->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(sectst::messages(*host).join(" / ")));
        // The description box must also limit input to 100 characters or fewer.
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "grdAccess")->Rows(), 52); // no match: the previous list stays
        QVERIFY(tst::ctl<QLineEdit>(f, "txtDescription")->maxLength() <= 100);
    }
};

RIS_TEST(TstProgSettings)
#include "tst_progsettings.moc"
