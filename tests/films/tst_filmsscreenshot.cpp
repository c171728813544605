// Writes a picture of the borrowed-film status list (a loan out, one
// overdue, one returned, the detail panel open) when VIZIVEDUR_SCREENSHOT
// names a folder; docs/borrowed-films-status.png comes from here.
#include "support/controls.h"
#include "filmstest.h"
#include "support/testrunner.h"

#include <films/FilmQueries.h>
#include <films/frmBorrowedFilmStatus.h>

#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <QTest>

class TstFilmsScreenshot : public QObject {
    Q_OBJECT
private slots:
    // Skipped unless VIZIVEDUR_SCREENSHOT is set. It builds the loans at set server times, opens
    // the status form, opens the detail panel on the first row, and saves the form's picture into
    // that folder.
    void borrowedFilmStatus() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        ft::fresh();
        ui::ScriptedUiHost host;
        // Sets the server clock before SaveLoan, so each XR loan by RAD01 is recorded at `when`
        // rather than at the real time.
        auto lendAt = [](const QString& request, const QDateTime& when, const QString& who, const QString& where) {
            db::Connection::setServerNowForTests(when);
            films::Loan l;
            l.revenueID = "XR";
            l.request = request;
            l.name = who;
            l.location = where;
            l.employee = "RAD01";
            films::SaveLoan(l, "XRAY", "SAVE BORROWED FILM; IDNUM:");
        };
        const QDateTime now = ft::kNow;
        // Relative to ft::kNow: R1001 is lent five days back, and R1002 three hours back (3 * 3600
        // seconds).
        lendAt("R1001", now.addDays(-5), "DR. REYES, ANA", "WARD 3");
        lendAt("R1002", now.addSecs(-3 * 3600), "DR. SANTOS, JOSE", "OPD");
        // Takes at most two further XR requests, in number order. If there are none, no more loans
        // are made and no return is saved.
        const db::Recordset others = db::open("SELECT RequestNum FROM tbVizivedurRequests WHERE RevenueID = 'XR' "
                                              "AND RequestNum NOT IN ('R1001', 'R1002') ORDER BY RequestNum LIMIT 2");
        for (int i = 0; i < others.rowCount(); ++i)
            lendAt(others.textAt(i, "RequestNum"), now.addDays(-2 - i), "DR. LIM, ROBERTO", "ER");
        if (others.rowCount() > 0) {
            // The first extra loan comes back one day before now, a day after it went out.
            db::Connection::setServerNowForTests(now.addDays(-1));
            films::Loan back;
            back.revenueID = "XR";
            back.request = others.textAt(0, "RequestNum");
            back.name = "NURSE CRUZ";
            back.employee = "RAD01";
            films::SaveReturn(back, "XRAY", "SAVE RETURNED FILM; IDNUM:");
        }
        // Puts the clock back at ft::kNow, so the form built next reads that time and not the
        // return's.
        db::Connection::setServerNowForTests(now);
        auto& w = films::frmBorrowedFilmStatus::instance();
        // Selects the first row, then emits its double-click on column 0, which opens the detail
        // panel in the picture.
        tst::ctl<QTreeWidget>(w, "lvwBorrowed")
            ->setCurrentItem(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItem(0));
        emit tst::ctl<QTreeWidget>(w, "lvwBorrowed")
            ->itemDoubleClicked(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->currentItem(), 0);
        w.resize(1280, 760);
        w.show();
        // Lets the window lay itself out and paint before grab() takes its picture.
        QApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w.grab().save(folder + "/borrowed-films-status.png"));
        films::frmBorrowedFilmStatus::Unload();
    }
};

RIS_TEST(TstFilmsScreenshot)
#include "tst_filmsscreenshot.moc"
