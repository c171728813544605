// Writes a picture of the result window with its editing toolbar and a
// template put into the result (docs/result-editor.png) when
// VIZIVEDUR_SCREENSHOT names a folder.
#include "support/controls.h"
#include "editortest.h"
#include "results/resultstest.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>

#include <QApplication>
#include <QDir>

class TstEditorScreenshot : public QObject {
    Q_OBJECT
private slots:
    // Skipped unless the folder is named. It adds template CXR1 for XR and opens a result window.
    // It lists the templates, selects the CXR1 row and double-clicks it to put the template in.
    // Then it lays the window out and saves a picture of it.
    void resultWindowWithATemplate() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        rt::fresh();
        session().DeptSetup.Dictation = true;
        session().RisSettings.Setting43 = true;
        session().RisSettings.Setting44 = true;
        editor::TemplateRow t;
        t.Code = "CXR1";
        t.RevenueID = "XR";
        t.Description = "CHEST PA - NORMAL";
        t.Normal = "1";
        t.Gender = "N";
        t.Interpretation =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue128;}\\f0\\fs20"
            "{\\b\\cf1 CHEST PA}\\par\\par The lungs are clear. No infiltrates or nodules are seen.\\par "
            "The heart is not enlarged. The costophrenic sulci are sharp.\\par"
            "\\trowd\\trgaph108\\trleft36\\cellx2536\\cellx5036\\pard\\intbl {\\b Measurement}\\cell {\\b Value}\\cell\\row"
            "\\intbl Cardiothoracic ratio\\cell 0.45\\cell\\row\\pard\\par"
            "{\\b IMPRESSION:} Normal chest \\u189?-year follow-up not needed.\\par}";
        editor::InsertTemplate(t);
        ui::ScriptedUiHost host;
        results::frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        w->ShowCodedTemplates();
        // Row 0 is the heading, so the search starts at row 1. If several rows read CXR1, the last
        // one stays selected.
        for (int r = 1; r < tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->Rows(); ++r)
            if (tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->TextMatrix(r, 2) == "CXR1")
                tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->setRow(r);
        emit tst::ctl<grid::FlexGrid>(*w, "grdInterpretations")->DblClick();
        w->resize(1280, 860);
        w->show();
        // Lets the shown window lay out and paint before grab() takes its picture.
        QApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + "/result-editor.png"));
        delete w;
    }
};

RIS_TEST(TstEditorScreenshot)
#include "tst_editorscreenshot.moc"
