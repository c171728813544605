// The tools attached to the result window: its toolbar (with the site rule
// that greys buttons), a template put into the result and a symbol inserted,
// both re-reading to the same text and structure.
#include "support/controls.h"
#include "editortest.h"
#include "results/resultstest.h"
#include "support/testrunner.h"

#include <editor/CommonDialog.h>
#include <editor/EditorQueries.h>
#include <editor/asRuler1.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>

using results::frmResultEntry;

namespace {
// Counts tables among the root frame's direct child frames, so one top-level table gives 1.
int tablesInResult(const richtext::RichTextBox& box) {
    int n = 0;
    for (QTextFrame* f : box.document()->rootFrame()->childFrames()) n += qobject_cast<QTextTable*>(f) ? 1 : 0;
    return n;
}
// Returns null when no button has that number, so callers check the pointer before using it.
QToolButton* toolButton(QWidget* w, int n) {
    return w->findChild<QToolButton*>(QStringLiteral("tbrFormatting_%1").arg(n));
}
} // namespace

class TstResultTools : public QObject {
    Q_OBJECT
private slots:
    void init() { rt::fresh(); }
    void cleanup() {
        // Every result window still open is deleted so that none carries into the next test.
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
    }

    void siteRuleGreysTheToolbar_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("greyed");
        QTest::newRow("other site") << "DEMO"
                                    << "R1001"
                                    << "XR"
                                    << "2"
                                    << "";
        // At the ARLO site, an X-ray result greys the Font, Image, Color and Bullets buttons,
        // listed in button-number order. Any other site greys none.
        QTest::newRow("ARLO, X-ray") << "ARLO"
                                     << "R1001"
                                     << "XR"
                                     << "2"
                                     << "Font,Image,Color,Bullets";
    }
    void siteRuleGreysTheToolbar() {
        QFETCH(QString, site);
        QFETCH(QString, request);
        QFETCH(QString, revenue);
        QFETCH(QString, gtype);
        QFETCH(QString, greyed);
        // The client name in the session's hospital info is what the site rule checks.
        session().HospitalInfo.ClientName = site;
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open(request, revenue, gtype, "L0001", "X");
        QVERIFY(w);
        QStringList off;
        // Buttons 1 to 15 are scanned, and numbers with no button are skipped. The disabled
        // buttons' "key" properties are joined with commas in number order.
        for (int n = 1; n <= 15; ++n)
            if (QToolButton* b = toolButton(w, n); b && !b->isEnabled()) off << b->property("key").toString();
        QCOMPARE(off.join(QLatin1Char(',')), greyed);
        // The toolbar holds only its own buttons.
        QCOMPARE(w->findChild<QWidget*>("tbrFormatting")->findChildren<QToolButton*>().size(), 12);
        QCOMPARE(toolButton(w, 3)->property("key").toString(), QString("Bold"));
    }

    void fileMenuAndRuler() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        auto* file = w->findChild<QToolButton*>("mnuFile");
        QVERIFY(file->menu());
        QAction* save = file->menu()->findChild<QAction*>("mnuSaveas");
        QVERIFY(save);
        QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("IMPRESSION: Normal chest.");
        const QString path = tst::TestDb::tempDir() + "/result.rtf";
        // The save answer returns the temp path instead of showing a file dialog, so triggering
        // Save As writes straight to that file.
        editor::setSaveAnswer([&](const editor::FileDialogRequest&) { return std::optional<QString>(path); });
        save->trigger();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must start with the RTF header, so Save As writes RTF and not plain text.
        QVERIFY(f.readAll().startsWith("{\\rtf"));
        // The ruler above the editor follows the mouse over the text.
        auto* ruler = w->findChild<editor::asRuler1*>("asRuler11");
        QVERIFY(ruler);
        QCOMPARE(ruler->RulerMode(), 1);
        // Moving the mouse with an x of 3000 puts the ruler's marker at 3000.0f.
        emit tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->MouseMove(0, 0, 3000, 40);
        QCOMPARE(ruler->markerPosition(), 3000.0f);
    }

    void templateAndSymbolReReadUnchanged() {
        // A template holding a table, a symbol and formatting.
        richtext::RichTextBox source;
        // The source holds bold text, one table with two cells and a Unicode escape, so the round
        // trip covers formatting, a table and a symbol together.
        source.setTextRTF("{\\rtf1\\ansi {\\b FINDINGS:}\\par\\trowd\\trgaph108\\trleft36\\cellx2036\\cellx4036\\pard"
                          "\\intbl Kidney\\cell 10 cm\\cell\\row\\pard Size \\u189? normal.\\par}");
        QCOMPARE(tablesInResult(source), 1);
        editor::TemplateRow t;
        t.Code = "US9";
        t.RevenueID = "XR";
        t.Description = "NORMAL ABDOMEN";
        // The template is stored as the RTF of the source box, the form that the result window
        // loads.
        t.Interpretation = source.TextRTF();
        t.Normal = "1";
        t.Gender = "N";
        editor::InsertTemplate(t);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        // ShowCodedTemplates fills the templates grid, where column 2 holds the code. The loop
        // keeps the last row whose code is US9.
        w->ShowCodedTemplates();
        FlexGrid* g = tst::ctl<grid::FlexGrid>(*w, "grdInterpretations");
        int row = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 2) == "US9") row = r;
        QVERIFY(row > 0);
        g->setRow(row);
        // Double-clicking the chosen row puts the template's text and table into the result
        // editor.
        emit g->DblClick();
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text(), source.Text());
        QCOMPARE(tablesInResult(*tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")), 1);
        // A symbol at the end, then the result's RTF read by another box.
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setSelStart(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->TextLength());
        host.onModal([](QDialog* d) {
            QTest::mouseMove(d->findChild<QLabel*>("Label1_10"));
            // An Enter event is sent in addition to the mouse move, and then Select takes the
            // symbol of the hovered label.
            QCoreApplication::sendEvent(d->findChild<QLabel*>("Label1_10"), new QEvent(QEvent::Enter));
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        w->findChild<QPushButton*>("cmdSymbols")->click();
        QVERIFY(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().endsWith("\u00A9"));
        richtext::RichTextBox copy;
        // Reading the result's RTF into a separate box checks that the text and the single table
        // survive once the symbol is added.
        copy.setTextRTF(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->TextRTF());
        QCOMPARE(copy.Text(), tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text());
        QCOMPARE(tablesInResult(copy), 1);
    }
};

RIS_TEST(TstResultTools)
#include "tst_resulttools.moc"
