// The films buttons and menu entries of the main window, and the films
// windows that the result window and the report viewer open.
#include "frmMain.h"

#include <common/frmReport.h>
#include <films/ConsignmentLists.h>
#include <films/FilmOpeners.h>
#include <films/frmBorrowedFilmStatus.h>
#include <films/frmBuildFilms.h>
#include <films/frmFilmsReleased.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <results/frmResultEntry.h>

#include <QAction>
#include <QPushButton>
#include <QToolButton>

// Binds the films buttons and two Tools menu entries to the films windows, each menu action
// running under ui::guard with the message title, and registers the films openers with the
// result-entry and report windows. The adjust and waste buttons store 1 or 2 in FilmAdjustOrWaste
// and pass it to AdjustFilms. disconnectFilms clears both registrations.
void frmMain::connectFilms() {
    wire(btnBorrow, [] { films::BorrowReturnFilms(); });
    wire(btnBorrowedFilmsStatus, [] { films::frmBorrowedFilmStatus::Show(); });
    wire(btnFilms, [] { films::frmBuildFilms::Show(); });
    wire(btnAdjust, [this] {
        FilmAdjustOrWaste = 1;
        films::AdjustFilms(FilmAdjustOrWaste);
    });
    wire(btnWaste, [this] {
        FilmAdjustOrWaste = 2;
        films::AdjustFilms(FilmAdjustOrWaste);
    });
    auto act = [this](QAction* a, std::function<void()> action) {
        connect(a, &QAction::triggered, this, [action] { ui::guard(QString::fromLatin1(ui::kMsgTitle), action); });
    };
    act(cmbCathAdd, [] { films::frmCathLabCon::Show(); });
    act(invConsign, [] { films::frmInvConsign::Show(); });
    results::frmResultEntry::setFilmWindows(films::ResultWindowFilms());
    frmReport::setConsignmentWindow([] { films::frmCathLabCon::Show(); });
}

// Empty openers undo what connectFilms registered, so the result and report windows no longer
// reach the films windows.
void frmMain::disconnectFilms() {
    results::frmResultEntry::setFilmWindows({});
    frmReport::setConsignmentWindow({});
}
