// The films of a request, recorded through the film dialogs of the films
// inventory: "Films Used" opens the film inventory of the open request (the
// dialog saves the films used and wasted itself); the adjustment mode lets
// the user pick any request and record its films used or wasted; "Films
// Released" opens the released-films window.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <lookup/modSearchFiles.h>
#include <platform/convert.h>
#include <platform/uihost.h>

#include <QLineEdit>
#include <QPushButton>

namespace results {

namespace {
frmResultEntry::FilmWindows& filmWindows() {
    static frmResultEntry::FilmWindows w;
    return w;
}
} // namespace

void frmResultEntry::setFilmWindows(FilmWindows windows) { filmWindows() = std::move(windows); }

// Opens also for a blank request number: the window itself tells that
// nothing was found.
void frmResultEntry::cmdFilmsReleased_Click() {
    if (!filmWindows().released) return;
    filmWindows().released(txtTransNo->text(), propGType, sectionKeyword_);
}

void frmResultEntry::cmdFilms_Click() {
    FilmAdjustOrWaste = 2;
    AdjustFilmsUsed();
}

void frmResultEntry::AdjustFilmsUsed() {
    const FilmWindows& windows = filmWindows();
    if (FilmAdjustOrWaste != 1) {
        const QString request = txtTransNo->text();
        if (platform::Trim(request).isEmpty() || !windows.inventory) return;
        windows.inventory(request);
        return;
    }
    const QString request = lookup::SearchRequestFile();
    if (platform::Trim(request).isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Adjust Films Used?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("FilmsUsed/Waste Update")) == ui::vbYes) {
        if (!windows.usedEntry) return;
        // The section is the open request's, whichever request was picked.
        if (const auto used = windows.usedEntry(request)) UpdateFilmsUsed(propGType, request, *used);
        return;
    }
    if (windows.wasteEntry) windows.wasteEntry(request);
}

} // namespace results
