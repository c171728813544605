#pragma once
// The system's small service class: the activity log of the login session,
// the e-mail address check, the result-entry "ongoing" mark, a stock
// location's inventory type, the previous-patient search with its patient
// record, the reader rate and two postings. Every statement runs on the
// session's connection.
#include <platform/money.h>

#include <QString>
#include <QStringList>
#include <QVariant>

class clsFunction {
public:
    // Reader rate of an exam by class letter ("HS" exams only; 0 otherwise).
    double ReaderRate(const QString& revenueID, const QString& examID, const QString& classLetter);
    // Posts a pharmacy or central-supply item to the stock card through the
    // drug library. Throws db::Error.
    void Save_StockPharmaCSRItem(const QString& HospNum, const QString& IdNum, const QString& ItemID,
                                 const QString& RefNum, double Quantity, double Amount, const QString& RequestedByID,
                                 const QString& LocationID, const QString& RoomID, const QString& RequestNum,
                                 const QString& RevenueID);
    // Saves a cardiology request item; a failure shows "ERROR : " and the
    // description (title "Message", information icon).
    void SaveRequestItems(const QString& RequestNum, const QString& HospNum, const QString& IdNum,
                          const QString& TransDate, const QString& ItemID, double Quantity,
                          const platform::Money& Amount, const QString& RefNum, const QString& NurseRequest,
                          const QString& DoctorsID, const QString& RoomID, const QString& LocationID,
                          const QString& RevenueID);
    // Finds a patient of the current department's earlier requests by exact
    // key; with none, lets the user pick in frmListPrevPatients and searches
    // again with the picked admission number (written back into searchText).
    // True when a patient was found and the record filled. Throws db::Error.
    bool GetPatient(const QString& patientType, QString& searchText);

    // The patient record GetPatient fills.
    QString HospNum() const { return HospNum_; }
    void setHospNum(const QString& v) { HospNum_ = v; }
    QString AccountNum() const { return AccountNum_; }
    void setAccountNum(const QString& v) { AccountNum_ = v; }
    QString IdNum() const { return IdNum_; }
    void setIdNum(const QString& v) { IdNum_ = v; }
    QString RoomID() const { return RoomID_; }
    void setRoomID(const QString& v) { RoomID_ = v; }
    QString FullName() const { return FullName_; }
    void setFullName(const QString& v) { FullName_ = v; }
    QString LastName() const { return LastName_; }
    void setLastName(const QString& v) { LastName_ = v; }
    QString FirstName() const { return FirstName_; }
    void setFirstName(const QString& v) { FirstName_ = v; }
    QString MiddleName() const { return MiddleName_; }
    void setMiddleName(const QString& v) { MiddleName_ = v; }
    QString RequestDoctor() const { return RequestDoctor_; }
    void setRequestDoctor(const QString& v) { RequestDoctor_ = v; }
    QString Age() const { return Age_; }
    QString SRoomClass() const { return SRoomClass_; } // nothing writes it
    void setAge(const QString& v) { Age_ = v; }

    // Appends a remark (ending in "; ") to the user's open login-session row.
    // Never reports a failure (inside a save it is written with the save's
    // rows, and fails with them).
    void Update_LogFile(const QString& employeeCode, const QString& remark);
    // Seven values, the employee code first. Never reports a failure.
    void NewLog_Update_LogFile(const QStringList& values);
    // An address the program may store and mail to: one "@" before a dotted
    // domain, none of the characters that end or split an address, no control
    // character, at most kMaxEmailLength characters.
    bool ValidEmail(const QString& address);
    // The longest address a mail server takes (RFC 5321's path less its brackets).
    static constexpr int kMaxEmailLength = 254;
    QVariant UpdateRequestAsOngoingResult(const QString& requestNum, const QString& hospNum, const QString& revenueID,
                                          const QString& tag);
    QString isRequestOngoing(const QString& requestNum, const QString& hospNum, const QString& revenueID,
                             const QString& employeeCode);
    QString Get_InventoryType(const QString& locationID);

private:
    QString AccountNum_, HospNum_, IdNum_, FullName_, RoomID_, RequestDoctor_, Age_, SRoomClass_, LastName_, FirstName_,
        MiddleName_;
};

// The process-wide instance every activity-log call goes through.
clsFunction& ActivityLog();
// The shared instance of the previous-patient list.
clsFunction& PrevPatientPick();

namespace common {

// The activity-log remark of a pressed button, "Click <caption>; ", with the
// caption as its user reads it: no access-key marks ("Log &Off (Alt+O)" is
// logged "Click Log Off (Alt+O); ").
QString ClickRemark(const QString& caption);

// Writes the login-session row of an employee through SP_Vizivedur_UserLogin
// (the server assigns the sequence) and keeps its sequence in
// session().LogSequence, so that every remark of this login lands in this
// row. Called again for the same employee while the row is open, it keeps
// that row: one row per login. Throws db::Error when the row cannot be written.
QString OpenLoginSession(const QString& employeeCode);
// Closes the session's row (LogOutDate = server time) at logout and exit.
// Never reports a failure.
void CloseLoginSession();

} // namespace common
