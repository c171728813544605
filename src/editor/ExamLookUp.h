#pragma once
// The exam look-up of the editing windows: the code search's listing of one
// exam kind, with its own pick list when the text fits several exams.
#include <QString>

#include <optional>

namespace editor {

struct PickedExam {
    QString code, name;
};

// The exam chosen through the code search's listing `kind`
// (suite::ListXRayExams ...; an other-revenue listing is limited to the
// current department); nothing when no exam was chosen.
std::optional<PickedExam> PickExam(int kind, const QString& text);

} // namespace editor
