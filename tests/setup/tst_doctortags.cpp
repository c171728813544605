// The doctor master windows: reader and resident tags with the login link
// (shown as stored, both tags kept unless the user chooses one, written for
// the doctor looked up), and a reader's title and name extension with its
// audit row.
#include "setuptest.h"
#include "support/testrunner.h"

#include <setup/frmChangeTitle.h>
#include <setup/frmRadiologist.h>

#include <QLineEdit>
#include <QTest>

class TstDoctorTags : public st::WindowTest {
    Q_OBJECT

    template <class W> static QLineEdit* box(W& w, const char* name) { return tst::ctl<QLineEdit>(w, name); }
    template <class W> static void lookUp(W& w, const QString& code) {
        box(w, "txtDoctorID")->setText(code);
        QTest::keyClick(box(w, "txtDoctorID"), Qt::Key_Return);
    }
    static QString tags(const QString& doctor) {
        const db::Recordset r =
            db::open("SELECT Radiologist, Resident, UserID FROM tbCoDoctor WHERE DoctorID = ?", {doctor});
        return r.text(0) + "|" + r.text(1) + "|" + r.text(2);
    }
    static QString chosen(setup::frmRadiologist& w) {
        QString s;
        for (const char* o : {"chkRadiologist_0", "chkRadiologist_1"})
            s += tst::ctl<QRadioButton>(w, o)->isChecked() ? "1" : "0";
        return s;
    }

private slots:
    // The stored tags are shown as they are, and an Update writes them back
    // unless the user chooses one: a doctor stored with both tags shows both
    // and keeps both, so he stays a reader; a choice makes him one or the other.
    void storedTagsAreShownAndKept_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("clicked"); // the option the user clicks; -1: none
        QTest::addColumn<QString>("saved");
        QTest::newRow("reader") << "Y|N"
                                << "10" << -1 << "Y|N";
        QTest::newRow("resident") << "N|Y"
                                  << "01" << -1 << "N|Y";
        QTest::newRow("both") << "Y|Y"
                              << "11" << -1 << "Y|Y";
        QTest::newRow("neither") << "N|N"
                                 << "00" << -1 << "N|N";
        QTest::newRow("both, reader chosen") << "Y|Y"
                                             << "11" << 0 << "Y|N";
        QTest::newRow("both, resident chosen") << "Y|Y"
                                               << "11" << 1 << "N|Y";
    }
    void storedTagsAreShownAndKept() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, clicked);
        QFETCH(QString, saved);
        db::execute("UPDATE tbCoDoctor SET Radiologist = ?, Resident = ?, UserID = 'RAD01' WHERE "
                    "DoctorID = 'LD02'",
                    {stored.section('|', 0, 0), stored.section('|', 1, 1)});
        auto& w = setup::frmRadiologist::instance();
        lookUp(w, "LD02");
        QCOMPARE(box(w, "txtDoctorName")->text(), QString("SANTIAGO, PEDRO "));
        QCOMPARE(box(w, "txtEmployeeCode")->text(), QString("RAD01"));
        QCOMPARE(chosen(w), shown);
        if (clicked >= 0) tst::ctl<QRadioButton>(w, clicked == 0 ? "chkRadiologist_0" : "chkRadiologist_1")->click();
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmdTagRad")->click();
        QCOMPARE(host->lastText(), QString("Data successfully saved."));
        QCOMPARE(tags("LD02"), saved + "|RAD01");
    }

    void aChosenTagAndLoginAreWritten() {
        auto& w = setup::frmRadiologist::instance();
        lookUp(w, "LR12");
        QCOMPARE(box(w, "txtEmployeeCode")->text(), QString()); // no login: none is proposed
        tst::ctl<QRadioButton>(w, "chkRadiologist_0")->click();
        QCOMPARE(chosen(w), QString("10"));
        box(w, "txtEmployeeCode")->setText("USER1");
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmdTagRad")->click();
        QCOMPARE(tags("LR12"), QString("Y|N|USER1"));
    }

    // Tags are written only for the doctor whose tags are shown.
    void anUpdateNeedsTheDoctorLookedUp_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing looked up") << "";
        QTest::newRow("another code typed after the look-up") << "LD03";
    }
    void anUpdateNeedsTheDoctorLookedUp() {
        QFETCH(QString, typed);
        const QString before = tags("LD03");
        auto& w = setup::frmRadiologist::instance();
        if (!typed.isEmpty()) {
            lookUp(w, "LR12");
            box(w, "txtDoctorID")->setText(typed);
            tst::ctl<QRadioButton>(w, "chkRadiologist_1")->click();
        }
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmdTagRad")->click();
        QCOMPARE(host->lastText(), QString("No doctor is selected. \nInput Doctor's Code in text "
                                           "area and press Enter to search."));
        QCOMPARE(tags("LD03"), before);
    }

    // A reader's title and extension: shown with apostrophes, stored with
    // backticks, audited with the old and new texts.
    void aReadersTitleIsChangedAndAudited() {
        db::execute("UPDATE tbCoDoctor SET Position = 'Head`s Deputy' WHERE DoctorID = 'LD01'");
        auto& w = setup::frmChangeTitle::instance();
        QVERIFY(!tst::ctl<QPushButton>(w, "cmbSave")->isEnabled());
        lookUp(w, "LD01");
        QCOMPARE(box(w, "txtTitle")->text(), QString("Head's Deputy"));
        QCOMPARE(box(w, "Text1")->text(), QString("M.D., FPCR"));
        box(w, "txtTitle")->setText("Chief's Radiologist");
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmbSave")->click();
        QCOMPARE(host->lastText(), QString("Done."));
        const db::Recordset r = db::open("SELECT Position, Title FROM tbCoDoctor WHERE DoctorID = 'LD01'");
        QCOMPARE(r.text(0) + "|" + r.text(1), QString("Chief`s Radiologist|M.D., FPCR"));
        QCOMPARE(db::open("SELECT EmployeeID, Remarks FROM tbBuildUserUpdateLog WHERE Remarks LIKE "
                          "'Change Doctor%'")
                     .text(1),
                 QString("Change Doctor`s Title SANTOS, MARIA LOPEZ From Head`s Deputy To Chief`s "
                         "Radiologist And Doctors "
                         "Extension Name From M.D., FPCR to M.D., FPCR "));
        QCOMPARE(box(w, "txtDoctorID")->text(), QString());
        QVERIFY(!tst::ctl<QPushButton>(w, "cmbSave")->isEnabled());
    }

    // Only a reader looked up can be saved; a code typed afterwards must be looked up.
    void onlyTheReaderLookedUpCanBeSaved_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typedAfter");
        QTest::newRow("not a reader") << "LR12"
                                      << "";
        QTest::newRow("no such doctor") << "ZZ99"
                                        << "";
        QTest::newRow("code changed after the look-up") << "LD01"
                                                        << "LD02";
    }
    void onlyTheReaderLookedUpCanBeSaved() {
        QFETCH(QString, code);
        QFETCH(QString, typedAfter);
        auto& w = setup::frmChangeTitle::instance();
        lookUp(w, code);
        if (!typedAfter.isEmpty()) QTest::keyClicks(box(w, "txtDoctorID"), "2");
        QVERIFY(!tst::ctl<QPushButton>(w, "cmbSave")->isEnabled());
    }
};

RIS_TEST(TstDoctorTags)
#include "tst_doctortags.moc"
