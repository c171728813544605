// The nuclear-medicine reference values: adding references to an exam,
// their numbering, the numbers-only boxes and the missing-exam refusal.
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/frmNucBuildResult.h>
#include <platform/grid/flexgrid.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using editor::frmNucBuildResult;

namespace {
// Looks up a child control by type and name, and aborts the run with qFatal when it is absent, so
// callers never check for null.
template <class T> T* nucControl(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
} // namespace

class TstNucReference : public QObject {
    Q_OBJECT
private slots:
    void init() {
        et::fresh();
        // Every test here runs with the nuclear-medicine department as the current one.
        session().CurrentDeptForm = "NUCLEAR";
    }
    void cleanup() { frmNucBuildResult::Unload(); }

    void addsReferencesAndListsThem() {
        ui::ScriptedUiHost host;
        frmNucBuildResult& w = frmNucBuildResult::instance();
        w.chooseExam("NM01", "THYROID SCAN");
        nucControl<QLineEdit>(w, "txtMinValue")->setText("0.5");
        nucControl<QLineEdit>(w, "txtMaxValue")->setText("4.5");
        // The leading and trailing spaces are trimmed before storing, as the stored " 0.5 - 4.5 "
        // becoming "0.5 - 4.5" shows.
        nucControl<QPlainTextEdit>(w, "txtNormalValue")->setPlainText(" 0.5 - 4.5 ");
        nucControl<QLineEdit>(w, "txtUnits")->setText("mIU/L");
        nucControl<QLineEdit>(w, "txtGuide")->setText("adult's range");
        // Option2 is stored as Gender 'F'. The second add, made after the boxes were emptied,
        // stores an empty gender.
        nucControl<QRadioButton>(w, "Option2")->setChecked(true);
        nucControl<QPushButton>(w, "cmdAdd")->click();
        QCOMPARE(host.lastText(), QString("Data Successfully Added."));
        nucControl<QPushButton>(w, "cmdAdd")->click(); // the same again, with the boxes emptied
        const db::Recordset r =
            db::open("SELECT NucCode, MinValue, MaxValue, NormalValue, Units, Gender, Guide FROM tbNucBuild "
                     "ORDER BY NucCode");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.text("NormalValue"), QString("0.5 - 4.5"));
        QCOMPARE(r.text("Gender"), QString("F"));
        QCOMPARE(r.text("Guide"), QString("adult's range")); // stored as typed
        QCOMPARE(r.textAt(1, "Gender"), QString());
        // Each add gets a NucCode larger than the previous one.
        QVERIFY(r.textAt(1, "NucCode").toInt() > r.text("NucCode").toInt());
        // The log remark joins the entered values after "Add Refference; +". Descending order
        // brings the first add's remark to the top, ahead of the remark from the empty add.
        QCOMPARE(db::open("SELECT Remarks FROM tbBuildUserUpdateLog ORDER BY Remarks DESC").text("Remarks"),
                 QString("Add Refference; +0.5 4.5 0.5 - 4.5 mIU/L F adult's range "));
        auto* g = nucControl<FlexGrid>(w, "MSHFlexGrid1");
        // Three rows are the header plus the two added references.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 0), QString("0.5 - 4.5"));
        QVERIFY(!nucControl<QRadioButton>(w, "Option2")->isChecked());
    }

    void numberingStaysAboveEveryStoredReference() {
        // The seeded codes are 0 and 1 for NM01 and 5 for NM02. The new code is 6, one above the
        // highest code of any exam, not 2.
        db::execute("INSERT INTO tbNucBuild (NucCode, ItemID) VALUES (0, 'NM01'), (1, 'NM01'), (5, 'NM02')");
        ui::ScriptedUiHost host;
        frmNucBuildResult& w = frmNucBuildResult::instance();
        w.chooseExam("NM01", "THYROID SCAN");
        nucControl<QPushButton>(w, "cmdAdd")->click();
        QCOMPARE(et::count("SELECT MAX(NucCode) FROM tbNucBuild"), 6);
    }

    void refusals() {
        ui::ScriptedUiHost host;
        frmNucBuildResult& w = frmNucBuildResult::instance();
        // With no exam chosen, Add is refused and nothing is stored.
        nucControl<QPushButton>(w, "cmdAdd")->click();
        QCOMPARE(host.lastText(), QString("No Exam Selected"));
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbNucBuild"), 0);
        auto* min = nucControl<QLineEdit>(w, "txtMinValue");
        QTest::keyClicks(min, "0.5");
        QCOMPARE(min->text(), QString("0.5"));
        // A non-numeric keystroke empties the whole box instead of only dropping the "x".
        QTest::keyClicks(min, "x");
        QCOMPARE(min->text(), QString());
    }
};

RIS_TEST(TstNucReference)
#include "tst_nucreference.moc"
