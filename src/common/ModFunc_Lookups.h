#pragma once
// One-statement look-ups and the two stock-card postings. Database errors
// are db::Error; a missing row gives the answer stated for each.
#include <platform/money.h>

#include <QDateTime>
#include <QString>

namespace common {

QDateTime GetServerDate();
void LoadServerDate(); // session().ServerDateTime
QString GetAccountDisplay(const QString& IdNum); // "AccountNum - company"
QString GetAccountNum(const QString& IdNum);
QString GetAccountCompany(const QString& IdNum);
QString GetFileNum(const QString& HospNum); // of the current department
QString GetExecutivePackage(const QString& IdNum);
bool IsCoDoctor(const QString& DoctorID);
bool CheckSectionID(const QString& ItemID); // the item's SectionID is "H"
bool CheckOPDClassification(const QString& IdNum); // false only for rate type "A"
// The exam's fixed-rate flag in the current department; an exam the
// department does not list answers false.
bool IsFixRateExam(const QString& ExamID, const QString& RevenueID);

// A supply or film issued to a patient (movement "O"), posted through the
// drug library under the acting employee. Throws db::Error.
void AppendStockCardOut(const QString& DeptCode, const QString& HospNum, const QString& IdNum, const QString& ItemID,
                        const QString& RefNum, double Quantity, platform::Money Amount, const QString& RequestedByID,
                        const QString& LocationID, const QString& RoomID);
// Stock that a cancellation returns, dated by the server's clock as an issue
// is. Throws db::Error.
void AppendStockCardReturn(const QString& DeptCode, const QString& HospNum, const QString& IdNum, const QString& ItemID,
                           const QString& RefNum, double Quantity, platform::Money Amount, const QString& RequestedByID,
                           const QString& LocationID, const QString& RoomID, const QString& MovementCode,
                           platform::Money ExtraAmount);

} // namespace common
