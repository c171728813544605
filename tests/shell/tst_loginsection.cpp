// The section a log-in starts in: the first of the department's sections
// that the user's rights row names (TECH01: X-ray only; RAD02: ultrasound,
// MRI, mammography, OB ultrasound and nuclear medicine, of which mammography
// comes first), and the department's first section (CT scan) for a user of
// every section, as before. The same at the program's start and at the
// log-in after a Log Off, with that section's set-up loaded.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <session/session.h>

#include <QLineEdit>
#include <QPushButton>

class TstLoginSection : public QObject {
    Q_OBJECT

    static QString started() {
        const Session& s = session();
        return QStringList({s.CurrentRevenueID, s.CurrentGtype, s.CurrentDeptForm, s.DeptSetup.RevenueID,
                            s.RevenueSections[size_t(s.CurrentDeptSlot)].RevenueID})
            .join(QLatin1Char(' '));
    }

private slots:
    void cleanup() { shelltest::finish(); }

    void aUserStartsInASectionHeHoldsARightTo_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("section"); // revenue code, number, keyword, set-up row, slot
        QTest::newRow("ADMIN, every section") << "ADMIN"
                                              << "admin"
                                              << "CT 1 CTSCAN CT CT";
        QTest::newRow("REC01, every section") << "REC01"
                                              << "rec01"
                                              << "CT 1 CTSCAN CT CT";
        QTest::newRow("RAD01, X-ray and CT") << "RAD01"
                                             << "rad01"
                                             << "CT 1 CTSCAN CT CT";
        QTest::newRow("RAD02, no CT nor X-ray") << "RAD02"
                                                << "rad02"
                                                << "MM 5 MAMMO MM MM";
        QTest::newRow("TECH01, X-ray only") << "TECH01"
                                            << "tech01"
                                            << "XR 2 XRAY XR XR";
    }
    void aUserStartsInASectionHeHoldsARightTo() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, section);
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* main = shelltest::start(host, user, password);
        QVERIFY(main);
        QCOMPARE(started(), section);

        // Log Off, and the same user's log-in after the administrator's.
        main->show();
        shelltest::answerLogin(host, "ADMIN", "admin");
        QTest::mouseClick(tst::ctl<QPushButton>(*main, "cmdLogOff"), Qt::LeftButton);
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        QCOMPARE(started(), QString("CT 1 CTSCAN CT CT"));
        shelltest::answerLogin(host, user, password);
        QTest::mouseClick(tst::ctl<QPushButton>(*main, "cmdLogOff"), Qt::LeftButton);
        QCOMPARE(session().UserEmployeeCode, user);
        QCOMPARE(started(), section);
        QCOMPARE(shelltest::endedCount(), 0);
    }
};

RIS_TEST(TstLoginSection)
#include "tst_loginsection.moc"
