// The default radiologist window: the department's row shown, a doctor found
// by last name, the save of the row with its audit row and the session's
// default, a name not on file, a department without a row.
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

    // A name not on file never keeps another doctor's code: the boxes empty
    // and the save is refused, the stored row unchanged.
    void aNameNotOnFileIsNotSavedWithAnotherDoctorsCode() {
        auto& w = open();
        typeLastName(w, "NOBODY");
        QCOMPARE(box(w, "txtCode")->text(), QString());
        QCOMPARE(box(w, "txtFname")->text(), QString());
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(w, "cmdOk")->click();
        QCOMPARE(host->lastText(), QString("Please select a radiologist on file."));
        QVERIFY(setup::frmDefaultRadio::isLoaded());
        QCOMPARE(stored("XR"), QString("LD01|SANTOS|MARIA|LOPEZ"));
        QCOMPARE(audits("ADMIN"), 0);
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
