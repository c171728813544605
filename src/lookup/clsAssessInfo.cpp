/*
 * Both listing methods send option, field and backticked text to one procedure. PatientList
 * returns the rows for pick lists, and its paged form appends first and count.
 * PatientInformationFound copies a patient into the properties only when exactly one row answers.
 * ui::guardAs reports a failed statement, after which the result stays empty or false, as it was
 * initialised.
 */
#include "clsAssessInfo.h"

#include "Statement.h"

#include <platform/kit.h>
#include <platform/uihost.h>
#include <platform/processstate.h>

namespace lookup {

namespace {
Statement listing(const char* proc, int option, int field, const QString& text) {
    return Statement(QLatin1String(proc), {QString::number(option), QString::number(field), Backticked(text)});
}
} // namespace

std::optional<db::Recordset> clsAssessInfo::PatientList(int option, int field, const QString& text) {
    // count 0 means no paging arguments are appended, so the -1 is never sent.
    return PatientList(option, field, text, -1, 0);
}

std::optional<db::Recordset> clsAssessInfo::PatientList(int option, int field, const QString& text, int first,
                                                        int count) {
    std::optional<db::Recordset> found;
    // A failed listing is reported and reads as no patients.
    ui::guardAs({}, ui::vbOKOnly, {}, QStringLiteral(" Patient Listing."), [&] {
        Statement s = listing("VIZIVEDUR..Radio_CashAssessmentInfo_withlastnamesearching", option, field, text);
        // For example, first 40 and count 20 send option, field, text, "40", "20".
        if (count > 0) s.args << QString::number(first) << QString::number(count);
        db::Recordset r = s.run();
        // An empty result leaves found unset, so callers see no rows and a failure alike.
        if (!r.isEmpty()) found = std::move(r);
    });
    return found;
}

bool clsAssessInfo::PatientInformationFound(int option, int field, const QString& text) {
    bool found = false;
    ui::guardAs({}, ui::vbOKOnly, QStringLiteral("PatientInformationFound "), {}, [&] {
        // Lets the host handle pending events before the statement blocks.
        ui::host().doEvents();
        const db::Recordset r =
            listing("VIZIVEDUR..Radio_CashAssessmentInfo_WithLastNameSearching", option, field, text).run();
        // Zero or several rows return false and leave every property as it was.
        if (r.rowCount() == 1) {
            auto t = [&r](const char* name) { return r.text(QLatin1String(name)); };
            Idnumber = t("IdNum");
            HospNumber = t("HospNum");
            FirstName = t("FirstName");
            LastName = t("LastName");
            MiddleName = t("MiddleName");
            ZipCode = t("ZipCode");
            Barangay = t("Address");
            Sex = t("Sex");
            BirthDate = t("BirthDate");
            CivilStatus = t("CivilStatusId");
            Age = t("Age");
            ReqDocID = t("ReqDocID");
            ReqDocName = t("ReqDocName");
            found = true;
        }
    });
    return found;
}

// Every call returns the same shared instance, so properties filled by one window are seen by the
// next.
clsAssessInfo& AssessInfo() { return platform::processWide<clsAssessInfo>(); }

} // namespace lookup
