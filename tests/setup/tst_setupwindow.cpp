// The set-up window's loading (fill order and its change rules, a section
// without a row, unreadable flags) and its save (confirmation, acting
// employee, the unified-sections switch of every row, the login department,
// a bad edit count, the session's record afterwards), and the mark-up
// frames' exception boxes with their "MU Limit" label.
#include "setuptest.h"
#include "support/testrunner.h"

#include <platform/registry.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

class TstSetupWindow : public st::WindowTest {
    Q_OBJECT

    static bool ticked(setup::frmSetup& w, const char* box) { return tst::ctl<QCheckBox>(w, box)->isChecked(); }
    static void setRow(const QString& assignments, const QString& department = "XR") {
        db::execute("UPDATE tbRadioSetup SET " + assignments + " WHERE Department = ?", {department});
    }

private slots:

    void theTabsAndSaveAppearOnceADepartmentIsChosen() {
        auto& w = st::window();
        QVERIFY(!tst::ctl<QTabWidget>(w, "SSTab1")->isVisibleTo(&w));
        QVERIFY(!tst::ctl<QPushButton>(w, "Command1")->isVisibleTo(&w));
        QCOMPARE(tst::ctl<QRadioButton>(w, "optDepartment_1")->toolTip().isEmpty(), false);
        QVERIFY(!tst::ctl<QRadioButton>(w, "optDepartment_12")->isVisibleTo(&w));
        st::chooseDepartment(w, "CT");
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QVERIFY(tst::ctl<QTabWidget>(w, "SSTab1")->isVisibleTo(&w));
        QVERIFY(tst::ctl<QPushButton>(w, "Command1")->isVisibleTo(&w));
    }

    // Filled in order, a box's rule unticks its partners: the last of the
    // excluding columns that is on stays ticked.
    void excludingFlagsKeepTheLastLoaded() {
        setRow("ResultFormatted = '1', SelectFormat = '1', VerifyByFingerPrint = '1', "
               "VerifyByPassword = '1', "
               "Film = '0', FilmStockCard = '1', AddNurseRequests = '1', SchedPerExam = '1'");
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        QVERIFY(!ticked(w, "chkNarrative"));
        QVERIFY(!ticked(w, "chkFormatted"));
        QVERIFY(ticked(w, "chkSelectFormat"));
        QVERIFY(!ticked(w, "chkThumbPrint"));
        QVERIFY(ticked(w, "chkPassword"));
        QVERIFY(ticked(w, "chkFilmStockCard"));
        QVERIFY(!tst::ctl<QCheckBox>(w, "chkFilmStockCard")->isEnabled());
        QVERIFY(ticked(w, "ChkSchedPerExam"));
        QVERIFY(!tst::ctl<QCheckBox>(w, "ChkSchedPerExam")->isEnabled());
        st::save(*host, w);
        QCOMPARE(st::stored("ResultFormatted"), QString("0"));
        QCOMPARE(st::stored("SelectFormat"), QString("1"));
        QCOMPARE(st::stored("VerifyByFingerPrint"), QString("0"));
    }

    // A number-read flag that is not a number reads as off, and the load goes
    // on to the end instead of leaving the previous department's values.
    void unreadableNumberFlagsReadOff() {
        setRow("ExStat = 'x', WalkIn = '', AllowPrepaidRequest = '1', PACSProvider = 'QUORRA'");
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        QVERIFY(!ticked(w, "chkExStat"));
        QVERIFY(!ticked(w, "chkWalkIn"));
        QVERIFY(ticked(w, "chkPrepaidRequests"));
        QVERIFY(tst::ctl<QRadioButton>(w, "optQuorra")->isChecked());
    }

    // Without a row the STAT rate shows 0 and the company mode Rate H; the
    // other mark-ups keep what the previous department showed; a save makes the row.
    void aSectionWithoutARow() {
        setRow("PMarkUp = '9', Markup = '4', company = '5'");
        db::execute("DELETE FROM tbRadioSetup WHERE Department = 'CT'");
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtMarkupRate")->text(), QString("4"));
        st::chooseDepartment(w, "CT");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtMarkupRate")->text(), QString("0"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtMrkupRate")->text(), QString("9"));
        QVERIFY(tst::ctl<QRadioButton>(w, "rbtnRateH")->isChecked());
        QVERIFY(tst::ctl<QRadioButton>(w, "rbtnOPDRate")->isChecked());
        QCOMPARE(st::stored("Department", "CT"), QString("<no row>"));
        st::save(*host, w);
        QCOMPARE(st::stored("PMarkUp", "CT"), QString("9"));
        QCOMPARE(st::stored("company", "CT"), QString("3"));
        QCOMPARE(st::stored("SavedBy", "CT"), QString("ADMIN"));
    }

    // With the login on saving, a refused confirmation stores nothing and
    // leaves the session as it was.
    void refusedConfirmationChangesNothing() {
        setRow("LoginID = '1'");
        common::LoadRadioSetup("XR");
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        tst::ctl<QCheckBox>(w, "chkBonzi")->setChecked(true);
        tst::ctl<QLineEdit>(w, "txtResultEdit")->setText("5");
        tst::ctl<QPushButton>(w, "Command1")->click(); // no password given: the dialog is cancelled
        QCOMPARE(host->lastText(), QString("Access denied!"));
        QCOMPARE(st::stored("Bonzi"), QString("0"));
        QVERIFY(!session().DeptSetup.Bonzi);
        QCOMPARE(session().DeptSetup.ResultEdit, 0);
    }

    // Turning the login on saving on asks nothing yet; the logged-in user is
    // the acting employee, never an earlier confirmation.
    void theActingEmployeeIsTheLoggedInUserUntilTheLoginIsOn() {
        session().VerifiedEmployeeID = "STALE";
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        tst::ctl<QCheckBox>(w, "chkLoginID")->setChecked(true);
        st::save(*host, w);
        QCOMPARE(st::stored("SavedBy"), QString("ADMIN"));
        QCOMPARE(st::stored("LoginID"), QString("1"));
        QVERIFY(session().DeptSetup.LoginID);
    }

    void unifiedSectionsIsWrittenToEveryRowZeroOnHandToOne() {
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        tst::ctl<QCheckBox>(w, "chkUnifiedSection")->setChecked(true);
        tst::ctl<QCheckBox>(w, "chkAllowZeroOnHand")->setChecked(true);
        st::save(*host, w);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioSetup WHERE COALESCE(UnifiedSections, '') <> '1'").text(0),
                 QString("0"));
        QCOMPARE(st::stored("AllowZeroOnHand", "XR"), QString("1"));
        QCOMPARE(st::stored("COALESCE(AllowZeroOnHand, '')", "CT"), QString(""));
        QVERIFY(session().DeptSetup.UnifiedSections);
        tst::ctl<QCheckBox>(w, "chkUnifiedSection")->setChecked(false);
        st::save(*host, w);
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbRadioSetup WHERE UnifiedSections = '0'").text(0),
                 db::open("SELECT COUNT(*) FROM tbRadioSetup").text(0));
    }

    void theChosenByModalityOptionIsTheLoginDepartment() {
        platform::SaveSetting("QUORRAVIZIVEDUR", "LOGINSETTINGS", "VizivedurDepartment", "7");
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        st::save(*host, w);
        QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", "LOGINSETTINGS", "VizivedurDepartment"), QString("7"));
        tst::ctl<QCheckBox>(w, "chkByDepartment")->setChecked(true);
        QVERIFY(tst::ctl<QGroupBox>(w, "fraByDepartment")->isEnabled());
        tst::ctl<QRadioButton>(w, "optByDepartment_2")->click();
        st::save(*host, w);
        QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", "LOGINSETTINGS", "VizivedurDepartment"), QString("2"));
        // Ticking the unified sections unticks "By Modality Enabilities" and disables its frame.
        tst::ctl<QCheckBox>(w, "chkUnifiedSection")->setChecked(true);
        QVERIFY(!ticked(w, "chkByDepartment"));
        QVERIFY(!tst::ctl<QGroupBox>(w, "fraByDepartment")->isEnabled());
    }

    void aBadEditCountStopsTheSaveBeforeAnythingChanges() {
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        tst::ctl<QCheckBox>(w, "chkColorScheme")->setChecked(true);
        tst::ctl<QLineEdit>(w, "txtResultEdit")->setText("");
        tst::ctl<QPushButton>(w, "Command1")->click();
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->shown[0].icon(), int(ui::vbCritical));
        QCOMPARE(st::stored("ColorScheme"), QString("0"));
        QVERIFY(!session().DeptSetup.ColorScheme);
    }

    // The saved rate basis, company mode and mark-ups act in this session at once.
    void theSessionWorksOnTheSavedRowAtOnce() {
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        QCOMPARE(session().DeptCashBasis.isEmpty() || session().DeptCashBasis == "2", true);
        tst::ctl<QRadioButton>(w, "rbtnCashRate")->setChecked(true);
        tst::ctl<QRadioButton>(w, "optHmoRates")->setChecked(true);
        tst::ctl<QRadioButton>(w, "optQuorra")->setChecked(true);
        st::save(*host, w);
        QCOMPARE(session().DeptCashBasis, QString("1"));
        QCOMPARE(session().DeptSetup.company, QString("5"));
        QCOMPARE(session().DeptSetup.PACSProvider, QString("QUORRA"));
    }

    // The four short "Exception from" boxes read on in a "MU Limit" label
    // beside them, on the same line of their mark-up frame; the beyond-hours
    // box says it whole and has none.
    void theExceptionBoxesReadOnInTheMuLimitLabel() {
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        w.show();
        tst::ctl<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
        QApplication::processEvents();
        QStringList labelled;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == "MU Limit") {
                auto* b = qobject_cast<QCheckBox*>(l->buddy());
                QVERIFY(b);
                QCOMPARE(b->text(), QString("Exception from"));
                QCOMPARE(l->parentWidget(), b->parentWidget());
                QVERIFY(l->isVisible());
                const QRect box(b->mapTo(&w, QPoint(0, 0)), b->size()), label(l->mapTo(&w, QPoint(0, 0)), l->size());
                QVERIFY2(label.left() >= box.right() - 2 && label.left() - box.right() < 40,
                         qPrintable(b->objectName()));
                QVERIFY2(label.top() < box.bottom() && box.top() < label.bottom(), qPrintable(b->objectName()));
                labelled << b->objectName();
            }
        labelled.sort();
        QCOMPARE(labelled, QStringList({"chkExER", "chkExHoliday", "chkExPortable", "chkExStat"}));
    }
};

RIS_TEST(TstSetupWindow)
#include "tst_setupwindow.moc"
