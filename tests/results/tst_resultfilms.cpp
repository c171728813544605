// The films of the result window: "Films Used" opens the film inventory of
// the open request; the adjustment mode picks any request and records its
// films used (under the open request's section) or opens its films wasted;
// "Films Released" opens the released-films window, also for a blank number.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <films/FilmCountEntry.h>
#include <films/FilmOpeners.h>
#include <films/frmFilmInventory.h>
#include <films/frmFilmsReleased.h>
#include <lookup/modSearchFiles.h>
#include <platform/grid/flexgrid.h>

#include <QLineEdit>

using results::frmResultEntry;

namespace resultfilmstst {
// Returns the films-used row of a request as "GType:Film1,Film2", or an empty string when there is
// none; only the current row is read.
QString used(const QString& request) {
    const db::Recordset r =
        db::open("SELECT GType, Film1, Film2 FROM tbRadioFilms WHERE RequestNum = ? AND Kind = 'U'", {request});
    if (r.isEmpty()) return {};
    return r.text("GType").trimmed() + ":" + r.value(1).toString() + "," + r.value(2).toString();
}

// The requests master list answered with its first request; the request
// files list then gives `picked`.
void pickRequest(ui::ScriptedUiHost& host, const QString& picked) {
    // The request-files lookup returns picked whatever it is asked; an empty picked acts as a
    // cancelled pick.
    lookup::SetRequestFileWindow([picked](const QString&, const QString&) { return picked; });
    // For the master-list dialog, Return in the search box fills the grid, the first row below the
    // fixed rows is selected, and Select is clicked. An empty list ends the whole run through
    // qFatal.
    host.onModal([](QDialog* d) {
        QTest::keyClick(d->findChild<QLineEdit*>("txtSearch"), Qt::Key_Return);
        auto* g = d->findChild<grid::FlexGrid*>("grdTable");
        if (!g || g->Rows() <= g->FixedRows()) qFatal("the requests master list is empty");
        g->setRow(g->FixedRows());
        d->findChild<QPushButton*>("cmdSelect")->click();
        return d->result();
    });
}
} // namespace resultfilmstst

class TstResultFilms : public QObject {
    Q_OBJECT
private slots:
    void init() {
        rt::fresh();
        // Setting26 is turned on and the film windows are installed before each test; cleanup
        // removes both hooks and unloads any forms still open.
        session().RisSettings.Setting26 = true;
        frmResultEntry::setFilmWindows(films::ResultWindowFilms());
    }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        frmResultEntry::setFilmWindows({});
        lookup::SetRequestFileWindow({});
        ui::unloadAllForms();
    }

    // Whatever mode was left before, "Films Used" opens the open request's
    // film inventory, which saves by itself.
    void filmsUsedOpensTheInventory() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdFilms")->isVisibleTo(w));
        // A mode left at 1 must not stop Films Used from opening the inventory; after the click
        // the mode reads 2.
        w->FilmAdjustOrWaste = 1;
        QString shownFor;
        host.onModal([&](QDialog* d) {
            auto* f = qobject_cast<films::frmFilmInventory*>(d);
            if (!f) qFatal("expected the film inventory, got %s", qPrintable(d->objectName()));
            shownFor = f->RequestNum;
            // Types 4 into row 1, column 2 of the inventory grid and saves, so the used row of
            // R1002 reads 4,0 after its section.
            tst::ctl<grid::FlexGrid>(*f, "grdTable")->setTextMatrix(1, 2, "4");
            tst::ctl<QPushButton>(*f, "cmdSave")->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*w, "cmdFilms")->click();
        QCOMPARE(shownFor, QString("R1002"));
        QCOMPARE(w->FilmAdjustOrWaste, 2);
        QCOMPARE(resultfilmstst::used("R1002").section(':', 1), QString("4,0"));
        // No queued answer is left, and none was queued, so Films Used asks nothing.
        QCOMPARE(host.pendingAnswers(), 0);
    }

    void adjustment_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("stored");
        // The record carries the open request's section (9), not the picked one's.
        QTest::newRow("used, saved") << int(ui::vbYes) << true << "frmFilmsUsedEntry"
                                     << "9:3,0";
        QTest::newRow("used, closed") << int(ui::vbYes) << false << "frmFilmsUsedEntry"
                                      << "";
        QTest::newRow("wasted") << int(ui::vbNo) << true << "frmFilmsWasteEntry"
                                << "";
    }
    void adjustment() {
        QFETCH(int, answer);
        QFETCH(bool, save);
        QFETCH(QString, dialog);
        QFETCH(QString, stored);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // Section 9 is set on the open window so the stored row can be told apart from the section
        // of the picked request.
        w->propGType = "9";
        w->FilmAdjustOrWaste = 1;
        resultfilmstst::pickRequest(host, "R1001");
        host.answer(answer);
        QString shown, shownFor;
        host.onModal([&](QDialog* d) {
            auto* f = qobject_cast<films::FilmCountEntry*>(d);
            if (!f) qFatal("expected a film count dialog, got %s", qPrintable(d->objectName()));
            shown = d->objectName();
            shownFor = f->RequestNum;
            // Puts 3 into row 1, column 2 of the dialog's grid, then saves or closes the dialog
            // according to the row.
            f->grdTable->setTextMatrix(1, 2, "3");
            (save ? f->cmdSave : f->cmdClose)->click();
            return d->result();
        });
        w->AdjustFilmsUsed();
        // Exactly one question is asked, with its title and a default button of 1.
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Adjust Films Used?"));
        QCOMPARE(host.shown[0].title, QString("FilmsUsed/Waste Update"));
        QCOMPARE(host.shown[0].defaultButton(), 1);
        QCOMPARE(shown, dialog);
        QCOMPARE(shownFor, QString("R1001"));
        // The waste dialog's save hands its counts to the opener only.
        if (stored.isEmpty())
            QCOMPARE(db::open("SELECT 1 FROM tbRadioFilms WHERE RequestNum = 'R1001' AND Kind = 'U' AND GType = '9'")
                         .isEmpty(),
                     true);
        else QCOMPARE(resultfilmstst::used("R1001"), stored);
    }

    // An empty pick stops the adjustment before the Yes/No question is asked.
    void cancelledPickDoesNothing() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        w->FilmAdjustOrWaste = 1;
        resultfilmstst::pickRequest(host, QString());
        w->AdjustFilmsUsed();
        QVERIFY(host.shown.isEmpty());
    }

    void releasedOpensAlsoForABlankNumber() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<QLineEdit>(*w, "txtTransNo")->setText("");
        // The "none" start value shows whether the released-films window opened at all. After the
        // click it must hold the empty request number taken with txtTransNo cleared.
        QString shownFor = "none";
        host.onModal([&](QDialog* d) {
            auto* f = qobject_cast<films::frmFilmsReleased*>(d);
            if (!f) qFatal("expected the released-films window, got %s", qPrintable(d->objectName()));
            shownFor = f->RequestNum;
            tst::ctl<QPushButton>(*f, "cmdClose")->click();
            return d->result();
        });
        tst::ctl<QPushButton>(*w, "cmdFilmsReleased")->click();
        QCOMPARE(shownFor, QString());
    }
};

RIS_TEST(TstResultFilms)
#include "tst_resultfilms.moc"
