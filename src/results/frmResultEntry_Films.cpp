// The films of the open request: "Films Used" records the films used per
// film size through the films entry dialog, which starts from the counts
// stored for the request; a dialog closed without saving writes nothing.
// "Films Released" opens the films-released window of the films inventory.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <charging/frmFilms.h>
#include <platform/convert.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace results {

namespace {
std::function<void(const QString&, const QString&, const QString&)>& filmsReleasedWindow() {
    static std::function<void(const QString&, const QString&, const QString&)> f;
    return f;
}
} // namespace

void frmResultEntry::setFilmsReleasedWindow(
    std::function<void(const QString& request, const QString& gtype, const QString& deptForm)> show) {
    filmsReleasedWindow() = std::move(show);
}

void frmResultEntry::cmdFilmsReleased_Click() {
    const QString request = platform::Trim(txtTransNo->text());
    if (request.isEmpty() || !filmsReleasedWindow()) return;
    filmsReleasedWindow()(request, propGType, sectionKeyword_);
}

void frmResultEntry::cmdFilms_Click() {
    FilmAdjustOrWaste = 2;
    AdjustFilmsUsed();
}

// Only the open request's mode is built: nothing in the program asks for the
// adjustment of another request's films (mode 1).
void frmResultEntry::AdjustFilmsUsed() {
    if (FilmAdjustOrWaste == 1) return;
    const QString request = txtTransNo->text();
    if (platform::Trim(request).isEmpty()) return;
    const std::array<int, 8> stored = FilmsOf(request, QStringLiteral("U"));
    auto& dialog = charging::frmFilms::instance();
    int* counts[8] = {&dialog.Film1, &dialog.Film2, &dialog.Film3, &dialog.Film4,
                      &dialog.Film5, &dialog.Film6, &dialog.Film7, &dialog.Film8};
    for (size_t i = 0; i < 8; ++i) *counts[i] = stored[i];
    if (dialog.Show() != QDialog::Accepted) return;
    std::array<int, 8> used{};
    for (size_t i = 0; i < 8; ++i) used[i] = *counts[i];
    UpdateFilmsUsed(propGType, request, used);
}

} // namespace results
