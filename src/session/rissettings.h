#pragma once
// The numbered settings (tbrissettings, SettingID 1 to 51) as session
// switches, read once per process at start-up. A Boolean setting whose text
// does not convert stays false.
#include <QString>

struct RisSettingsRow {
    QString Setting01; // 1
    bool EmailDetails = false; // 2: the request windows' e-mail details
    bool FileNumEntry = false; // 3: file-number entry
    bool Setting04 = false; // 4: in-patient request window
    bool Setting06 = false; // 6: manual posting shown with right 43
    bool PEMEFilter = false; // 7: work-list search of "PEME Px" patients
    bool Setting09 = false; // 9: result window date handling
    bool QueueNumbers = false; // 10
    bool Setting11 = false; // 11: item-code entry
    bool Setting12 = false; // 12: ward-request list
    bool Setting13 = false; // 13: request-form printing of the status list
    bool SlipNumByRevenue = false; // 14: charge slips numbered by revenue code
    QString Setting15; // always "0"
    QString Setting16, Setting17, Setting18, Setting19; // 16 to 19 (17, 18: result e-mail texts)
    bool ExamDateRequired = false; // 20
    bool EmailChargeRequired = false; // 21
    bool Setting22 = false; // 22: work-list status column variant
    bool PatientPhotoOnForm = false; // 23
    bool ICURateClassG = false; // 24: patients in station "ICU" get rate class "G"
    bool ImageAvailability = false; // 25
    bool Setting26 = false; // 26: the main window's film controls
    bool PersonalAccountCashOnly = false; // 27
    bool Setting28 = false; // 28: supply price column
    bool PhysicianSignature = false; // 29
    bool TechSignature = false; // 30
    bool Setting31 = false; // 31
    bool Setting32 = false; // 32: package-request poll of the main window
    bool Setting33 = false; // 33
    bool Setting34 = false; // 34
    bool Setting35 = false; // 35
    bool CreateResultEntryLib = false; // 36
    bool Setting37 = false; // 37: "Verify Rights" on the main window
    int PrintLayoutMode = 0; // 38
    bool Setting42 = false; // 42: inventory menu and library
    bool Setting43 = false, Setting44 = false, Setting45 = false; // 43 to 45: result window
    bool Setting46 = false; // 46: ongoing-exam colouring
    bool RtfLetterhead = false; // 47
    bool ReadingRadiologistOnly = false; // 48
    QString Setting49; // 49: "1": cash-basis clearance rule
    QString Setting50; // 50: "1": ward-request amount prices in-patient lines
    QString Setting51; // 51
};
