// Typed text with an apostrophe, "%" or "_" is matched as itself, on every
// search path that takes a part of a name.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/Statement.h>
#include <lookup/clsAssessInfo.h>
#include <lookup/clsRadiologist.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

using tst::TestDb;

namespace {
QStringList hospNums(const db::Recordset& rs) {
    QStringList out;
    for (const auto& row : rs.rows()) out << db::Recordset::textOf(row.value(rs.indexOf("HospNum")));
    out.sort();
    return out;
}
} // namespace

class TstSpecialChars : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        // A name stored with the backtick that the windows put for an apostrophe.
        TestDb::exec("INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('L0009', 'O`NEILL', 'KATE');\n"
                     "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('L0010', '100 PERCENT', 'NOT');\n");
    }

    // The cash-assessment listing (walk-in and cash patients, by last name).
    void patientListing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe") << "O'NEIL" << QStringList{"L0003", "L0009"};
        QTest::newRow("apostrophe lower case") << "o'neil" << QStringList{"L0003", "L0009"};
        QTest::newRow("backtick") << "O`NEILL" << QStringList{"L0009"};
        QTest::newRow("percent") << "100%" << QStringList{"L0004"};
        QTest::newRow("underscore") << "A_" << QStringList{"L0005"};
        QTest::newRow("letter where underscore stood") << "AX" << QStringList{"L0006"};
        QTest::newRow("lone percent") << "%" << QStringList{};
        QTest::newRow("backslash") << "\\" << QStringList{};
    }
    void patientListing() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        ui::ScriptedUiHost host;
        const auto rs = lookup::AssessInfo().PatientList(1, 3, typed);
        QCOMPARE(rs ? hospNums(*rs) : QStringList{}, found);
        QVERIFY(host.shown.isEmpty());
    }

    void registeredOutPatients_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe") << "O'NE" << QStringList{"L0003"};
        QTest::newRow("percent matches nothing") << "%" << QStringList{};
        QTest::newRow("underscore matches nothing") << "_" << QStringList{};
    }
    void registeredOutPatients() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        const db::Recordset rs = lookup::Statement("VIZIVEDUR..spGlobal_RegisteredOPD", {"0", "0", typed}).run();
        QCOMPARE(hospNums(rs), found);
    }

    // A doctor's name with an apostrophe: exact look-up by a name part opens
    // the list with just that doctor.
    void doctorWithApostrophe() {
        ui::ScriptedUiHost host;
        QStringList listed;
        host.onModal([&](QDialog* d) {
            listed = lt::column(*lt::gridOf(d, "grdDispWindow"), 2);
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        lookup::clsRadiologist rad;
        QVERIFY(rad.Validate("O'NEIL"));
        QCOMPARE(listed, QStringList{"LD04"});
        QCOMPARE(rad.DoctorID, QString("LD04"));
        QCOMPARE(rad.LastName, QString("O'NEIL"));
        // Wildcards typed alone match no doctor.
        QVERIFY(!rad.Validate("%"));
        QVERIFY(!rad.Validate("_"));
        QCOMPARE(host.lastText(), QString("Item does not exists."));
    }
};

RIS_TEST(TstSpecialChars)
#include "tst_searchchars.moc"
