#pragma once
// The workstation's own options: per-user registry values of the application
// "QUORRAVIZIVEDUR", stored the moment a box is clicked or Enter is pressed
// in a number box, never by merely showing them: loading the set-up window
// gives each box its stored state without storing anything.
#include <QString>
#include <vector>

namespace setup {

inline const QString kRegApp = QStringLiteral("QUORRAVIZIVEDUR");

// How a box's state is written: "1"/"0", "True"/"False", or the state as a number.
enum class Written { OneZero, TrueFalse, StateNumber, Never };
// The session switch a click sets at once, besides the registry.
enum class Switch { None, SearchAllDate, AutoClosePACS, AutoLoadPendingRequest };

struct RegistryBox {
    const char* box;
    const char* caption;
    const char* section;
    const char* key;
    const char* deflt; // what an absent value reads as
    Written written;
    Switch sessionSwitch;
};
const std::vector<RegistryBox>& registryBoxes();

// Whether the stored value shows the box ticked.
bool registryTicked(const RegistryBox& r);
// A click: writes the box's state and sets the session switch.
void storeRegistryBox(const RegistryBox& r, bool ticked);

// The two number boxes and the three e-mail defaults.
struct RegistryValue {
    const char* section;
    const char* key;
    const char* deflt;
};
inline constexpr RegistryValue kPrintCopies{"RESULTENTRY", "RESULTPRINTCOPIES", "1"};
inline constexpr RegistryValue kLinesPerPage{"RESULTENTRY", "TOTALLINEBREAKSPERPAGE", "43"};
inline constexpr RegistryValue kEmailSender{"SMSEMAIL", "EMAILSENDER", ""};
inline constexpr RegistryValue kEmailSubject{"SMSEMAIL", "DEFAULTSUBJECT", ""};
inline constexpr RegistryValue kEmailBody{"SMSEMAIL", "DEFAULTBODY", ""};
QString readOption(const RegistryValue& v);
void writeOption(const RegistryValue& v, const QString& text);

} // namespace setup
