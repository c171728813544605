/*
 * Each function runs one stored procedure for the item or patient at hand, then turns its first
 * row into a yes-or-no answer or a message box. The two Confirm functions return true only when
 * the server found an earlier request or posting and the user chose to stop. With no row they
 * return false without asking. The warnings about charges and old accounts only inform the user,
 * and no function here catches a database error.
 */
#include "modConfirm.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>

namespace common {

bool ConfirmDuplicateRequest(const QString& IdNum, const QString& ItemID, const QString& RevenueID) {
    const db::Recordset r = db::call(QStringLiteral("STATION..Nurse_CheckExamStatus"),
                                     {platform::Trim(IdNum), platform::Trim(ItemID), platform::Trim(RevenueID)});
    // No row means no earlier request, so the entry goes on without a question.
    if (r.isEmpty()) return false;
    const int answer = ui::MsgBox(QStringLiteral(" The Item is already requested at ") +
                                      platform::Trim(r.text(QStringLiteral("RequestDate"))) +
                                      QStringLiteral(". Do you want to proceed? "),
                                  ui::vbOKCancel, QStringLiteral("Message "));
    // Only Cancel stops the entry; OK returns false.
    return answer == ui::vbCancel;
}

bool ConfirmRepeatPosted(const QString& IdNum, const QString& ItemID, const QString& RevenueID) {
    const db::Recordset r = db::call(QStringLiteral("STATION..Nurse_CheckExam_Posted"),
                                     {platform::Trim(IdNum), platform::Trim(ItemID), platform::Trim(RevenueID)});
    if (r.isEmpty()) return false;
    const int answer = ui::MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") +
                                      platform::Trim(r.text(QStringLiteral("processdate"))) +
                                      QStringLiteral("! Do you wish to REPEAT it ?"),
                                  ui::vbYesNo | ui::vbCritical, QStringLiteral("Message "));
    return answer == ui::vbNo;
}

void CheckCurrentCharges(const QString& IdNum, const QString& RevenueID, const QString& ItemID,
                         const QString& ItemName) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..sp_Check_CurrentCharges"), {IdNum, RevenueID, ItemID});
    if (r.isEmpty()) return;
    // A zero, missing or non-numeric amount (Val gives 0) raises no warning.
    if (!(platform::Val(r.text(QStringLiteral("Amount"))) > 0)) return;
    // Said without stopping the entry: the exam is priced all the same, and
    // the keys typed after its code go on into the line.
    ui::Notice(QStringLiteral("Patient was already charged with (") + ItemID + QStringLiteral(") ") + ItemName +
                   QStringLiteral(" at ") + r.text(QStringLiteral("DateCharge")),
               ui::vbInformation, QStringLiteral("WARNING!"));
}

void ShowOldAccounts(const QString& HospNum) {
    db::Recordset r = db::call(QStringLiteral("PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"), {HospNum});
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        QString amount = r.text(QStringLiteral("Amount"));
        // A row without an amount is still reported, as an unpaid bill of 0.
        if (amount.isEmpty()) amount = QStringLiteral("0");
        ui::MsgBox(QStringLiteral("The patient has unpaid bill of ") + amount, ui::vbInformation,
                   QStringLiteral("Message"));
    }
}

bool IsResultVerified(const QString& RequestNum, const QString& RevType) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..spRadio_IsResultVerified"), {RequestNum, RevType});
    // Only the first row is read: the request counts as verified when a row came back and its
    // verifier field is not blank.
    return !r.isEmpty() && !r.text(QStringLiteral("VerifyByID")).isEmpty();
}

} // namespace common
