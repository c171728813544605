#include "clsFunction.h"

#include "ModFunc_Dept.h"

#include <calls/commonargs.h>
#include <db/db.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/processstate.h>
#include <session/session.h>

using platform::Trim;

clsFunction& ActivityLog() { return platform::processWide<clsFunction>(); }

void clsFunction::Update_LogFile(const QString& employeeCode, const QString& remark) {
    // The server appends the bound remark to the session's row, so an
    // apostrophe is stored as typed. Outside a save a remark that cannot be
    // written is lost alone and the caller's action goes on. Inside a save
    // the remark waits with the save's rows and is written with them, so a
    // failure to write it refuses the whole save: the save's transaction
    // rolls back and its refusal says that nothing was saved because the
    // activity-log entry could not be written (db::Connection::appendUpdate).
    try {
        QStringList args{employeeCode, remark};
        const Session& s = session();
        if (!s.LogSequence.isEmpty() && s.LogSequenceEmployee == employeeCode) args << s.LogSequence;
        db::call(QStringLiteral("sp_Radio_UpdateLogRemarks"), args);
    } catch (...) {
        // A remark that cannot even be held (too long for its column, no
        // connection) is dropped; the action goes on. A save it belongs to
        // still answers for the rows it holds.
    }
}

void clsFunction::NewLog_Update_LogFile(const QStringList& values) {
    try {
        QStringList args = values;
        while (args.size() < 7) args << QString();
        db::call(QStringLiteral("sp_Radio_InsertLogRemarks"), args.mid(0, 7));
    } catch (...) {}
}

bool clsFunction::ValidEmail(const QString& address) {
    // Control characters (CR and LF end an SMTP command) and over-long texts are never an address.
    if (address.size() > kMaxEmailLength) return false;
    for (const QChar c : address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x85 || c.unicode() == 0x2028 ||
            c.unicode() == 0x2029)
            return false;
    if (address.contains(QLatin1Char('"'))) return false;
    if (address.contains(QLatin1String(".."))) return false;
    static const QString forbidden = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");
    for (const QChar c : forbidden)
        if (address.contains(c)) return false;
    const int at = platform::InStr(address, QStringLiteral("@"));
    if (at < 2) return false;
    const QString domain = platform::Mid(address, at + 1);
    if (domain.contains(QLatin1Char('@'))) return false;
    const int dot = platform::InStr(domain, QStringLiteral("."));
    if (dot < 2) return false;
    return dot < domain.size();
}

// The being-typed mark is kept on the request's row of tbVizivedurRequests,
// the one table that lists every section's requests and that the work-list
// reads; the request's own section keys it.
QVariant clsFunction::UpdateRequestAsOngoingResult(const QString& requestNum, const QString& hospNum,
                                                   const QString& revenueID, const QString& tag) {
    const QString mark = tag == session().UserEmployeeCode ? tag : QString();
    db::execute(
        QStringLiteral("UPDATE tbVizivedurRequests SET isResultOngoing = ? WHERE HospNum = ? AND RequestNum = ? "
                       "AND RevenueID = ?"),
        {mark, hospNum, requestNum, revenueID});
    return {};
}

QString clsFunction::isRequestOngoing(const QString& requestNum, const QString& hospNum, const QString& revenueID,
                                      const QString& employeeCode) {
    db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(isResultOngoing, '') AS isResultOngoing FROM tbVizivedurRequests "
                                "WHERE HospNum = ? AND RequestNum = ? AND RevenueID = ? "
                                "AND COALESCE(isResultOngoing, '') = ?"),
                 {hospNum, requestNum, revenueID, employeeCode});
    return r.isEmpty() ? QStringLiteral("N") : r.text("isResultOngoing");
}

QString clsFunction::Get_InventoryType(const QString& locationID) {
    db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(InventoryType, '') AS InventoryType "
                                              "FROM tbInvLocation WHERE LocationID = ?"),
                               {Trim(locationID)});
    return r.isEmpty() ? QString() : r.text("InventoryType");
}

namespace common {

QString ClickRemark(const QString& caption) {
    return QStringLiteral("Click ") + ui::plainCaption(caption) + QStringLiteral("; ");
}

QString OpenLoginSession(const QString& employeeCode) {
    Session& s = session();
    if (!s.LogSequence.isEmpty()) {
        // The same login: its row was opened by this session and is closed
        // only by it (CloseLoginSession clears the sequence).
        if (s.LogSequenceEmployee == employeeCode) return s.LogSequence;
        CloseLoginSession();
    }
    const QString loginText = QDateTime::currentDateTime().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    db::Recordset r = db::call(QStringLiteral("SP_Vizivedur_UserLogin"),
                               {QString(), employeeCode, QStringLiteral("LogIn:"), loginText, QString()});
    s.LogSequence = r.isEmpty() ? QString() : r.text("LogSequence");
    s.LogSequenceEmployee = s.LogSequence.isEmpty() ? QString() : employeeCode;
    return s.LogSequence;
}

void CloseLoginSession() {
    Session& s = session();
    const QString seq = s.LogSequence, employee = s.LogSequenceEmployee;
    s.LogSequence.clear();
    s.LogSequenceEmployee.clear();
    if (seq.isEmpty()) return;
    try {
        db::execute(QStringLiteral("UPDATE tbVizivedur_UserLogin SET LogOutDate = ? "
                                   "WHERE EmployeeID = ? AND logsequence = ? AND LogOutDate IS NULL"),
                    {db::serverNow(), employee, seq.toLongLong()});
    } catch (...) {
        // A lost connection leaves the row open; the next login opens a new one.
    }
}

} // namespace common

// ---- Previous-patient search, reader rate and postings -------------------------

#include "frmListPrevPatients.h"

#include <platform/uihost.h>

namespace {
struct PrevPatientPickTag;
}
clsFunction& PrevPatientPick() { return platform::processWide<clsFunction, PrevPatientPickTag>(); }

bool clsFunction::GetPatient(const QString& patientType, QString& searchText) {
    for (;;) {
        db::Recordset r = db::call(QStringLiteral("Radio_SearchPreviousPatient"),
                                   {session().CurrentRevenueID, patientType, QStringLiteral("2"), searchText});
        if (!r.isEmpty()) {
            HospNum_ = r.text("HospNum");
            IdNum_ = r.text("IdNum");
            RoomID_ = r.text("RoomID");
            AccountNum_ = r.text("AccountNum");
            FullName_ = r.text("FullName");
            LastName_ = r.text("LastName");
            FirstName_ = r.text("FirstName");
            MiddleName_ = r.text("MiddleName");
            RequestDoctor_ = r.text("RequestDoctor");
            Age_ = r.text("Age");
            return true;
        }
        frmListPrevPatients::Patient_Type = patientType;
        frmListPrevPatients::POption = 1;
        frmListPrevPatients::SearchString = searchText;
        frmListPrevPatients::Idnumber.clear();
        ui::host().showModal(&frmListPrevPatients::instance());
        const QString picked = frmListPrevPatients::Idnumber;
        frmListPrevPatients::Unload();
        if (picked.isEmpty()) return false;
        searchText = picked;
    }
}

double clsFunction::ReaderRate(const QString& revenueID, const QString& examID, const QString& classLetter) {
    if (revenueID != QLatin1String("HS")) return 0.0;
    db::Recordset r = db::open(QStringLiteral("SELECT * FROM tbCoHSExam WHERE HSExamID = ?"), {examID});
    if (r.isEmpty()) return 0.0;
    QString column = QStringLiteral("ProfFeeA");
    if (classLetter == QLatin1String("B") || classLetter == QLatin1String("C") || classLetter == QLatin1String("D") ||
        classLetter == QLatin1String("E"))
        column = QStringLiteral("ProfFee") + classLetter;
    return r.isNull(column) ? 0.0 : r.toDouble(column);
}

void clsFunction::Save_StockPharmaCSRItem(const QString& HospNum, const QString& IdNum, const QString& ItemID,
                                          const QString& RefNum, double Quantity, double Amount,
                                          const QString& RequestedByID, const QString& LocationID,
                                          const QString& RoomID, const QString& RequestNum, const QString& RevenueID) {
    const Session& s = session();
    if (!s.DrugInfo) throw db::Error(db::Error::Unavailable, QStringLiteral("The drug library is not loaded."));
    const QString actor = s.actingEmployeeCode();
    QVariantList v(21);
    v[0] = HospNum;
    v[1] = IdNum;
    v[2] = ItemID;
    v[3] = db::serverNow().toString(QStringLiteral("MM/dd/yyyy HH:mm"));
    v[4] = RefNum;
    v[5] = Quantity;
    v[6] = 0;
    v[7] = Amount;
    v[8] = actor;
    v[9] = QStringLiteral("PRN");
    v[10] = RequestedByID;
    v[11] = LocationID;
    v[12] = QString();
    v[13] = RoomID;
    v[14] = 0;
    v[15] = QStringLiteral("CS");
    v[16] = QStringLiteral("CS");
    v[17] = RevenueID;
    v[20] = RequestNum;
    s.DrugInfo->Drug.AppendStockCard(v);
}

void clsFunction::SaveRequestItems(const QString& RequestNum, const QString& HospNum, const QString& IdNum,
                                   const QString& TransDate, const QString& ItemID, double Quantity,
                                   const platform::Money& Amount, const QString& RefNum, const QString& NurseRequest,
                                   const QString& DoctorsID, const QString& RoomID, const QString& LocationID,
                                   const QString& RevenueID) {
    try {
        const calls::RequestItemArgs a{.RequestNum = RequestNum,
                                       .RevenueID = RevenueID,
                                       .TransDate = TransDate,
                                       .HospNum = HospNum,
                                       .IdNum = IdNum,
                                       .LocationID = LocationID,
                                       .ItemID = ItemID,
                                       .Quantity = QString::number(Quantity, 'g', 15),
                                       .Amount = Amount.toString(),
                                       .RoomID = RoomID,
                                       .RefNum = RefNum,
                                       .NurseRequest = NurseRequest,
                                       .DoctorsID = DoctorsID};
        db::call(QStringLiteral("spHrt_SaveRequestItems"), a.toArgs());
    } catch (const db::Error& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + e.description(), ui::vbInformation, QStringLiteral("Message"));
    }
}
