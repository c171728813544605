/*
 * Entry points that first ask the user for a request through SearchRequestFile, then open the
 * matching films dialog for it. ResultWindowFilms hands the result entry window the same dialogs
 * as callbacks, so it can open them for its own request.
 */
#include "FilmOpeners.h"

#include "FilmCountEntry.h"
#include "FilmQueries.h"
#include "frmBorrow.h"
#include "frmFilmInventory.h"
#include "frmFilmsReleased.h"

#include <lookup/modSearchFiles.h>
#include <platform/uihost.h>
#include <session/session.h>

namespace films {

void AdjustFilms(int FilmAdjustOrWaste) {
    const QString request = lookup::SearchRequestFile();
    if (request.isEmpty()) return;
    // Any value other than 1 opens the film inventory.
    if (FilmAdjustOrWaste != 1) {
        // The dialog's save records the used and spoiled counts with the
        // acting employee; they are not written a second time here.
        auto& inventory = frmFilmInventory::instance();
        inventory.RequestNum = request;
        inventory.Show();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Adjust Films Used?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("FilmsUsed/Waste Update")) == ui::vbYes) {
        auto& used = frmFilmsUsedEntry::instance();
        used.RequestNum = request;
        // Counts are written only when the dialog returns true, under the session's current
        // section (CurrentGtype).
        if (used.Show()) UpdateFilmsUsed(session().CurrentGtype, request, used.counts());
        return;
    }
    auto& wasted = frmFilmsWasteEntry::instance();
    wasted.RequestNum = request;
    wasted.Show();
}

void BorrowReturnFilms() {
    const QString request = lookup::SearchRequestFile();
    if (!request.isEmpty()) frmBorrow::Open(request);
}

results::frmResultEntry::FilmWindows ResultWindowFilms() {
    results::frmResultEntry::FilmWindows w;
    w.inventory = [](const QString& request) {
        auto& inventory = frmFilmInventory::instance();
        inventory.RequestNum = request;
        inventory.Show();
    };
    // Returns nullopt when the dialog is not confirmed. Unlike AdjustFilms, this callback returns
    // the counts without recording them, leaving the caller to save them.
    w.usedEntry = [](const QString& request) -> std::optional<std::array<int, 8>> {
        auto& used = frmFilmsUsedEntry::instance();
        used.RequestNum = request;
        if (!used.Show()) return std::nullopt;
        return used.counts();
    };
    w.wasteEntry = [](const QString& request) {
        auto& wasted = frmFilmsWasteEntry::instance();
        wasted.RequestNum = request;
        wasted.Show();
    };
    w.released = [](const QString& request, const QString& gtype, const QString& deptForm) {
        frmFilmsReleased::Open(request, gtype, deptForm);
    };
    return w;
}

} // namespace films
