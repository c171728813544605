#pragma once
// The films work the main window starts after the user picks a request.
#include <results/frmResultEntry.h>

namespace films {

// "Film Adjustment" (FilmAdjustOrWaste 1): asks "Adjust Films Used?"; Yes
// opens the films-used dialog and records its counts, No the films-wasted
// dialog. "Film Inventory" (any other value) opens the film inventory
// dialog, which records everything itself. Nothing happens when no request
// is picked.
void AdjustFilms(int FilmAdjustOrWaste);

// "&Borrow/Return": the lending window for a picked request.
void BorrowReturnFilms();

// The film dialogs as the result window opens them: the film inventory, the
// films-used and films-wasted entries and the released-films window.
results::frmResultEntry::FilmWindows ResultWindowFilms();

} // namespace films
