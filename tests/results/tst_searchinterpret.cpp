// The interpretation search dialog: typed searches with and without
// AutoSearch, the Enter rules of the search box, moving through the list,
// and Select delivering the template (formatting kept) into the result
// window it is bound to, or nothing with another indicator.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <results/frmSearchInterpret.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>

using results::frmResultEntry;
using results::frmSearchInterpret;

namespace {
template <class T> T* ctl(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
QStringList column(const grid::FlexGrid& g, int col) {
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}
void addTemplate(const QString& code, const QString& revenue, const QString& description, const QString& rtf) {
    db::execute("INSERT INTO tbRadInterpretations (code, RevenueID, Description, Interpretation, Normal) "
                "VALUES (?, ?, ?, ?, '0')",
                {code, revenue, description, rtf});
}
} // namespace

class TstSearchInterpret : public QObject {
    Q_OBJECT

    // Runs the dialog on a result window with the indicator; `inside` works
    // the dialog while it is shown.
    void run(ui::ScriptedUiHost& host, frmResultEntry* w, const QString& indicator,
             const std::function<void(frmSearchInterpret&)>& inside) {
        auto& d = frmSearchInterpret::instance();
        d.setTarget(w);
        d.setSearchCaption("Search the templates");
        d.setExamID(QString());
        d.setGender(QString());
        d.setRadioID(QString());
        d.setIndicator(indicator);
        host.onModal([&](QDialog* dlg) {
            inside(*qobject_cast<frmSearchInterpret*>(dlg));
            return dlg->result();
        });
        d.Show();
    }

private slots:
    void init() { rt::fresh(); }
    void cleanup() {
        frmSearchInterpret::Unload();
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
    }

    // Without AutoSearch typing changes only the box and Criteria, and Enter
    // searches; with it every typed letter searches. Either way the letters
    // come in capitals and the dialog lists the window's section only.
    void typingSearchesOnlyWithAutoSearch_data() {
        QTest::addColumn<bool>("autoSearch");
        QTest::newRow("AutoSearch off") << false;
        QTest::newRow("AutoSearch on") << true;
    }
    void typingSearchesOnlyWithAutoSearch() {
        QFETCH(bool, autoSearch);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        run(host, w, "frmRetrieve", [&](frmSearchInterpret& d) {
            auto& g = *ctl<grid::FlexGrid>(d, "grdDispWindow");
            QCOMPARE(ctl<QLabel>(d, "lblTitle")->text(), QString("Search the templates"));
            QCOMPARE(column(g, 2), (QStringList{"N1", "N2", "P1"}));
            QVERIFY(!ctl<QCheckBox>(d, "chkAutoSearch")->isChecked());
            ctl<QCheckBox>(d, "chkAutoSearch")->setChecked(autoSearch);
            auto* box = ctl<QLineEdit>(d, "txtSearchStr");
            box->clear();
            QTest::keyClicks(box, "sku");
            QCOMPARE(box->text(), QString("SKU"));
            QCOMPARE(d.Criteria(), QString("SKU"));
            QCOMPARE(column(g, 2), autoSearch ? QStringList{"N2"} : (QStringList{"N1", "N2", "P1"}));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(column(g, 2), QStringList{"N2"});
            QCOMPARE(ctl<QLabel>(d, "lblTotal")->text(), QString("1"));
            QVERIFY(d.isVisible()); // searching never selects
        });
        QVERIFY(!frmSearchInterpret::Valid);
    }

    // Moving through the list copies the row's text into the box and shows
    // its template in the preview, without a new search even with AutoSearch.
    void movingThroughTheListCopiesWithoutSearching() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        run(host, w, "frmRetrieve", [&](frmSearchInterpret& d) {
            auto& g = *ctl<grid::FlexGrid>(d, "grdDispWindow");
            ctl<QCheckBox>(d, "chkAutoSearch")->setChecked(true);
            g.setRow(3);
            QCOMPARE(ctl<QLineEdit>(d, "txtSearchStr")->text(), QString("PNEUMONIA"));
            QCOMPARE(column(g, 2), (QStringList{"N1", "N2", "P1"}));
            QVERIFY(ctl<richtext::RichTextBox>(d, "lblPrevInter")->Text().contains("Patchy infiltrates"));
            QCOMPARE(d.Criteria(), QString());
        });
    }

    // Enter on a row whose text equals the box selects from row 2 on and does
    // nothing on row 1; Down goes to the list.
    void enterSelectsOnlyBelowTheFirstRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selects");
        QTest::newRow("row 1: nothing") << 1 << false;
        QTest::newRow("row 2: selects") << 2 << true;
    }
    void enterSelectsOnlyBelowTheFirstRow() {
        QFETCH(int, row);
        QFETCH(bool, selects);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        const QString before = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text();
        run(host, w, "frmRetrieve", [&](frmSearchInterpret& d) {
            auto& g = *ctl<grid::FlexGrid>(d, "grdDispWindow");
            auto* box = ctl<QLineEdit>(d, "txtSearchStr");
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(g.Row(), 1);
            g.setRow(row);
            box->setText(g.TextMatrix(row, 1));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(d.isVisible(), !selects);
        });
        QCOMPARE(frmSearchInterpret::Valid, selects);
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text() != before, selects);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->text(), selects ? QString("N2") : QString());
    }

    // Select appends the template after three line breaks, with its
    // formatting, to the text already there; an empty editor gets the three
    // breaks before it. Another indicator closes without delivering.
    void selectAppendsAfterThreeLineBreaks_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<bool>("emptyEditor");
        QTest::newRow("draft with text") << "R1002"
                                         << "Y"
                                         << "frmRetrieve" << false;
        QTest::newRow("new, empty editor") << "R1001"
                                           << "X"
                                           << "frmRetrieve" << true;
        QTest::newRow("other indicator") << "R1002"
                                         << "Y"
                                         << "frmResultEntry" << false;
    }
    void selectAppendsAfterThreeLineBreaks() {
        QFETCH(QString, request);
        QFETCH(QString, status);
        QFETCH(QString, indicator);
        QFETCH(bool, emptyEditor);
        addTemplate("B1", "XR", "BOLD FINDING", "{\\rtf1\\ansi\\f0\\fs20 Plain then {\\b bold words} here.\\par}");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open(request, "XR", "2", "L0001", status);
        QVERIFY(w);
        tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->setText("OLD");
        if (emptyEditor) tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText(QString());
        const QString before = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text();
        run(host, w, indicator, [&](frmSearchInterpret& d) {
            auto& g = *ctl<grid::FlexGrid>(d, "grdDispWindow");
            g.setRow(column(g, 2).indexOf("B1") + 1);
            ctl<QPushButton>(d, "cmdSelect")->click();
        });
        QVERIFY(frmSearchInterpret::Valid);
        QCOMPARE(frmSearchInterpret::ResultCode, QString("B1"));
        const QString after = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text();
        if (indicator != "frmRetrieve") {
            QCOMPARE(after, before);
            QCOMPARE(tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->text(), QString("OLD"));
            return;
        }
        // (the template's closing paragraph mark gives the last, empty line)
        QCOMPARE(after, before + "\n\n\n" + "Plain then bold words here.\n");
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->text(), QString("B1"));
        // The template keeps its bold words; the text before keeps its place.
        QTextCursor c = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->document()->find("bold words");
        QVERIFY(!c.isNull());
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
        QVERIFY(!tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
                     ->document()
                     ->find("Plain then")
                     .charFormat()
                     .font()
                     .bold());
    }

    // A code with leading zeros is the template of that code, not of the
    // number: "007" and "7" are two templates.
    void leadingZeroCodeSelectsItsOwnTemplate() {
        addTemplate("7", "XR", "SEVEN PLAIN", "{\\rtf1\\ansi Number seven.\\par}");
        addTemplate("007", "XR", "AGENT TEMPLATE", "{\\rtf1\\ansi Licensed template.\\par}");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        run(host, w, "frmRetrieve", [&](frmSearchInterpret& d) {
            auto& g = *ctl<grid::FlexGrid>(d, "grdDispWindow");
            g.setRow(column(g, 2).indexOf("007") + 1);
            ctl<QPushButton>(d, "cmdSelect")->click();
        });
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtInterpretationCode")->text(), QString("007"));
        QVERIFY(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().contains("Licensed template."));
        QVERIFY(!tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().contains("Number seven."));
    }

    // No data row: "No selected data" and the dialog stays; a search text
    // full of quotes and wildcards is matched as written.
    void noDataRowAndHostileSearchText() {
        addTemplate("Q1", "XR", "O'NEIL 50% _X_", "{\\rtf1\\ansi Quoted.\\par}");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        const QString before = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text();
        run(host, w, "frmRetrieve", [&](frmSearchInterpret& d) {
            auto& g = *ctl<grid::FlexGrid>(d, "grdDispWindow");
            auto* box = ctl<QLineEdit>(d, "txtSearchStr");
            box->clear();
            QTest::keyClicks(box, "'; DELETE FROM tbRadInterpretations; --");
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(column(g, 2), QStringList{});
            d.cmdSelect_Click();
            QCOMPARE(host.lastText(), QString("No selected data"));
            QVERIFY(d.isVisible());
            for (const char* text : {"50%", "_X_", "O'NEIL"}) {
                box->clear();
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Return);
                QCOMPARE(column(g, 2), QStringList{"Q1"});
            }
            box->clear();
            QTest::keyClicks(box, "%");
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(column(g, 2), QStringList{"Q1"}); // a literal percent sign, not "anything"
        });
        QCOMPARE(et_count(), 4);
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text(), before);
    }

    // The list is the bound window's section's: a CT window lists CT templates.
    void listsTheTargetWindowsSection() {
        addTemplate("C9", "CT", "CT BRAIN PLAIN", "{\\rtf1\\ansi Brain.\\par}");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1007", "CT", "1", "L0003", "Y");
        QVERIFY(w);
        run(host, w, "frmRetrieve", [&](frmSearchInterpret& d) {
            const QStringList codes = column(*ctl<grid::FlexGrid>(d, "grdDispWindow"), 2);
            QVERIFY(codes.contains("C9"));
            QVERIFY(!codes.contains("P1"));
        });
    }

private:
    static int et_count() {
        return db::open("SELECT COUNT(*) FROM tbRadInterpretations WHERE RevenueID = 'XR'").value(0).toInt();
    }
};

RIS_TEST(TstSearchInterpret)
#include "tst_searchinterpret.moc"
