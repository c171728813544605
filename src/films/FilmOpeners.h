#pragma once
// The films work the main window starts after the user picks a request.
namespace films {

// "Film Adjustment" (FilmAdjustOrWaste 1): asks "Adjust Films Used?"; Yes
// opens the films-used dialog and records its counts, No the films-wasted
// dialog. "Film Inventory" (any other value) opens the film inventory
// dialog, which records everything itself. Nothing happens when no request
// is picked.
void AdjustFilms(int FilmAdjustOrWaste);

// "&Borrow/Return": the lending window for a picked request.
void BorrowReturnFilms();

} // namespace films
