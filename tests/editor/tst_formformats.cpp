// Result form formats: giving an exam its format through the picker, new
// formats with the duplicate check, and changing a format.
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/frmBuildFormFormats.h>
#include <platform/grid/flexgrid.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using editor::frmBuildFormFormats;
using editor::frmSearchFormFormats;

namespace {
// Looks up a child widget of type T by its object name. A missing control stops the whole run
// through qFatal instead of returning null, so every caller can use the result directly.
template <class T> T* formatControl(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
// Reads FORMTYPE from the exam listing row for revenue XR and item LXR01, which is the exam these
// tests pick. text(0) is the first column of the first row, and saveNeedsAnExam relies on it
// reading as an empty string when no format was stored.
QString examFormat() {
    return db::open("SELECT FORMTYPE FROM tbBillExamListing WHERE RevenueID = 'XR' AND ItemID = 'LXR01'").text(0);
}
} // namespace

class TstFormFormats : public QObject {
    Q_OBJECT
private slots:
    // The three seeded formats drive every check below. F1 is active and F2 inactive, both under
    // XR, and C1 belongs to CT, so the picker, the duplicate check and the grid count each see a
    // known mix of sections and Active values.
    void init() {
        et::fresh();
        db::execute("INSERT INTO tbRadioFormFormats (FormType, FormDescription, Active, RevenueID) VALUES "
                    "('F1', 'CHEST FORM', '1', 'XR'), ('F2', 'BONE FORM', '0', 'XR'), ('C1', 'CT FORM', '1', 'CT')");
    }
    // Both windows are unloaded after each test so that text typed into them does not reach the
    // next test's instance().
    void cleanup() {
        frmBuildFormFormats::Unload();
        frmSearchFormFormats::Unload();
    }

    void examGetsTheFormatPicked() {
        ui::ScriptedUiHost host;
        frmBuildFormFormats& w = frmBuildFormFormats::instance();
        formatControl<QLineEdit>(w, "txtExamID")->setText("LXR01");
        // The search fills the exam name from the ID typed in txtExamID and leaves the format
        // boxes empty until a format is picked.
        formatControl<QPushButton>(w, "cmdSearch")->click();
        QCOMPARE(formatControl<QLineEdit>(w, "txtExam")->text(), QString("CHEST PA"));
        QVERIFY(formatControl<QLineEdit>(w, "txtFormatID")->text().isEmpty());
        // This handler answers the picker that cmdFormat opens. F2 is offered even though its
        // Active is '0', so the picker does not filter on Active.
        host.onModal([](QDialog* d) {
            auto* g = d->findChild<FlexGrid*>("grdDispWindow");
            g->setRow(2); // F2 BONE FORM after F1 (the section's formats only)
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        formatControl<QPushButton>(w, "cmdFormat")->click();
        QCOMPARE(formatControl<QLineEdit>(w, "txtFormatID")->text(), QString("F2"));
        QCOMPARE(formatControl<QLineEdit>(w, "txtFormat")->text(), QString("BONE FORM"));
        // Save writes the picked format onto the exam's listing row, and examFormat reads it back
        // from there.
        formatControl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("Record Saved."));
        QCOMPARE(examFormat(), QString("F2"));
        // Cancel in the picker leaves the boxes.
        host.onModal([](QDialog* d) {
            d->findChild<QPushButton*>("cmdCancel")->click();
            return d->result();
        });
        // This click uses the Cancel handler registered just above, which replaces the earlier
        // Select handler, so F2 from the first pick must still be in the box.
        formatControl<QPushButton>(w, "cmdFormat")->click();
        QCOMPARE(formatControl<QLineEdit>(w, "txtFormatID")->text(), QString("F2"));
    }

    // A format ID with no exam chosen is refused with a message, and nothing is written to the
    // listing row.
    void saveNeedsAnExam() {
        ui::ScriptedUiHost host;
        frmBuildFormFormats& w = frmBuildFormFormats::instance();
        formatControl<QLineEdit>(w, "txtFormatID")->setText("F1");
        formatControl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("Please select an exam first."));
        QCOMPARE(examFormat(), QString());
    }

    void newFormatsAndChanges() {
        ui::ScriptedUiHost host;
        frmBuildFormFormats& w = frmBuildFormFormats::instance();
        // cmdNewFormat opens the format editing part and cmdAdd starts a blank entry; a new entry
        // starts with Active checked.
        formatControl<QPushButton>(w, "cmdNewFormat")->click();
        formatControl<QPushButton>(w, "cmdAdd")->click();
        QVERIFY(formatControl<QCheckBox>(w, "chkActive")->isChecked());
        formatControl<QLineEdit>(w, "txtNewFormatID")->setText("C1"); // taken in another section
        // C1 is rejected although the current section is XR, so the duplicate check compares
        // against formats of every section.
        formatControl<QPushButton>(w, "cmdSaveFormat")->click();
        QCOMPARE(host.lastText(), QString("Format Already Exist."));
        formatControl<QLineEdit>(w, "txtNewFormatID")->setText("F3");
        formatControl<QLineEdit>(w, "txtNewFormat")->setText("SPINE FORM");
        formatControl<QPushButton>(w, "cmdSaveFormat")->click();
        QCOMPARE(host.lastText(), QString("Saving Completed."));
        // The new format is stored active and under XR, matching the checked box and the current
        // section.
        QCOMPARE(
            et::count(
                "SELECT COUNT(*) FROM tbRadioFormFormats WHERE FormType = 'F3' AND Active = '1' AND RevenueID = 'XR'"),
            1);
        auto* g = formatControl<FlexGrid>(w, "grdExam");
        // Four rows means one header row plus F1, F2 and F3; C1 is not listed because it belongs
        // to CT.
        QCOMPARE(g->Rows(), 4);
        // A row chosen in the list is changed by Update.
        g->setRow(1);
        // Emitting Click stands in for a user clicking the chosen row. It loads that row into the
        // edit boxes and disables the ID, so Update can only change the description and the Active
        // flag of the existing key.
        emit g->Click();
        QCOMPARE(formatControl<QLineEdit>(w, "txtNewFormatID")->text(), QString("F1"));
        QVERIFY(formatControl<QCheckBox>(w, "chkActive")->isChecked());
        QVERIFY(!formatControl<QLineEdit>(w, "txtNewFormatID")->isEnabled());
        formatControl<QLineEdit>(w, "txtNewFormat")->setText("CHEST FORM 2");
        formatControl<QCheckBox>(w, "chkActive")->setChecked(false);
        // Unchecking chkActive is stored as the text '0', as the query below shows.
        formatControl<QPushButton>(w, "cmdUpdate")->click();
        const db::Recordset r =
            db::open("SELECT FormDescription, Active FROM tbRadioFormFormats WHERE FormType = 'F1'");
        QCOMPARE(r.text("FormDescription"), QString("CHEST FORM 2"));
        QCOMPARE(r.text("Active"), QString("0"));
    }
};

RIS_TEST(TstFormFormats)
#include "tst_formformats.moc"
