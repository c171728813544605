// The template maintenance window: list and search, new and edited
// templates (with a table and a symbol in their text, stored and read back
// unchanged), the code checks at Save, and Delete.
#include "editortest.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <editor/frmInterpretBuild.h>
#include <platform/os.h>
#include <report/Report.h>
#include <suite/clsCodeSearch.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextFrame>
#include <QTextTable>

using editor::frmInterpretBuild;

namespace {
// Looks up a child widget by type and object name, and aborts the run with qFatal if it is absent,
// so callers never get null.
template <class T> T* widgetNamed(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
// Collects column 1 of every row from FixedRows() to the end. Header rows are skipped whatever
// their number, so the result lists only template codes in grid order.
QStringList codesListed(frmInterpretBuild& w) {
    auto* g = widgetNamed<FlexGrid>(w, "grdTable");
    QStringList codes;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) codes << g->TextMatrix(r, 1);
    return codes;
}
// Counts tables among the root frame's direct child frames only, so a table nested inside another
// frame would not be counted. A box with one inserted table gives 1.
int tablesOf(const richtext::RichTextBox& box) {
    int n = 0;
    for (QTextFrame* f : box.document()->rootFrame()->childFrames()) n += qobject_cast<QTextTable*>(f) ? 1 : 0;
    return n;
}
} // namespace

class TstInterpretBuild : public QObject {
    Q_OBJECT
private slots:
    void init() { et::fresh(); }
    void cleanup() { frmInterpretBuild::Unload(); }

    // The seeded X-ray department has three templates, N1, N2 and P1, and the heading label is
    // built from the department's name.
    void listsTheDepartmentsTemplatesAndSearches() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        QCOMPARE(codesListed(w), (QStringList{"N1", "N2", "P1"}));
        QCOMPARE(widgetNamed<QLabel>(w, "Label6")->text(), QString("X-RAY Interpretation Maintenance"));
        auto* search = widgetNamed<QLineEdit>(w, "txtSearch");
        // Lowercase keystrokes are upper-cased in the box, and each keystroke filters the list.
        // "SK" leaves only N2 of the three seeded templates.
        QTest::keyClicks(search, "sk");
        QCOMPARE(search->text(), QString("SK"));
        QCOMPARE(codesListed(w), QStringList{"N2"});
        search->setText(QString()); // put by the program: no reload
        // The list stays filtered after the program clears the box, which shows the reload reacts
        // to typing only.
        QCOMPARE(codesListed(w), QStringList{"N2"});
    }

    // The exam button looks the exam up through the code search's listing of
    // the department's kind (a pick list when the text fits several); Enter
    // in the code box looks it up the same way.
    void examLookUpByDepartment_data() {
        // form sets the session's department. enter chooses Return in the code box over the exam
        // button. An empty picked skips the check on the offered codes, and "-" makes the picker
        // decline.
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("X-ray") << "XRAY" << false << "LXR01"
                               << ""
                               << "LXR01"
                               << "CHEST PA";
        // "CHEST" fits both LXR01 and LXR02, so the pick list is offered and the scripted picker
        // returns LXR02, filling its code and full name.
        QTest::newRow("X-ray, picked from the list") << "XRAY" << false << "CHEST"
                                                     << "LXR02"
                                                     << "LXR02"
                                                     << "CHEST PA AND LATERAL";
        QTest::newRow("CT") << "CTSCAN" << false << "LCT01"
                            << ""
                            << "LCT01"
                            << "CT SCAN CHEST";
        // The Return key in the code box takes the same lookup path as the button, still limited
        // to CT exams.
        QTest::newRow("CT, Enter looks for a CT exam") << "CTSCAN" << true << "LCT01"
                                                       << ""
                                                       << "LCT01"
                                                       << "CT SCAN CHEST";
        // When the picker returns nullopt, the typed "CHEST" stays in the code box and the name
        // box stays empty.
        QTest::newRow("nothing picked keeps the boxes") << "XRAY" << false << "CHEST"
                                                        << "-"
                                                        << "CHEST"
                                                        << "";
    }
    void examLookUpByDepartment() {
        QFETCH(QString, form);
        QFETCH(bool, enter);
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(QString, code);
        QFETCH(QString, name);
        // CurrentDeptForm decides which kind of exam the code search lists for the lookup.
        session().CurrentDeptForm = form;
        ui::ScriptedUiHost host;
        QStringList offered;
        // The picker records every Code in the listing it is handed. It declines when picked is
        // "-" and otherwise returns picked.
        suite::clsCodeSearch::setPicker([&](const QString&, const db::Recordset& list) -> std::optional<QString> {
            for (int r = 0; r < list.rowCount(); ++r) offered << list.textAt(r, QStringLiteral("Code"));
            if (picked == "-") return std::nullopt;
            return picked;
        });
        frmInterpretBuild& w = frmInterpretBuild::instance();
        auto* box = widgetNamed<QLineEdit>(w, "txtExamID");
        box->setText(typed);
        if (enter) QTest::keyClick(box, Qt::Key_Return);
        else widgetNamed<QPushButton>(w, "cmdExam")->click();
        // Clearing the picker matters because the lambda captures offered and picked by reference.
        // Those locals end with this test, so a later search would otherwise call into dead
        // variables.
        suite::clsCodeSearch::setPicker({});
        QCOMPARE(box->text(), code);
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtExamName")->text(), name);
        // Whenever a pick list was expected, both X-ray exams must have been offered, and the
        // failure message prints what was offered.
        if (!picked.isEmpty())
            QVERIFY2(offered.contains("LXR01") && offered.contains("LXR02"), qPrintable(offered.join(',')));
        // No message box may appear on any row, including the one where nothing is picked.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    // The sample print: RadioResult.rpt with the user in a viewer of its own.
    void sampleResultPrintsInItsOwnViewer() {
        // QFile::copy does not overwrite an existing file, so any old copy is removed first. The
        // report is then copied from the source tree into the program's Reports folder, where the
        // print looks for it.
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports);
        QFile::remove(reports + "RadioResult.rpt");
        QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/RadioResult.rpt",
                            reports + "RadioResult.rpt"));
        ui::ScriptedUiHost host;
        QString caption, user;
        // The handler records the viewer's title and, when the dialog is a frmReport, the current
        // value of its USERID parameter. The parameter name is compared in upper case, so any
        // capitalisation matches.
        host.onModal([&](QDialog* d) {
            caption = d->windowTitle();
            if (auto* r = qobject_cast<frmReport*>(d))
                for (report::ParameterField& p : r->reportSource()->ParameterFields())
                    if (p.Name().toUpper() == "USERID") user = p.CurrentValue().toString();
            return int(QDialog::Accepted);
        });
        frmInterpretBuild::instance().PrintSampleResult("CHEST PA");
        QCOMPARE(caption, QString("Result: CHEST PA"));
        QCOMPARE(user, session().currentEmployeeCode());
        // This check keeps the equality above from passing on two empty strings when no user is
        // logged in.
        QVERIFY2(!user.isEmpty(), "a user is logged in");
    }

    void newTemplateWithTableAndSymbolIsStoredAndReadBack() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        // cmdNew switches the window into entry mode NEW and puts "NEW" into the code box as a
        // placeholder, which Save later refuses.
        widgetNamed<QPushButton>(w, "cmdNew")->click();
        QCOMPARE(w.EntryMode(), QString("NEW"));
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtCode")->text(), QString("NEW"));
        widgetNamed<QLineEdit>(w, "txtCode")->setText("KUB1");
        widgetNamed<QLineEdit>(w, "txtDescription")->setText("NORMAL KUB");
        // The first classification option is stored as Normal '1' and optFemale as Sex 'F', as the
        // query further down checks.
        widgetNamed<QRadioButton>(w, "optClassification_0")->setChecked(true);
        widgetNamed<QRadioButton>(w, "optFemale")->setChecked(true);
        auto* box = widgetNamed<richtext::RichTextBox>(w, "txtInterpretation");
        box->setTextRTF("{\\rtf1\\ansi {\\b KUB:} The patient's kidneys are normal.\\par Size:\\par}");
        // indexOf gives the position of the "S", and adding 5, the length of "Size:", puts the
        // caret right after the colon, where the table goes.
        box->setSelStart(box->Text().indexOf("Size:") + 5);
        // The insert-table dialog is answered with 2 rows and 3 columns, giving the single table
        // that tablesOf counts later.
        host.onModal([](QDialog* d) {
            d->findChild<QLineEdit*>("txtRows")->setText("2");
            d->findChild<QLineEdit*>("txtCol")->setText("3");
            d->findChild<QPushButton*>("cmdOkay")->click();
            return d->result();
        });
        widgetNamed<QPushButton>(w, "cmdInsert")->click();
        // The caret is moved to the end so that the picked symbol is appended, which the endsWith
        // check relies on.
        box->setSelStart(box->TextLength());
        host.onModal([](QDialog* d) {
            QTest::mouseDClick(d->findChild<QLabel*>("Label1_2"), Qt::LeftButton);
            return d->result();
        });
        widgetNamed<QPushButton>(w, "cmdSymbols")->click();
        QVERIFY(box->Text().endsWith("\u00BD"));
        // The plain text is captured before Save so that the stored RTF and the text reloaded by
        // Edit can be compared with it.
        const QString text = box->Text();
        widgetNamed<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("The entry has been saved."));
        const db::Recordset r = db::open("SELECT Description, Interpretation, Normal, Sex FROM tbRadInterpretations "
                                         "WHERE RevenueID = 'XR' AND code = 'KUB1'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("Normal"), QString("1"));
        QCOMPARE(r.text("Sex"), QString("F"));
        QVERIFY(r.text("Interpretation").contains("patient's")); // stored as written
        // A save of a new template also writes a log row with this remark.
        QCOMPARE(db::open("SELECT Remarks FROM tbBuildUserUpdateLog").text("Remarks"),
                 QString("SAVE NEW INTERPRETATION"));
        // The stored text re-reads to the same text and table.
        richtext::RichTextBox copy;
        // Reading the stored RTF into a separate box checks that the stored form alone carries
        // both the text and the table.
        copy.setTextRTF(r.text("Interpretation"));
        QCOMPARE(copy.Text(), text);
        QCOMPARE(tablesOf(copy), 1);
        // Edit loads it again.
        QCOMPARE(codesListed(w), (QStringList{"KUB1", "N1", "N2", "P1"}));
        widgetNamed<FlexGrid>(w, "grdTable")->setRow(1);
        widgetNamed<QPushButton>(w, "cmdEdit")->click();
        QCOMPARE(box->Text(), text);
        QCOMPARE(tablesOf(*box), 1);
        QVERIFY(widgetNamed<QRadioButton>(w, "optFemale")->isChecked());
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtDescription")->text(), QString("NORMAL KUB"));
    }

    void codeIsCheckedAtSave_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // "NEW" is the placeholder that cmdNew puts in the box, so leaving it is refused as an
        // invalid code.
        QTest::newRow("placeholder left") << "NEW"
                                          << "Please enter a valid code.";
        QTest::newRow("empty") << ""
                               << "Please select an interpretation first.";
        // Lowercase "n1" is refused as taken, so the check matches the stored code N1 regardless
        // of case.
        QTest::newRow("taken") << "n1"
                               << "Code already existed...";
    }
    void codeIsCheckedAtSave() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<QPushButton>(w, "cmdNew")->click();
        widgetNamed<QLineEdit>(w, "txtCode")->setText(code);
        widgetNamed<richtext::RichTextBox>(w, "txtInterpretation")->setText("text");
        widgetNamed<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), message);
        // Every refusal leaves the three seeded X-ray templates as the only rows.
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretations WHERE RevenueID = 'XR'"), 3);
    }

    void editOfAVanishedTemplateIsNotReportedSaved() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<FlexGrid>(w, "grdTable")->setRow(1);
        widgetNamed<QPushButton>(w, "cmdEdit")->click();
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtCode")->text(), QString("N1"));
        // The row is deleted after Edit loaded it. Save then reports that it cannot be found,
        // instead of reporting a save, and writes no log row.
        db::execute("DELETE FROM tbRadInterpretations WHERE code = 'N1' AND RevenueID = 'XR'");
        widgetNamed<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("Sorry, the interpretation you selected cannot be found."));
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
    }

    void deleteRemovesTheTemplateAndResetsTheEntry() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        // Row 2 is N2, the second code in the listed order N1, N2, P1.
        widgetNamed<FlexGrid>(w, "grdTable")->setRow(2);
        widgetNamed<QPushButton>(w, "cmdEdit")->click();
        // With vbNo as the answer to the confirmation, Delete leaves N2 in place. The second
        // click, answered vbYes, removes it.
        host.answer(ui::vbNo);
        widgetNamed<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretations WHERE code = 'N2'"), 1);
        host.answer(ui::vbYes);
        widgetNamed<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(host.lastText(), QString("Record Successfully Deleted!"));
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretations WHERE code = 'N2'"), 0);
        // After a delete the list is reloaded and the entry is cleared, with an empty code and no
        // entry mode.
        QCOMPARE(codesListed(w), (QStringList{"N1", "P1"}));
        QVERIFY(widgetNamed<QLineEdit>(w, "txtCode")->text().isEmpty());
        QVERIFY(w.EntryMode().isEmpty());
    }

    // The measurement table of a template: designed texts at first, stored
    // per code (apostrophes included), reloaded, emptied by Cancel.
    void measurementTableIsStoredPerCodeAndReloaded() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<FlexGrid>(w, "grdTable")->setRow(1);
        widgetNamed<QPushButton>(w, "cmdEdit")->click();
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtCode")->text(), QString("N1"));
        auto* frame = widgetNamed<QFrame>(w, "fraResultTable");
        auto* button = widgetNamed<QPushButton>(w, "cmdResultTable");
        // The frame stays hidden until cmdResultTable opens it. Opening it for a code with no
        // stored table shows the texts designed into the form.
        QVERIFY(frame->isHidden());
        button->click();
        QVERIFY(!frame->isHidden());
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtHead1")->text(), QString("LEFT KIDNEY"));
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtHead2")->text(), QString("RIGHT KIDNEY"));
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtSubHead3")->text(), QString("Patient (mm)"));
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtFieldRow4")->text(), QString("Cort. Thickness"));
        QVERIFY(widgetNamed<QLineEdit>(w, "txtFieldRow5")->text().isEmpty());
        // The apostrophes in this label and in cell 26 are checked to be stored and read back
        // exactly as typed.
        widgetNamed<QLineEdit>(w, "txtFieldRow5")->setText("Patient's pole");
        // By the layout rule, cell 5 sits in row 1 + 5/4 = 2, column 5 mod 4 = 1, and cell 26 in
        // row 1 + 26/4 = 7, column 26 mod 4 = 2.
        widgetNamed<QLineEdit>(w, "txtResultGrid_5")->setText("110-130");
        widgetNamed<QLineEdit>(w, "txtResultGrid_26")->setText("9'8");
        // A successful Update hides the frame without any message box.
        widgetNamed<QPushButton>(w, "lblUpdate")->click();
        QVERIFY(frame->isHidden());
        QVERIFY(host.shown.isEmpty());
        const db::Recordset r =
            db::open("SELECT FieldName1, FieldName11, Cell5, Cell26, Cell0 FROM tbRadInterpretationTables "
                     "WHERE Code = 'N1' AND RevenueID = 'XR'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("FieldName1"), QString("LEFT KIDNEY"));
        // The label typed in txtFieldRow5 is stored in FieldName11. Cell0 stays empty because the
        // first cell was never typed.
        QCOMPARE(r.text("FieldName11"), QString("Patient's pole"));
        QCOMPARE(r.text("Cell5"), QString("110-130"));
        QCOMPARE(r.text("Cell26"), QString("9'8"));
        QVERIFY(r.text("Cell0").isEmpty());
        // Update keeps the boxes; Cancel empties them.
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtResultGrid_5")->text(), QString("110-130"));
        // Reopening after Update shows the values still in the boxes, because Update does not
        // empty them.
        button->click();
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtResultGrid_26")->text(), QString("9'8"));
        // lblCancelNoResult both hides the frame and empties its boxes, so nothing from N1 is left
        // for the next code.
        widgetNamed<QPushButton>(w, "lblCancelNoResult")->click();
        QVERIFY(frame->isHidden());
        QVERIFY(widgetNamed<QLineEdit>(w, "txtHead1")->text().isEmpty());
        // A code without a table now shows empty boxes; the stored one reloads.
        widgetNamed<QLineEdit>(w, "txtCode")->setText("N2");
        button->click();
        QVERIFY(widgetNamed<QLineEdit>(w, "txtHead1")->text().isEmpty());
        button->click(); // closes and empties
        QVERIFY(frame->isHidden());
        widgetNamed<QLineEdit>(w, "txtCode")->setText("N1");
        // Opening the frame for N1 again fills the boxes from the stored row, including the label
        // typed earlier.
        button->click();
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtHead2")->text(), QString("RIGHT KIDNEY"));
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtFieldRow5")->text(), QString("Patient's pole"));
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtResultGrid_5")->text(), QString("110-130"));
        // Saving again replaces the table.
        widgetNamed<QLineEdit>(w, "txtResultGrid_5")->setText("100");
        widgetNamed<QPushButton>(w, "lblUpdate")->click();
        // The count stays at 1 after the second save, so saving replaces the code's table row
        // instead of adding another.
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretationTables WHERE Code = 'N1'"), 1);
        QCOMPARE(db::open("SELECT Cell5 FROM tbRadInterpretationTables WHERE Code = 'N1'").text("Cell5"),
                 QString("100"));
    }

    // A save of the table that fails is reported in a plain box, the
    // database's description followed by the window's suffix; the frame
    // stays open with its texts.
    void failedMeasurementTableSaveIsReported() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<FlexGrid>(w, "grdTable")->setRow(1);
        widgetNamed<QPushButton>(w, "cmdEdit")->click();
        widgetNamed<QPushButton>(w, "cmdResultTable")->click();
        widgetNamed<QLineEdit>(w, "txtResultGrid_5")->setText("110-130");
        // The table is away while the save runs and back for the next tests
        // (a PostgreSQL test schema is emptied, not remade).
        db::execute("ALTER TABLE tbRadInterpretationTables RENAME TO tbRadInterpretationTablesAway");
        // The guard renames the table back when the test function exits, including when a QCOMPARE
        // below fails and returns early, so later tests find the table again.
        const auto restore = qScopeGuard(
            [] { db::execute("ALTER TABLE tbRadInterpretationTablesAway RENAME TO tbRadInterpretationTables"); });
        // Earlier messages are cleared so that shown holds only what the failed Update reports.
        host.clear();
        widgetNamed<QPushButton>(w, "lblUpdate")->click();
        QCOMPARE(host.shown.size(), 1);
        QVERIFY2(host.shown.first().text.endsWith(" (append.Interpretation) "), qPrintable(host.lastText()));
        // Being longer than the suffix alone shows that some text, the database's description,
        // comes before it.
        QVERIFY(host.shown.first().text.size() > QString(" (append.Interpretation) ").size());
        // Icon 0 and the application title mark the plain box described above the test.
        QCOMPARE(host.shown.first().icon(), 0);
        QCOMPARE(host.shown.first().title, QString(ui::kAppTitle));
        QVERIFY(!widgetNamed<QFrame>(w, "fraResultTable")->isHidden());
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtResultGrid_5")->text(), QString("110-130"));
    }

    void measurementTableForANewCodeAndWithoutCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("stored");
        // A code that has no template yet still gets its table stored (1 row), while an empty code
        // stores nothing (0 rows). In both cases the frame closes.
        QTest::newRow("code without a template yet") << "NEW" << 1;
        QTest::newRow("empty code saves nothing") << "" << 0;
    }
    void measurementTableForANewCodeAndWithoutCode() {
        QFETCH(QString, code);
        QFETCH(int, stored);
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<QPushButton>(w, "cmdNew")->click();
        widgetNamed<QLineEdit>(w, "txtCode")->setText(code);
        widgetNamed<QPushButton>(w, "cmdResultTable")->click();
        QVERIFY(!widgetNamed<QFrame>(w, "fraResultTable")->isHidden());
        widgetNamed<QPushButton>(w, "lblUpdate")->click();
        QVERIFY(widgetNamed<QFrame>(w, "fraResultTable")->isHidden());
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretationTables"), stored);
        // Storing a measurement table never creates a template, so the three seeded X-ray
        // templates remain the only ones.
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretations WHERE RevenueID = 'XR'"), 3);
    }

    // Cell i sits in row 1 + i / 4 and column i mod 4 (patient, normal, patient, normal).
    void measurementCellsSitUnderTheirRowAndColumn_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("rowLabel");
        QTest::addColumn<QString>("subHead");
        QTest::newRow("0") << 0 << "txtFieldRow1"
                           << "txtSubHead1";
        QTest::newRow("5") << 5 << "txtFieldRow2"
                           << "txtSubHead2";
        QTest::newRow("26") << 26 << "txtFieldRow7"
                            << "txtSubHead3";
        // Cell 27 gives row 1 + 27/4 = 7 and column 27 mod 4 = 3, the fourth subheading, next to
        // cell 26 in the same row.
        QTest::newRow("27") << 27 << "txtFieldRow7"
                            << "txtSubHead4";
    }
    void measurementCellsSitUnderTheirRowAndColumn() {
        QFETCH(int, cell);
        QFETCH(QString, rowLabel);
        QFETCH(QString, subHead);
        frmInterpretBuild& w = frmInterpretBuild::instance();
        // findChild with QVERIFY is used here instead of widgetNamed, so a missing cell fails only
        // this data row instead of aborting the run.
        auto* c = w.findChild<QLineEdit*>(QString("txtResultGrid_%1").arg(cell));
        QVERIFY(c);
        // Each cell must share its row label's y and its subheading's x.
        QCOMPARE(c->y(), widgetNamed<QLineEdit>(w, qPrintable(rowLabel))->y());
        QCOMPARE(c->x(), widgetNamed<QLineEdit>(w, qPrintable(subHead))->x());
    }

    // "ResultEntry" outside nuclear medicine: the measurement rows in a grid,
    // typed values go into the cell and nowhere else.
    void resultEntryListsMeasurementRowsForTyping() {
        // Val is an empty string and Values2 is NULL, so both value columns start blank in the
        // grid.
        db::execute(
            "INSERT INTO tbResultQuantitativeMeasurements (ResultCaption, Val, Normal, ResultCaption2, Values2, "
            "Normal2) VALUES ('Liver', '', '< 15 cm', 'Spleen', NULL, '< 12 cm')");
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        int outcome = 0;
        // Each failed check returns its own negative code, so the final comparison shows which
        // step failed. 0 means the grid or entry box was not found.
        host.onModal([&outcome](QDialog* d) {
            auto* g = d->findChild<FlexGrid*>("grdTable");
            auto* entry = d->findChild<QLineEdit*>("txtEntry");
            if (!g || !entry) return outcome = 0;
            const int c0 = g->FixedCols();
            // Two rows are the header plus the one seeded measurement. c0 + 6 columns hold
            // caption, value and normal for each of the two sets.
            if (g->Rows() != 2 || g->Cols() != c0 + 6) return outcome = -1;
            if (g->TextMatrix(0, c0 + 1) != "Value" || g->TextMatrix(0, c0 + 2) != "Normal Values") return outcome = -2;
            // Column c0 + 5 is the second set's normal value, "< 12 cm" from the seeded row.
            if (g->TextMatrix(1, c0) != "Liver" || g->TextMatrix(1, c0 + 5) != "< 12 cm") return outcome = -3;
            g->setRow(1);
            g->setCol(c0 + 1);
            // Typing into the entry box puts the text straight into the grid's current cell, (1,
            // c0 + 1).
            QTest::keyClicks(entry, "14 cm");
            if (entry->isHidden() || g->TextMatrix(1, c0 + 1) != "14 cm") return outcome = -4;
            // Moving to the second value column shows the entry box empty, so typed text stays
            // with its own cell.
            g->setCol(c0 + 4);
            if (entry->isHidden() || !entry->text().isEmpty()) return outcome = -5;
            g->setCol(c0 + 1);
            if (entry->text() != "14 cm") return outcome = -6;
            return outcome = 1;
        });
        // Command1 opens the entry dialog that the handler above inspects.
        widgetNamed<QPushButton>(w, "Command1")->click();
        QCOMPARE(host.shown.size(), 0);
        QCOMPARE(outcome, 1);
        // No stored row gains the typed value, so typing changes only the grid.
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbResultQuantitativeMeasurements WHERE Val = '14 cm'"), 0);
    }
};

RIS_TEST(TstInterpretBuild)
#include "tst_interpretbuild.moc"
