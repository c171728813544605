#pragma once
// The row of section options of the previous-result and result-history
// windows: hidden option buttons optDepartment_1 … optDepartment_12 (index 0
// unused); where the department set-up unifies the sections, those of the
// user's sections are shown, captioned with the revenue code and tagged with it.
#include <QHBoxLayout>
#include <QList>
#include <QRadioButton>

#include <optional>

namespace results {

inline constexpr int kDepartmentOptions = 12;

QList<QRadioButton*> makeDepartmentOptions(QWidget* parent, QHBoxLayout* row);

// Reloads the user's sections and shows an option for each; gives the option
// to pre-select for the current section (0: none), nothing (and nothing
// shown) when the set-up does not unify the sections.
std::optional<int> showDepartmentOptions(const QList<QRadioButton*>& options);

} // namespace results
