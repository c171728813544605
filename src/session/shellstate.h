#pragma once
// Session fields of the application shell: the workstation's module access,
// the logged-in user's permission flags, the holiday mark-up switch, the
// registry options read at login and the outside-library objects created at
// start-up. Session derives from this record, so the fields read as
// session().Right01, session().UnitAccess.Charging, session().PatientSearch.
#include <QString>
#include <memory>

namespace suite {
class clsListDrugs;
class ICDCodeSearch;
class clsPasswordDialog;
class clsPatientSearch;
class clsCodeSearch;
class clsResultEntry;
class clsInventory;
class clsQUORRA;
} // namespace suite
namespace lookup {
class clsRadioSearch; // the search facade every window searches through
}

// Module access of the workstation's operating-system user (Sp_RadioAccess).
struct UnitAccessRow {
    bool ResultEntry = false;
    bool Charging = false;
    bool PrevResults = false;
};

struct SessionShellFields {
    UnitAccessRow UnitAccess;

    // Permission flags of the logged-in user's rights; all off until the
    // rights are applied, and off again at every logout.
    bool Right01 = false, Right06 = false, Right25 = false, Right36 = false, Right38 = false, Right39 = false,
         Right41 = false, Right44 = false, Right46 = false, Right50 = false;
    // The section codes assigned to the user (tbRadioUserRights.RadioSectionID).
    QString UserSectionID;

    // True while today is a holiday (the mark-up rules read it).
    bool HolidayMarkUpActive = false;
    QString HospitalTitle, MTSServer;

    // Registry options read at every login.
    bool AutoLoadPendingRequest = false;
    QString AutoClosePACS;
    bool SearchAllDate = false;

    // "SHOW" while the appointment list is opened from the main window.
    QString AppointmentMode;
    // Set when the SOP details window was left by Close or Print && Close.
    bool SOPCloseAll = false;

    // The outside-library objects created at start-up and given the session's
    // connection again after every login.
    std::shared_ptr<suite::clsListDrugs> ListDrugs;
    std::shared_ptr<lookup::clsRadioSearch> Searcher;
    std::shared_ptr<suite::ICDCodeSearch> ICDSearch;
    std::shared_ptr<suite::clsPasswordDialog> PasswordDialog;
    std::shared_ptr<suite::clsPatientSearch> PatientSearch;
    std::shared_ptr<suite::clsCodeSearch> CodeSearch;
    std::shared_ptr<suite::clsResultEntry> ResultEntryLib;
    std::shared_ptr<suite::clsInventory> InventoryLib;
    std::shared_ptr<suite::clsQUORRA> SuiteClasses;

    // The mode of the daily report dialog, set by each opener just before it
    // shows the dialog ("IN", "OUT", "24HOURS", "DAILYDISCHARGE" ...).
    QString DailyReportCode;
};
