// The preview window driven as a user would: its pages and tabs, the page
// slider and buttons, zoom by button, list and keypad, Page Up/Down, Esc, and
// closing when another window of the program becomes active. With
// VIZIVEDUR_SCREENSHOT naming a folder, docs/print-preview.png comes from here.
#include "printingtest.h"
#include "support/testrunner.h"

#include <printing/frmPreview.h>

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

using printing::frmPreview;

namespace {

// The preview of R1003 with a body of `paragraphs` lines.
frmPreview* preview(int paragraphs) {
    // The result is null when Preview refused and no window is loaded; callers then read
    // host.lastText() for the reason.
    session().RisSettings.PrintLayoutMode = 3;
    printing::ResultForm f = ptst::r1003();
    QString body = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < paragraphs; ++i)
        body += QStringLiteral("Finding %1: the liver is normal in size.\\par ").arg(i);
    f.interpretationRtf = body + QLatin1Char('}');
    printing::ResultSections sections;
    printing::Preview(f, sections);
    return frmPreview::isLoaded() ? &frmPreview::instance() : nullptr;
}

// Aborts on a missing control, so a renamed control fails at once instead of crashing on null.
template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

bool enabled(QWidget* w, const char* name) { return child<QWidget>(w, name)->isEnabled(); }
QString label(QWidget* w) { return child<QLabel>(w, "Label2")->text(); }
// Keys go to the preview window itself, whose handling is what the tests check.
void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, Qt::Key(k), m); }

} // namespace

class TstPreview : public QObject {
    Q_OBJECT
private slots:
    void init() { ptst::fresh(); }
    // The preview is a single instance; unloading it here makes isLoaded false at the start of the
    // next test.
    void cleanup() { frmPreview::Unload(); }

    void onePageDisablesEveryPageControl() {
        ui::ScriptedUiHost host;
        frmPreview* w = preview(3);
        QVERIFY2(w, qPrintable(host.lastText()));
        QCOMPARE(w->pageCount(), 1);
        QCOMPARE(label(w), QString("Page 1 of 1"));
        // With one page the slider and all four page buttons are disabled.
        for (const char* c : {"Slider1", "cmdStart", "cmdPrevious", "cmdNext", "cmdEnd"}) QVERIFY2(!enabled(w, c), c);
        QCOMPARE(child<QTabBar>(w, "tabPreview")->count(), 1);
        QCOMPARE(child<QTabBar>(w, "tabPreview")->tabText(0), QString("Page 1"));
        QCOMPARE(w->windowTitle(), QString("DELA CRUZ, JUAN SANTOS"));
        // The host records the preview as a modeless window.
        QVERIFY(host.modeless.contains(w));
    }

    void pagesAreNavigatedBySliderButtonsAndTabs() {
        ui::ScriptedUiHost host;
        // 150 paragraphs give at least three pages, with tabs named Page 1 to Page N.
        frmPreview* w = preview(150);
        QVERIFY(w);
        const int pages = w->pageCount();
        QVERIFY(pages >= 3);
        auto* tabs = child<QTabBar>(w, "tabPreview");
        QCOMPARE(tabs->count(), pages);
        QCOMPARE(tabs->tabText(pages - 1), QString("Page %1").arg(pages));
        QCOMPARE(label(w), QString("Page 1 of %1").arg(pages));
        // On the first page only forward moves are enabled, and on the last page only backward
        // ones.
        QVERIFY(!enabled(w, "cmdStart") && !enabled(w, "cmdPrevious"));
        QVERIFY(enabled(w, "cmdNext") && enabled(w, "cmdEnd"));

        child<QPushButton>(w, "cmdEnd")->click();
        QCOMPARE(label(w), QString("Page %1 of %1").arg(pages));
        QCOMPARE(tabs->currentIndex(), pages - 1);
        QVERIFY(!enabled(w, "cmdNext") && !enabled(w, "cmdEnd"));
        QVERIFY(enabled(w, "cmdStart") && enabled(w, "cmdPrevious"));

        child<QPushButton>(w, "cmdPrevious")->click();
        QCOMPARE(w->currentPage(), pages - 1);
        // Tab index 1 is page 2, because currentPage counts from 1 while tab indices count from 0.
        tabs->setCurrentIndex(1); // a tab chosen shows its page
        QCOMPARE(w->currentPage(), 2);
        QCOMPARE(label(w), QString("Page 2 of %1").arg(pages));
        child<QPushButton>(w, "cmdStart")->click();
        QCOMPARE(w->currentPage(), 1);
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void zoomStaysBetween30And200() {
        ui::ScriptedUiHost host;
        frmPreview* w = preview(3);
        QVERIFY(w);
        auto* list = child<QComboBox>(w, "cboPercent");
        QCOMPARE(list->count(), 18);
        QCOMPARE(list->currentText(), QString("100%"));
        QCOMPARE(w->ZoomPercent(), 100);
        const int width100 = child<QLabel>(w, "picChild")->width();
        // btnPreview_1 zooms in by 10 and btnPreview_2 out by 10, so 100 becomes 110 and then 90
        // after two zoom-outs.
        child<QPushButton>(w, "btnPreview_1")->click();
        QCOMPARE(w->ZoomPercent(), 110);
        QVERIFY(child<QLabel>(w, "picChild")->width() > width100);
        child<QPushButton>(w, "btnPreview_2")->click();
        child<QPushButton>(w, "btnPreview_2")->click();
        QCOMPARE(w->ZoomPercent(), 90);
        list->setCurrentIndex(list->findText("30%"));
        QCOMPARE(w->ZoomPercent(), 30);
        // 30 is the lower limit and 200 the upper: ZoomOut at 30 and ZoomIn at 200 change nothing.
        w->ZoomOut();
        QCOMPARE(w->ZoomPercent(), 30);
        list->setCurrentIndex(list->findText("200%"));
        w->ZoomIn();
        QCOMPARE(w->ZoomPercent(), 200);
    }

    void keysZoomScrollAndClose() {
        ui::ScriptedUiHost host;
        frmPreview* w = preview(3);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        key(w, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(w->ZoomPercent(), 110);
        key(w, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(w->ZoomPercent(), 100);
        child<QComboBox>(w, "cboPercent")->setCurrentIndex(0); // 200 %: the page is taller than the view
        QScrollBar* v = child<QScrollArea>(w, "picParent")->verticalScrollBar();
        QVERIFY(v->maximum() > 0);
        // At 200% one Page Down reaches the scroll maximum here, and one Page Up the minimum.
        key(w, Qt::Key_PageDown);
        QCOMPARE(v->value(), v->maximum());
        key(w, Qt::Key_PageUp);
        QCOMPARE(v->value(), v->minimum());
        key(w, Qt::Key_Escape);
        // Esc leaves the window to a deferred delete; flushing those deletes lets isLoaded see the
        // unload.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmPreview::isLoaded());
    }

    void anotherWindowOfTheProgramClosesIt() {
        ui::ScriptedUiHost host;
        frmPreview* w = preview(3);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Another window of the program becoming active closes the preview; QTRY_VERIFY waits for
        // the activation events to arrive.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!frmPreview::isLoaded());
    }

    void aPreviewWithoutLayoutIsRefused() {
        ui::ScriptedUiHost host;
        // With no layout rows Preview shows a message and loads no window.
        tst::TestDb::exec("DELETE FROM tbRadioPrintAlignment;");
        QVERIFY(!preview(3));
        QVERIFY(host.lastText().startsWith("No print layout is set up"));
    }

    void screenshot() {
        const QString file = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        // Runs only when a folder is given; the shot is taken at 1200 by 860 pixels and 90% zoom.
        if (file.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        ui::ScriptedUiHost host;
        frmPreview* w = preview(60);
        QVERIFY(w);
        w->setWindowState(Qt::WindowNoState);
        w->resize(1200, 860);
        child<QComboBox>(w, "cboPercent")->setCurrentIndex(child<QComboBox>(w, "cboPercent")->findText("90%"));
        QVERIFY(w->grab().save(file + "/print-preview.png"));
    }
};

RIS_TEST(TstPreview)
#include "tst_preview.moc"
