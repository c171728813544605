#pragma once
// The requesting-doctor look-up of the request windows' doctor-code boxes.
#include <QString>

namespace suite {
class clsCodeSearch;
}

namespace lookup {

// Looks the doctor of a code box up through the code-search library, with
// its pick list: the box's text is trimmed, and "0" (the code of a doctor
// who is not on file) names no doctor, so the list of all doctors opens as
// for an empty box. True when a doctor was found or picked; the library's
// DoctorRecord then holds him.
bool SearchDoctorOfCodeBox(suite::clsCodeSearch& search, const QString& boxText);

// Tells the user that a code look-up found nothing for the typed text
// ("Account A-100 not found on file."; "No account on file." for an empty
// box), so that a look-up never ends without an answer.
void SayNotOnFile(const QString& what, const QString& text);

} // namespace lookup
