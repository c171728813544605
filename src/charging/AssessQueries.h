#pragma once
// The statements of the cash assessment window, one named function each.
// Database errors are db::Error.
#include <db/recordset.h>

#include <platform/money.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace charging::assess {

// The class columns RateA..RateO of the exam price list's row for the item of
// a department, as texts (empty for a database null); nothing when the list
// has no row.
std::optional<QStringList> ExamClassRates(const QString& revenueID, const QString& itemID);
// The nine reader's fee columns ReaderFeeA..ReaderFeeI of the item's price
// list row; empty when the list has no row.
QList<platform::Money> ReaderFees(const QString& revenueID, const QString& itemID);
// The patient's stored e-mail addresses (at most three, main address first).
QStringList PatientEmailAddresses(const QString& hospNum);

// The list of the status window: the department's assessment lines (by
// RevenueID or DepartmentID) of patients whose name starts with `namePrefix`
// (as typed text is compared: case and apostrophes do not matter) or, when
// `hospNum` is given, of that hospital number; only today's unless
// `showPrevious`. Columns: TransNum, Patient Name, Code, Description,
// Assess #, Amount, Status, RevenueID, Trans. Date, IDNum, ORNumber.
db::Recordset AssessmentStatusList(const QString& revenueID, const QString& namePrefix, const QString& hospNum,
                                   bool showPrevious, const QDate& today);
// Whether the assessment may be revoked: it has a line waiting at the
// cashier and no line paid (status "1" or an OR number).
bool CanRevokeAssessment(const QString& refNum);
// The department's paid cashier items for a search text (last name, hospital
// number or OR number); fields 2, 3 and 4 are the patient's last name, the
// OR number and the item.
db::Recordset CashCommunicationListing(const QString& revenueID, const QString& text);
// The first default film of an exam of a department: the film's department
// and item code; empty texts when the exam has none.
struct DefaultFilm {
    QString RevenueID, FilmCode;
};
DefaultFilm DefaultFilmOf(const QString& examCode, const QString& departmentID);
// The reprint of an assessment's slip at a site with its own forms: the
// server's reprint of the assessment (its lines, read to the end) and the
// audit row naming the user and the section.
void ReprintAssessment(const QString& refNum, const QString& employee, const QString& deptForm);
// Revokes the assessment's waiting lines.
void RevokeAssessment(const QString& transNum, const QString& refNum, const QString& revenueID);

// The back-log look-up: the first line of the assessment when it belongs to
// one of the department's sections (AssessID, HospNum, Patient Name,
// TransDate, DepartmentID); empty when there is none.
db::Recordset BackLogAssessment(const QString& refNum);
// Posts the assessment paid on the manual receipt and writes the audit row
// naming `employee`, in one transaction.
void PostBackLog(const QString& refNum, const QString& orNumber, const QString& employee, const QString& auditText);

// The rows saved under a charge slip (spRadio_VerifySlip), the number sent as
// typed; empty when the slip does not exist.
db::Recordset VerifySlip(const QString& slipNo);

// The charge slips kept for a visit and a user (tbDumpPrintSlipDetails), in
// the order of their numbers: each row's RequestNum, IdNum and RevenueID.
struct SavedSlip {
    QString RequestNum, IdNum, RevenueID;
};
QList<SavedSlip> SavedPrintSlips(const QString& idNum, const QString& userID);

} // namespace charging::assess
