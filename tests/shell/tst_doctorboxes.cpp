// The requesting doctor's boxes of the windows that charge (out-patient,
// in-patient, receivable, cash assessment), each opened from the main window
// on the demo with its patient's doctor: a code typed over him that finds
// nothing, or whose pick list is given up, leaves the code box and the name
// beside it to one doctor, the one shown before; a code that finds a doctor
// shows him in both, in the window's own form of the name.
#include "shellfixture.h"
#include "support/testclock.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstDoctorBoxes : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    // Types `code` over the code box and presses Enter.
    static void typeCode(QDialog& w, const QString& code) {
        auto* box = tst::ctl<QLineEdit>(w, "txtDoctorID");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, code);
        QTest::keyClick(box, Qt::Key_Return);
    }

private slots:
    void init() {
        shelltest::prepare();
        tst::fixClock();
    }
    void cleanup() { shelltest::finish(); }

    void aLookUpWithoutADoctorKeepsTheDoctorShown_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("listed"); // several doctors match: their list is given up
        for (const char* w : {"out-patient", "in-patient", "receivable", "assessment"}) {
            QTest::addRow("%s, a code of no doctor", w) << QString(w) << "ZZZ" << false;
            QTest::addRow("%s, the list given up", w) << QString(w) << "SANT" << true;
        }
    }
    void aLookUpWithoutADoctorKeepsTheDoctorShown() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(bool, listed);
        QString before, beforeName, after, afterName, whileTyped = "not typed";
        QStringList said;
        QVERIFY(shelltest::inChargingWindow(host_, window, [&](QDialog& w) {
            auto* code = tst::ctl<QLineEdit>(w, "txtDoctorID");
            auto* name = tst::ctl<QLineEdit>(w, "txtDoctor");
            before = code->text(), beforeName = name->text();
            host_.clear();
            if (listed)
                host_.onModal([](QDialog* list) {
                    list->reject();
                    return int(QDialog::Rejected);
                });
            code->setFocus();
            code->selectAll();
            QTest::keyClicks(code, typed);
            whileTyped = name->text();
            QTest::keyClick(code, Qt::Key_Return);
            after = code->text(), afterName = name->text();
            for (const auto& m : host_.shown) said << m.text;
        }));
        QVERIFY2(!before.trimmed().isEmpty() && before != "0" && !beforeName.trimmed().isEmpty(),
                 qPrintable(before + " " + beforeName));
        // No name stands beside a code being typed.
        QCOMPARE(whileTyped, QString());
        QCOMPARE(after + " | " + afterName, before + " | " + beforeName);
        QCOMPARE(said, listed ? QStringList{} : QStringList{"Item does not exists."});
    }

    void aDoctorFoundTakesBothBoxes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("out-patient") << "out-patient"
                                     << "DELA SANTA, ROSA M";
        QTest::newRow("in-patient") << "in-patient"
                                    << "DELA SANTA, ROSA M";
        QTest::newRow("receivable") << "receivable"
                                    << "DELA SANTA, ROSA M";
        QTest::newRow("assessment") << "assessment"
                                    << "DR. DELA SANTA,ROSA M";
    }
    void aDoctorFoundTakesBothBoxes() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QString shown;
        QVERIFY(shelltest::inChargingWindow(host_, window, [&](QDialog& w) {
            typeCode(w, QStringLiteral("ZZZ"));
            typeCode(w, QStringLiteral("ld03"));
            shown = tst::ctl<QLineEdit>(w, "txtDoctorID")->text() + " | " + tst::ctl<QLineEdit>(w, "txtDoctor")->text();
        }));
        QCOMPARE(shown, "LD03 | " + name);
    }
};

RIS_TEST(TstDoctorBoxes)
#include "tst_doctorboxes.moc"
