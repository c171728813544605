// The file-number frame of the assessment window: proposing the section's
// next number with the cash code, checking a typed number against the
// section's owners, and storing it with the counter moved on.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/frmAssess.h>
#include <common/ModFunc_DeptSetup.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charging::frmAssess;

class TstAssessFileNumbers : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmAssess* w = nullptr;

    template <class T> T* ctl(const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    QLineEdit* box(const QString& name) { return ctl<QLineEdit>(name); }
    void click(const QString& name) { QTest::mouseClick(ctl<QPushButton>(name), Qt::LeftButton); }

    void open() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = &frmAssess::instance();
        w->show();
        QCoreApplication::processEvents();
    }
    static void series(const QString& prefix, const QString& counter, const QString& cashCode) {
        db::execute(
            QStringLiteral(
                "UPDATE tbRadioSetup SET FileNoPrefix = ?, FileNumber = ?, CashFileNum = ? WHERE Department = 'XR'"),
            {prefix, counter, cashCode});
        common::LoadRadioSetup("XR");
    }
    static QString counter() {
        return db::open(QStringLiteral("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'"))
            .valueAt(0, 0)
            .toString();
    }
    static QString storedFor(const QString& hospNum) {
        return db::open(QStringLiteral("SELECT FileNum FROM tbRadFileNum WHERE RevenueID = 'XR' AND HospNum = ?"),
                        {hospNum})
            .valueAt(0, 0)
            .toString();
    }
    // SANTOS (H200) is the patient on screen; REYES (H300) holds X-7.
    void santosOnScreen() {
        box("txtSname")->setText("SANTOS");
        box("txtFname")->setText("ANA");
        box("txtMname")->setText("Q");
        box("txtHospNum")->setText("H200");
    }

private slots:
    void init() {
        optest::freshDepartment();
        tst::TestDb::exec(
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H200', 'SANTOS', 'ANA', 'Q');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('V200', 'H200');\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H300', 'REYES', 'BEN', 'C');\n"
            "INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum, ControlNum) VALUES ('XR', 'H300', 'X-7', 41);\n");
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        series("X-", "123", "C");
        session().RisSettings.FileNumEntry = true;
        ui::setHost(&host_);
        host_.clear();
        open();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
        session().RisSettings.FileNumEntry = false;
    }

    // "*New" proposes the series' next number behind the cash code and
    // leaves the counter alone; a stored counter with leading zeros is read
    // as a number.
    void newProposesTheNextNumber_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("cashCode");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("code, prefix, number") << "X-"
                                              << "123"
                                              << "C"
                                              << "CX-124";
        QTest::newRow("leading zeros") << ""
                                       << "000123"
                                       << ""
                                       << "124";
    }
    void newProposesTheNextNumber() {
        QFETCH(QString, prefix);
        QFETCH(QString, stored);
        QFETCH(QString, cashCode);
        QFETCH(QString, proposed);
        series(prefix, stored, cashCode);
        click("cmdNewFileNo");
        QCOMPARE(box("txtFileNumber")->text(), proposed);
        QVERIFY(host_.shown.isEmpty());
        QVERIFY(ctl<QPushButton>("cmdNewFileNo")->isEnabled());
        QVERIFY(ctl<QPushButton>("cmdSaveFileNum")->isEnabled());
        QCOMPARE(counter(), stored);
    }

    // A section without a series gives no number (not the bare cash code)
    // and asks; No cancels with both buttons usable.
    void sectionWithoutSeriesAsks() {
        tst::TestDb::exec("DELETE FROM tbRadioSetup WHERE Department = 'XR';\n");
        host_.answer(ui::vbNo);
        click("cmdNewFileNo");
        QCOMPARE(box("txtFileNumber")->text(), QString());
        QCOMPARE(host_.shown.size(), 2);
        QCOMPARE(host_.shown[0].text, QString("Do you want to generate a new File Number?"));
        QCOMPARE(host_.shown[0].title, QString("Confirmation"));
        QCOMPARE(host_.shown[0].defaultButton(), 1);
        QCOMPARE(host_.shown[1].text, QString("User cancelled the transaction!"));
        QVERIFY(ctl<QPushButton>("cmdNewFileNo")->isEnabled());
        QVERIFY(ctl<QPushButton>("cmdSaveFileNum")->isEnabled());
    }

    // The patient search fills the patient's stored number, or proposes one.
    void searchFillsOrProposesTheNumber_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stored number") << "X-55"
                                       << "X-55";
        QTest::newRow("none yet") << ""
                                  << "CX-124";
    }
    void searchFillsOrProposesTheNumber() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        if (!stored.isEmpty())
            db::execute(
                QStringLiteral("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'H200', ?)"),
                {stored});
        open();
        box("txtSname")->setText("SANTOS");
        click("cmdFind");
        QCOMPARE(box("txtHospNum")->text(), QString("H200"));
        QCOMPARE(box("txtFileNumber")->text(), shown);
    }

    // Save: an empty or blank box stores nothing; a number is stored for the
    // patient (trimmed) and the counter moves on, also for a typed number.
    void saveStoresAndMovesTheCounter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("counterAfter");
        QTest::newRow("empty") << ""
                               << ""
                               << "No file number found!"
                               << "123";
        QTest::newRow("a blank") << " "
                                 << ""
                                 << "No file number found!"
                                 << "123";
        QTest::newRow("typed") << " X-900 "
                               << "X-900"
                               << "File Number Saved!"
                               << "124";
        QTest::newRow("the patient's own") << "X-7"
                                           << "X-7"
                                           << "File Number Saved!"
                                           << "124";
    }
    void saveStoresAndMovesTheCounter() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QFETCH(QString, counterAfter);
        santosOnScreen();
        if (typed == "X-7") box("txtHospNum")->setText("H300"); // REYES's own number
        box("txtFileNumber")->setText(typed);
        click("cmdSaveFileNum");
        QCOMPARE(host_.lastText(), message);
        QCOMPARE(storedFor(box("txtHospNum")->text()), stored);
        QCOMPARE(counter(), counterAfter);
    }

    // A number another patient holds: leaving the box or saving asks; No
    // clears the box, Yes gives the computer-generated number (the owner's
    // control number plus one, ten digits). Nothing is stored for the patient
    // on screen.
    void anotherPatientsNumberAsks_data() {
        QTest::addColumn<bool>("onSave");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::newRow("leaving, No") << false << int(ui::vbNo) << "";
        QTest::newRow("leaving, Yes") << false << int(ui::vbYes) << "0000000042";
        QTest::newRow("saving, No") << true << int(ui::vbNo) << "";
        QTest::newRow("saving, Yes") << true << int(ui::vbYes) << "0000000042";
    }
    void anotherPatientsNumberAsks() {
        QFETCH(bool, onSave);
        QFETCH(int, answer);
        QFETCH(QString, box);
        santosOnScreen();
        host_.answer(answer);
        this->box("txtFileNumber")->setText("X-7");
        if (onSave) click("cmdSaveFileNum");
        else emit this->box("txtFileNumber")->editingFinished();
        QCOMPARE(host_.shown.size(), 1);
        QCOMPARE(
            host_.shown[0].text,
            QString("The File Num. X-7 is assigned to REYES, BEN C. Do you want to use a computer generated number?"));
        QCOMPARE(this->box("txtFileNumber")->text(), box);
        QCOMPARE(storedFor("H200"), QString());
        QCOMPARE(storedFor("H300"), QString("X-7"));
        QCOMPARE(counter(), QString("123"));
    }

    // The patient's own number is accepted on leaving the box without a question.
    void ownNumberIsAccepted() {
        santosOnScreen();
        box("txtHospNum")->setText("H300");
        box("txtFileNumber")->setText("X-7");
        emit box("txtFileNumber")->editingFinished();
        QVERIFY(host_.shown.isEmpty());
        QCOMPARE(box("txtFileNumber")->text(), QString("X-7"));
    }
};

RIS_TEST(TstAssessFileNumbers)
#include "tst_assessfilenumbers.moc"
