// The default radiologist window: the department's row shown, a doctor found
// by last name, the save of the row with its audit row and the session's
// default, a name or a typed code not on file, a department without a row.
#include "setuptest.h"
#include "support/testrunner.h"

#include <setup/frmDefaultRadio.h>

#include <QLineEdit>
#include <QTest>

class TstDefaultRadio : public st::WindowTest {
    Q_OBJECT

    static setup::frmDefaultRadio& open() { return setup::frmDefaultRadio::instance(); }
    static QLineEdit* box(setup::frmDefaultRadio& w, const char* name) { return tst::ctl<QLineEdit>(w, name); }
    static void typeLastName(setup::frmDefaultRadio& w, const QString& text) {
        QLineEdit* b = box(w, "txtSname");
        b->clear();
        QTest::keyClicks(b, text);
        emit b->editingFinished();
    }
    static QString stored(const QString& department) {
        const db::Recordset r = db::open("SELECT Code, LastName, FirstName, MiddleName FROM tbRadDefaultRadiologist "
                                         "WHERE RevenueID = ?",
                                         {department});
        return r.isEmpty() ? QString("<none>")
                           : QStringList{r.text(0), r.text(1), r.text(2), r.text(3)}.join(QLatin1Char('|'));
    }
    static int audits(const QString& employee) {
        return db::open("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE EmployeeID = ? AND Remarks = ?",
                        {employee, QString("SAVE DEFAULT RADIOLOGIST")})
            .text(0)
            .toInt();
    }

private slots:
    void showsTheDepartmentsRow_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with a row") << "XR"
                                    << "LD01|SANTOS|MARIA|LOPEZ";
        QTest::newRow("without a row") << "CT"
                                       << "|||";
    }
    void showsTheDepartmentsRow() {
        QFETCH(QString, department);
        QFETCH(QString, shown);
        common::SelectDepartment(department);
        auto& w = open();
        QCOMPARE(QStringList({box(w, "txtCode")->text(), box(w, "txtSname")->text(), box(w, "txtFname")->text(),
                              box(w, "txtMname")->text()})
                     .join(QLatin1Char('|')),
                 shown);
    }

    // Round trip: the doctor found by last name is stored with the audit row,
    // the session's default follows at once, and the next login reads it back.
    void aDoctorFoundByNameIsSavedAndBecomesTheDefault_data() {
        QTest::addColumn<QString>("department");
        QTest::newRow("replacing the row") << "XR";
        QTest::newRow("the first row of a department") << "CT";
    }
    void aDoctorFoundByNameIsSavedAndBecomesTheDefault() {
        QFETCH(QString, department);
        common::SelectDepartment(department);
        auto& w = open();
        typeLastName(w, "dela santa");
        QCOMPARE(box(w, "txtSname")->text(), QString("DELA SANTA"));
        QCOMPARE(box(w, "txtCode")->text(), QString("LD03"));
        tst::ctl<QPushButton>(w, "cmdOk")->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
        QVERIFY(!setup::frmDefaultRadio::isLoaded());
        QCOMPARE(stored(department), QString("LD03|DELA SANTA|ROSA|M"));
        QCOMPARE(audits("ADMIN"), 1);
        QCOMPARE(session().DefaultRadiologistCode, QString("LD03"));
        QCOMPARE(session().DefaultRadiologistName, QString("ROSA DELA SANTA"));
        common::LoadDefaultRadiologist();
        QCOMPARE(session().DefaultRadiologistCode, QString("LD03"));
        QCOMPARE(session().DefaultRadiologistName, QString("ROSA M DELA SANTA"));
        QCOMPARE(stored(department == "XR" ? "CT" : "XR"),
                 department == "XR" ? QString("<none>") : QString("LD01|SANTOS|MARIA|LOPEZ"));
    }

    // A name not on file is said so and never keeps another doctor's code:
    // the boxes empty and the save is refused, the stored row unchanged.
    void aNameNotOnFileIsNotSavedWithAnotherDoctorsCode() {
        auto& w = open();
        typeLastName(w, "NOBODY");
        QCOMPARE(host->lastText(), QString("Doctor NOBODY not found on file."));
        QCOMPARE(box(w, "txtCode")->text(), QString());
        QCOMPARE(box(w, "txtFname")->text(), QString());
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmdOk")->click();
        QCOMPARE(host->lastText(), QString("Please select a radiologist on file."));
        QVERIFY(setup::frmDefaultRadio::isLoaded());
        QCOMPARE(stored("XR"), QString("LD01|SANTOS|MARIA|LOPEZ"));
        QCOMPARE(audits("ADMIN"), 0);
    }

    // A code typed without Enter is looked up by Save: a doctor on file is
    // stored with his own names, never beside the names shown before; a
    // code not on file is said so and nothing is stored.
    void aCodeTypedWithoutEnterIsLookedUpBySave_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("storedRow");
        QTest::addColumn<QString>("sessionCode");
        QTest::newRow("a doctor on file") << "LD03" << QString() << "LD03|DELA SANTA|ROSA|M"
                                          << "LD03";
        QTest::newRow("a code not on file") << "ZZ99"
                                            << "Doctor ZZ99 not found on file."
                                            << "LD01|SANTOS|MARIA|LOPEZ" << QString();
    }
    void aCodeTypedWithoutEnterIsLookedUpBySave() {
        QFETCH(QString, code);
        QFETCH(QString, said);
        QFETCH(QString, storedRow);
        QFETCH(QString, sessionCode);
        const QString before = session().DefaultRadiologistCode;
        auto& w = open();
        QCOMPARE(box(w, "txtSname")->text(), QString("SANTOS"));
        box(w, "txtCode")->clear();
        QTest::keyClicks(box(w, "txtCode"), code);
        tst::ctl<QPushButton>(w, "cmdOk")->click();
        QCOMPARE(host->lastText(), said);
        QCOMPARE(stored("XR"), storedRow);
        QCOMPARE(session().DefaultRadiologistCode, sessionCode.isEmpty() ? before : sessionCode);
        QCOMPARE(setup::frmDefaultRadio::isLoaded(), sessionCode.isEmpty());
        QCOMPARE(audits("ADMIN"), sessionCode.isEmpty() ? 0 : 1);
    }

    void closeLeavesEverythingAsItWas() {
        const QString code = session().DefaultRadiologistCode;
        auto& w = open();
        typeLastName(w, "SANTIAGO");
        tst::ctl<QPushButton>(w, "cmdClose")->click();
        QVERIFY(!setup::frmDefaultRadio::isLoaded());
        QCOMPARE(stored("XR"), QString("LD01|SANTOS|MARIA|LOPEZ"));
        QCOMPARE(session().DefaultRadiologistCode, code);
    }
};

RIS_TEST(TstDefaultRadio)
#include "tst_defaultradio.moc"
