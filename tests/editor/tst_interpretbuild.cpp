// The template maintenance window: list and search, new and edited
// templates (with a table and a symbol in their text, stored and read back
// unchanged), the code checks at Save, and Delete.
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/frmInterpretBuild.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextFrame>
#include <QTextTable>

using editor::frmInterpretBuild;

namespace {
template <class T>
T* widgetNamed(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
QStringList codesListed(frmInterpretBuild& w) {
    auto* g = widgetNamed<FlexGrid>(w, "grdTable");
    QStringList codes;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) codes << g->TextMatrix(r, 1);
    return codes;
}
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

    void listsTheDepartmentsTemplatesAndSearches() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        QCOMPARE(codesListed(w), (QStringList{"N1", "N2", "P1"}));
        QCOMPARE(widgetNamed<QLabel>(w, "Label6")->text(), QString("X-RAY Interpretation Maintenance"));
        auto* search = widgetNamed<QLineEdit>(w, "txtSearch");
        QTest::keyClicks(search, "sk");
        QCOMPARE(search->text(), QString("SK"));
        QCOMPARE(codesListed(w), QStringList{"N2"});
        search->setText(QString());   // put by the program: no reload
        QCOMPARE(codesListed(w), QStringList{"N2"});
    }

    void newTemplateWithTableAndSymbolIsStoredAndReadBack() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<QPushButton>(w, "cmdNew")->click();
        QCOMPARE(w.EntryMode(), QString("NEW"));
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtCode")->text(), QString("NEW"));
        widgetNamed<QLineEdit>(w, "txtCode")->setText("KUB1");
        widgetNamed<QLineEdit>(w, "txtDescription")->setText("NORMAL KUB");
        widgetNamed<QRadioButton>(w, "optClassification_0")->setChecked(true);
        widgetNamed<QRadioButton>(w, "optFemale")->setChecked(true);
        auto* box = widgetNamed<richtext::RichTextBox>(w, "txtInterpretation");
        box->setTextRTF("{\\rtf1\\ansi {\\b KUB:} The patient's kidneys are normal.\\par Size:\\par}");
        box->setSelStart(box->Text().indexOf("Size:") + 5);
        host.onModal([](QDialog* d) {
            d->findChild<QLineEdit*>("txtRows")->setText("2");
            d->findChild<QLineEdit*>("txtCol")->setText("3");
            d->findChild<QPushButton*>("cmdOkay")->click();
            return d->result();
        });
        widgetNamed<QPushButton>(w, "cmdInsert")->click();
        box->setSelStart(box->TextLength());
        host.onModal([](QDialog* d) {
            QTest::mouseDClick(d->findChild<QLabel*>("Label1_2"), Qt::LeftButton);
            return d->result();
        });
        widgetNamed<QPushButton>(w, "cmdSymbols")->click();
        QVERIFY(box->Text().endsWith("\u00BD"));
        const QString text = box->Text();
        widgetNamed<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("The entry has been saved."));
        const db::Recordset r = db::open("SELECT Description, Interpretation, Normal, Sex FROM tbRadInterpretations "
                                         "WHERE RevenueID = 'XR' AND code = 'KUB1'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("Normal"), QString("1"));
        QCOMPARE(r.text("Sex"), QString("F"));
        QVERIFY(r.text("Interpretation").contains("patient's"));   // stored as written
        QCOMPARE(db::open("SELECT Remarks FROM tbBuildUserUpdateLog").text("Remarks"), QString("SAVE NEW INTERPRETATION"));
        // The stored text re-reads to the same text and table.
        richtext::RichTextBox copy;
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
        QTest::newRow("placeholder left") << "NEW" << "Please enter a valid code.";
        QTest::newRow("empty") << "" << "Please select an interpretation first.";
        QTest::newRow("taken") << "n1" << "Code already existed...";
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
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretations WHERE RevenueID = 'XR'"), 3);
    }

    void editOfAVanishedTemplateIsNotReportedSaved() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<FlexGrid>(w, "grdTable")->setRow(1);
        widgetNamed<QPushButton>(w, "cmdEdit")->click();
        QCOMPARE(widgetNamed<QLineEdit>(w, "txtCode")->text(), QString("N1"));
        db::execute("DELETE FROM tbRadInterpretations WHERE code = 'N1' AND RevenueID = 'XR'");
        widgetNamed<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("Sorry, the interpretation you selected cannot be found."));
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
    }

    void deleteRemovesTheTemplateAndResetsTheEntry() {
        ui::ScriptedUiHost host;
        frmInterpretBuild& w = frmInterpretBuild::instance();
        widgetNamed<FlexGrid>(w, "grdTable")->setRow(2);
        widgetNamed<QPushButton>(w, "cmdEdit")->click();
        host.answer(ui::vbNo);
        widgetNamed<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretations WHERE code = 'N2'"), 1);
        host.answer(ui::vbYes);
        widgetNamed<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(host.lastText(), QString("Record Successfully Deleted!"));
        QCOMPARE(et::count("SELECT COUNT(*) FROM tbRadInterpretations WHERE code = 'N2'"), 0);
        QCOMPARE(codesListed(w), (QStringList{"N1", "P1"}));
        QVERIFY(widgetNamed<QLineEdit>(w, "txtCode")->text().isEmpty());
        QVERIFY(w.EntryMode().isEmpty());
    }
};

RIS_TEST(TstInterpretBuild)
#include "tst_interpretbuild.moc"
