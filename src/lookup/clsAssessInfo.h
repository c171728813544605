#pragma once
// Patients for the cash assessment and the patient pickers: one patient by
// list option, search field and text, or the whole listing for a pick list
// (Radio_CashAssessmentInfo_WithLastNameSearching). The search text reaches
// the procedure with apostrophes replaced by backticks.
#include <db/recordset.h>

#include <QString>
#include <optional>

namespace lookup {

class clsAssessInfo {
public:
    QString CivilStatus, BirthDate, Age, Sex, Barangay, HouseStreet, Address, ZipCode, MiddleName, FirstName, LastName,
        ReqDocID, ReqDocName, HospNumber, Idnumber;

    // The listing, or nothing when no patient matches (or the statement
    // failed: its description is shown followed by " Patient Listing.").
    std::optional<db::Recordset> PatientList(int ListOption, int SearchField, const QString& SearchText);
    // One page of it: `count` rows from row `first` (from 0) in the listing's order.
    std::optional<db::Recordset> PatientList(int ListOption, int SearchField, const QString& SearchText, int first,
                                             int count);
    // True when exactly one patient matches; the properties then hold it.
    bool PatientInformationFound(int ListOption, int SearchField, const QString& SearchText);
};

// The session-wide instance.
clsAssessInfo& AssessInfo();

} // namespace lookup
