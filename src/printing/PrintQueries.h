#pragma once
// The statements of result printing, each a named query. All throw
// db::Error; the calling command reports it.
#include <calls/resultargs.h>
#include <db/recordset.h>

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace printing {

// Runs spRadio_ResultPrint with `row` in a transaction of its own: the
// row's user's earlier rows of its visit (of no running job) go, the new row
// comes under a print job key of its own, which is returned.
QString ReplaceWorkRows(const calls::ResultPrintArgs& row);
// Ends a print job: its rows become the user's earlier rows of the visit,
// which the user's next fill of the visit replaces. Nothing for an empty key.
void ReleaseWorkRows(const QString& job);
// Runs spRadio_ResultPrint alone (the result e-mail's fill).
void CallResultPrint(const calls::ResultPrintArgs& row);

// The work row of a request for a user, with its dates written out:
// ResDate and TransaDate "mm/dd/yyyy hh:mm", ExDate "mm/dd/yyyy",
// dateToday the server's time; every text as stored. Empty when none.
// With a print job key, that job's row only.
struct WorkRow {
    bool found = false;
    QString ResDate, ExDate, dateToday, TransaDate, Resultdate;
    QString PatientName, Age, BirthDate, Sex, Doctor, RoomNo, Transplant, RevenueID, numCase;
    QString Radiologist, Radiologist2, Radiologist3, Verifier, Interpretation;
};
WorkRow ReadWorkRow(const QString& requestNum, const QString& hospNum, const QString& user,
                    const QString& job = QString());

// The request's printed patient name and its parts (request list); empty when none.
struct RequestName {
    QString patientName, lastName, firstName, middleName;
};
RequestName ReadRequestName(const QString& requestNum, const QString& hospNum);

// A doctor as every printed and e-mailed result names him, whichever form
// the window's box shows: "FIRST MIDDLE LAST" from the doctor master (the
// form the verifier's signature takes); `shown` when it is empty or the
// code is no doctor's (a doctor not on file).
QString DoctorPrintName(const QString& code, const QString& shown);
// DoctorPrintName's statement, for the log-in to prepare ahead.
QString DoctorPrintNameSql();

// The layout row of a mode ("0" preview, "1" printer): 31 values in twips, in
// the order of kLayoutColumns; nullopt when the department has none.
inline constexpr int kLayoutColumnCount = 31;
extern const std::array<const char*, kLayoutColumnCount> kLayoutColumns;
std::optional<std::array<int, kLayoutColumnCount>> ReadLayoutRow(const QString& mode, const QString& revenueID,
                                                                 const QString& requestNum);

// The department's print template for the user's work row: Header,
// Footer1..6, Header2, Header3, Interpretation. nullopt without a row.
std::optional<QStringList> ReadPrintTemplate(const QString& requestNum, const QString& hospNum, const QString& user,
                                             bool forPrint);

// One audit row (spBuild_LogUserUpdate).
void WriteAudit(const QString& user, const QString& form, const QString& remark);

// The result table of a department (by revenue code), from the user's
// department list, else from the section table.
QString ResultTableOf(const QString& revenueID);

// ---- Result e-mail ----
QStringList ReadEmailAddresses(const QString& hospNum);
db::Recordset ReadPatientInfo(const QString& hospNum);
db::Recordset ReadResultInquiry(const QString& inquiryKey, const QString& requestNum);
QString ReadInterpretation(const QString& inquiryKey, const QString& requestNum, const QString& hospNum);
// The radiologic technologist's code of a result; empty when none.
QString ReadResultTech(const QString& resultTable, const QString& requestNum, const QString& hospNum);
// "First Middle Last" of a doctor; empty when the code is empty or unknown.
QString DoctorFullName(const QString& doctorID);
// Marks the e-mailed result: isReleased '1' (with an e-mail charge) or '2'
// in the result table (a released result, '1', stays released), and records
// the e-mail (who sent it, when) in the same transaction.
void MarkEmailed(const QString& resultTable, const QString& requestNum, const QString& hospNum, bool charged,
                 const QString& idNum, const QString& revenueID, const QString& sentBy);
// The employee's name parts and initials (spPass_GetUserName).
db::Recordset ReadUserName(const QString& employeeID);

} // namespace printing
