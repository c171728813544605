/*
 * Reads and writes the workstation's own per-user registry options under the application kRegApp.
 * registryBoxes() is a fixed table of tick boxes, each naming its registry section, key, default
 * text, the way its state is written and an optional session switch. registryTicked() turns a
 * stored value into a tick state and never writes, while storeRegistryBox() writes a click and
 * then updates the matching field of session(). readOption() and writeOption() do the same plain
 * text read and write for the single values declared beside the boxes.
 */
#include "WorkstationOptions.h"

#include <platform/registry.h>
#include <session/session.h>

namespace setup {

// The table is a function-local static, so it is built on the first call and every later call
// returns the same vector.
const std::vector<RegistryBox>& registryBoxes() {
    using W = Written;
    using S = Switch;
    // An absent value reads as its login reader reads it: the pending-request
    // box shows off, as the main window's login leaves the automatic loading
    // off, and the all-dates search on.
    static const std::vector<RegistryBox> boxes{
        {"chkAutoPacs", "Auto Show PACS", "QUORRASETUP", "AUTOSHOWPACS", "0", W::Never, S::None},
        {"chkDisAbleNotice", "Enable notice/(BONZI && MERLIN)", "DISABLENOTICEMERLINBONZI", "ISENABLED", "0",
         W::OneZero, S::None},
        {"chkEditProcPrice", "Enable Update Procedure/Exam Price Command", "UPDATEPROCPRICE", "ISENABLED", "0",
         W::OneZero, S::None},
        {"chkRequestStatus", "Enable All-Date searching at Request Status", "ENABLEALLDATESEARCHREQUEST", "ISENABLED",
         "0", W::OneZero, S::None},
        {"chkExcludeTaggedSupply", "Exclude tagged isSupply(from build_file)", "FRMSTATUSPATIENTLIST",
         "EXCLUDETAGGEDSUPPLY", "0", W::OneZero, S::None},
        {"chkLineBreak", "Show line break indicator at result entry", "RESULTENTRY", "LINEBREAK", "False", W::TrueFalse,
         S::None},
        {"chkResultDirectPrint", "Result Direct Printing", "RESULTENTRY", "DIRECTRESULTPRINTING", "0", W::OneZero,
         S::None},
        {"chkServer", "Show Server Name", "MAINFORM", "SHOWSERVERNAME", "0", W::OneZero, S::None},
        {"chkPendingRequest", "Auto Load PENDING REQUESTS", "PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST", "0",
         W::OneZero, S::AutoLoadPendingRequest},
        {"chkAutoClose", "Enable auto close PACS image viewer", "FRMRESULTENTRY", "AUTOCLOSEPACS", "0", W::StateNumber,
         S::AutoClosePACS},
        {"chkAllDateSearchRequest", "Enable -ALL DATE- Search", "FRMSTATUSPATIENTLIST", "SEARCHALLDATE", "1",
         W::OneZero, S::SearchAllDate},
        {"chkPatientList", "Enable Radiologist Patient List exporting", "REPORTING", "EXPORTENABLE", "False",
         W::TrueFalse, S::None},
    };
    return boxes;
}

namespace {
// Every read in this file goes through here, so an absent value comes back as the row's deflt text
// rather than empty.
QString get(const char* section, const char* key, const char* deflt) {
    return platform::GetSetting(kRegApp, QLatin1String(section), QLatin1String(key), QString::fromLatin1(deflt));
}
} // namespace

bool registryTicked(const RegistryBox& r) {
    // The value is trimmed first, so " 1 " counts as "1".
    const QString v = get(r.section, r.key, r.deflt).trimmed();
    // Only TrueFalse boxes accept words: "True" or "TRUE" ticks, and so does any nonzero number
    // such as "-1". The other kinds tick only on exactly "1", so "2" or "true" reads as unticked.
    if (r.written == Written::TrueFalse)
        return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (v.toInt() != 0);
    return v == QLatin1String("1");
}

void storeRegistryBox(const RegistryBox& r, bool ticked) {
    QString value;
    switch (r.written) {
    // A Never box, such as chkAutoPacs, is only read: a click writes nothing and sets no session
    // switch.
    case Written::Never: return;
    case Written::OneZero:
    // StateNumber writes the same digits as OneZero; the two differ only in which session switch
    // the table pairs with them.
    case Written::StateNumber: value = ticked ? QStringLiteral("1") : QStringLiteral("0"); break;
    case Written::TrueFalse: value = ticked ? QStringLiteral("True") : QStringLiteral("False"); break;
    }
    platform::SaveSetting(kRegApp, QLatin1String(r.section), QLatin1String(r.key), value);
    // The session is updated only after the registry write. Of the three switched fields,
    // AutoClosePACS takes the written text "1" or "0", while the other two take the bool.
    Session& s = session();
    switch (r.sessionSwitch) {
    case Switch::None: break;
    case Switch::SearchAllDate: s.SearchAllDate = ticked; break;
    case Switch::AutoClosePACS: s.AutoClosePACS = value; break;
    case Switch::AutoLoadPendingRequest: s.AutoLoadPendingRequest = ticked; break;
    }
}

// An absent value reads as the constant's default, so kLinesPerPage reads "43" on a new profile.
QString readOption(const RegistryValue& v) { return get(v.section, v.key, v.deflt); }

// The text is stored exactly as given. Nothing checks that a number box holds a number.
void writeOption(const RegistryValue& v, const QString& text) {
    platform::SaveSetting(kRegApp, QLatin1String(v.section), QLatin1String(v.key), text);
}

} // namespace setup
