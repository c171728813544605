// The common search dialog as a user meets it: typing narrows the list at
// every character, arrows move through it, Enter, a double click or Select
// pick, Cancel and Escape leave without a pick.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/clsRadiologist.h>
#include <lookup/frmSearch.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using tst::TestDb;

// The tests drive the frmSearch singleton through a scripted UI host. A test installs its act on
// the host, sets the caption, criteria and query, and calls Show. The host runs the act while the
// dialog is modal, and after Show returns Valid() and ResultCode() report the pick. Because the
// instance is shared, every test sets each field again before Show.
class TstFrmSearch : public QObject {
    Q_OBJECT

    // Opens the dialog over the radiologist list with the given criteria and
    // runs `act` inside it.
    void open(const QString& criteria, std::function<int(QDialog*)> act) {
        // The act must be installed before Show, because Show runs the modal dialog through the
        // host.
        ui::ScriptedUiHost* host = host_.get();
        host->onModal(std::move(act));
        auto& d = lookup::frmSearch::instance();
        d.SearchCaption = "Doctors";
        d.Criteria = criteria;
        // The procedure and arguments are the same in every test here;
        // failingSearchKeepsThePreviousList changes the first argument to "99" while the dialog is
        // open.
        d.Query = lookup::Statement("vizivedur..spRadio_SearchRadiologists", {"0", "##"});
        d.Show();
    }
    std::unique_ptr<ui::ScriptedUiHost> host_;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        host_ = std::make_unique<ui::ScriptedUiHost>();
    }
    void cleanup() { host_.reset(); }

    void typingNarrowsTheListAtEveryCharacter() {
        auto& c = db::connection();
        QStringList codes;
        QStringList sentTexts;
        // The dialog opens with empty criteria, so `all` is the full list to compare against after
        // narrowing.
        open("", [&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtSearchStr");
            auto* g = lt::gridOf(d, "grdDispWindow");
            const int all = lt::DataRowsOf(g);
            c.setRecording(true);
            c.clearSent();
            // Recording starts before the box is cleared. The expected texts exclude an empty one,
            // so clearing sends no search call.
            box->clear();
            QTest::keyClicks(box, "sa");
            // Only Call entries are collected, and argument 1 of each is the search text passed to
            // the procedure.
            for (const auto& s : c.sent())
                if (s.kind == db::Sent::Call) sentTexts << s.args.value(1).toString();
            c.setRecording(false);
            codes = lt::column(*g, 2);
            // The checks run inside immediately invoked void lambdas. QTest macros return on
            // failure, which the int-returning act cannot do. A failure ends only the inner
            // lambda, so Cancel is still clicked.
            [&] { QVERIFY(all > codes.size()); }();
            [&] { QCOMPARE(box->text(), QString("SA")); }();
            // lblTotal must show the count of rows left after narrowing, here the number of rows
            // in the code column.
            [&] { QCOMPARE(d->findChild<QLabel*>("lblTotal")->text(), QString::number(codes.size())); }();
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        // One search per typed character, with the upper-cased text so far.
        QCOMPARE(sentTexts, QStringList({"S", "SA"}));
        QCOMPARE(codes, QStringList({"LD03", "LD02", "LD01"}));
        QVERIFY(!lookup::frmSearch::instance().Valid());
    }

    void arrowsShowTheRowWithoutSearchingAndEnterPicks() {
        auto& c = db::connection();
        int searchesWhileMoving = -1;
        QString shown;
        open("SANT", [&](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>("txtSearchStr");
            auto* g = lt::gridOf(d, "grdDispWindow");
            // After loading, the box shows the first row's name, selected.
            [&] { QCOMPARE(box->text(), g->TextMatrix(1, 1)); }();
            // The whole text is selected, so the next typed character replaces the name instead of
            // adding to it.
            [&] { QCOMPARE(box->selectedText(), box->text()); }();
            c.setRecording(true);
            c.clearSent();
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Down);
            // Sending nothing for both Down keys shows that moving the row never runs a new
            // search.
            searchesWhileMoving = c.sent().size();
            c.setRecording(false);
            shown = box->text();
            // After one Down in the box and one in the grid, the box shows row 2's name. Row 2 is
            // the second data row, below the fixed row.
            [&] { QCOMPARE(shown, g->TextMatrix(2, 1)); }();
            QTest::keyClick(g, Qt::Key_Return);
            return d->result();
        });
        QCOMPARE(searchesWhileMoving, 0);
        auto& d = lookup::frmSearch::instance();
        QVERIFY(d.Valid());
        QCOMPARE(d.ResultCode(), QString("LD02")); // second row: SANTIAGO
    }

    void doubleClickPicksTheRow() {
        open("SANT", [&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdDispWindow");
            // The row is found by its code in column 2, and the double click is on its name
            // column. The pick must therefore not depend on which column is clicked.
            lt::doubleClickCell(g, lt::findRow(*g, 2, "LD01"), 1);
            return d->result();
        });
        QVERIFY(lookup::frmSearch::instance().Valid());
        QCOMPARE(lookup::frmSearch::instance().ResultCode(), QString("LD01"));
    }

    void enterInTheSearchBoxPicksTheTopRow() {
        open("SANTOS", [&](QDialog* d) {
            // With "SANTOS" only LD01 is listed, so Enter in the box picks that top row.
            QTest::keyClick(d->findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return);
            return d->result();
        });
        QVERIFY(lookup::frmSearch::instance().Valid());
        QCOMPARE(lookup::frmSearch::instance().ResultCode(), QString("LD01"));
    }

    // The first open leaves a valid pick. The second, cancelled with Escape, must clear both
    // Valid() and ResultCode().
    void escapeCancelsAndAnEarlierPickIsNotReused() {
        open("SANTOS", [&](QDialog* d) {
            lt::button(d, "cmdSelect")->click();
            return d->result();
        });
        QVERIFY(lookup::frmSearch::instance().Valid());
        open("SANT", [&](QDialog* d) {
            QTest::keyClick(d->findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Escape);
            return d->result();
        });
        QVERIFY(!lookup::frmSearch::instance().Valid());
        QCOMPARE(lookup::frmSearch::instance().ResultCode(), QString());
    }

    void emptyListDisablesSelectAndEnterDoesNothing() {
        bool selectEnabled = true;
        QString total;
        open("NOBODY", [&](QDialog* d) {
            selectEnabled = lt::button(d, "cmdSelect")->isEnabled();
            total = d->findChild<QLabel*>("lblTotal")->text();
            QTest::keyClick(d->findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return);
            QTest::keyClick(d->findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Down);
            // If Enter or Down accepted the empty list, the act returns at once and the Valid()
            // check below fails. Otherwise the dialog is cancelled.
            if (d->result() == QDialog::Accepted) return int(QDialog::Accepted);
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        QVERIFY(!selectEnabled);
        QCOMPARE(total, QString("0"));
        QVERIFY(!lookup::frmSearch::instance().Valid());
        // An empty list shows no message box; the zero in lblTotal is the only notice.
        QVERIFY(host_->shown.isEmpty());
    }

    void residentCaptionNarrowsTheNameColumn_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        // The width of column 1 depends only on the caption: "Resident Doctors" gives 1000 and
        // "Doctors" gives 4150.
        QTest::newRow("doctors") << "Doctors" << 4150;
        QTest::newRow("residents") << "Resident Doctors" << 1000;
    }
    void residentCaptionNarrowsTheNameColumn() {
        QFETCH(QString, caption);
        QFETCH(int, width);
        int w = -1;
        bool registerVisible = true;
        host_->onModal([&](QDialog* d) {
            w = lt::gridOf(d, "grdDispWindow")->ColWidth(1);
            // Register New Patient is hidden for both captions.
            registerVisible = lt::button(d, "cmdRegister")->isVisible();
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        auto& d = lookup::frmSearch::instance();
        d.SearchCaption = caption;
        d.Criteria = "";
        d.Query = lookup::Statement("vizivedur..spRadio_SearchRadiologists", {"0", "##"});
        d.Show();
        QCOMPARE(w, width);
        QVERIFY(!registerVisible);
    }

    // The hidden "Register New Patient" keeps its action: without the
    // registration library the user is told so, and the list stays open.
    void hiddenRegisterTellsTheLibraryIsMissing() {
        bool open = false;
        host_->onModal([&](QDialog* d) {
            lt::button(d, "cmdRegister")->click();
            // A result of 0 right after the click means the dialog was neither accepted nor
            // rejected by it.
            open = d->result() == 0;
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        auto& d = lookup::frmSearch::instance();
        d.SearchCaption = "Doctors";
        d.Criteria = "";
        d.Query = lookup::Statement("vizivedur..spRadio_SearchRadiologists", {"0", "##"});
        d.Show();
        QVERIFY(open);
        QCOMPARE(host_->lastText(), QString("Quellin DLL is not properly installed."));
        QCOMPARE(host_->shown.last().style, int(ui::vbOKOnly));
    }

    // A failing list statement reports the database's description and keeps the list.
    void failingSearchKeepsThePreviousList() {
        // The two start values differ, so if the act never ran, the final compare fails.
        int before = -1, after = -2;
        open("SANT", [&](QDialog* d) {
            auto* g = lt::gridOf(d, "grdDispWindow");
            before = lt::DataRowsOf(g);
            auto& dlg = lookup::frmSearch::instance();
            // The instance's Query is swapped while the dialog is open. The next keystroke
            // searches with the failing statement.
            dlg.Query = lookup::Statement("vizivedur..spRadio_SearchRadiologists", {"99", "##"});
            QTest::keyClicks(d->findChild<QLineEdit*>("txtSearchStr"), "X");
            after = lt::DataRowsOf(g);
            lt::button(d, "cmdCancel")->click();
            return d->result();
        });
        // The grid still holds the rows from before, and exactly one message reports the failure.
        QCOMPARE(after, before);
        QCOMPARE(host_->shown.size(), 1);
        QVERIFY(host_->shown[0].text.contains("not supported"));
    }
};

RIS_TEST(TstFrmSearch)
#include "tst_frmsearch.moc"
