#pragma once
// Shared fixture of the billing tests: the X-ray section with the price list
// and admissions of the in-patient tests, visit V200B of H100, the chest
// X-ray's two built-in syringes, a sponsor fund of H100, a paid receipt
// OR777 for a chest X-ray and a skull X-ray, and user U1 holding the cancel
// right; and charges made through the request windows' own saves.
#include "charging/inpatientfixture.h"

#include <billing/frmCancellation.h>
#include <charging/InPatientSave.h>
#include <charging/ChargeSave.h>
#include <charging/OutPatientSave.h>
#include <platform/money.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace billingtest {

using platform::Money;

inline void department() {
    optest::freshDepartment();
    ipwindow::admissions();
    ipwindow::priceList();
    tst::TestDb::exec("INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
                      "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, RateType) VALUES ('V200B', 'H100', "
                      "'2026-12-12 08:00:00', 'A');\n"
                      "INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, ItemID, Itemdesc, "
                      "Quantity, Location, "
                      "InventoryCode) VALUES ('XR', 'X1', 'CS', '1001', 'SYRINGE 5CC', 2, '20', 'CS');\n"
                      // A sponsor fund that pays every department's charges of H100.
                      "INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, "
                      "UtilizedFund, "
                      "FundBalance, SeqNum) VALUES ('F1', 'H100', 'CO1', NULL, 10000, 0, 10000, '1');\n"
                      "INSERT INTO tbPDAFRegistration (HospNum, IdNum, DeptID, AccountNum) VALUES ('H100', "
                      "'V200B', NULL, 'F1');\n"
                      "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, IdNum, HospNum, Amount) "
                      "VALUES ('OR777', 'XR', 'X1', 'V200B', 'H100', 350.50);\n"
                      "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, IdNum, HospNum, Amount) "
                      "VALUES ('OR777', 'XR', 'X2', 'V200B', 'H100', 380.00);\n"
                      "DELETE FROM tbRadioUserRights WHERE EmployeeID = 'U1';\n"
                      "INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights) VALUES ('U1', '|15|29|');\n");
    Session& s = session();
    s.DrugInfo = std::make_shared<suite::clsDrug>();
    s.HospitalInfo.PDAF = "True";
    s.HospitalInfo.Company = "ST. ELSEWHERE HOSPITAL";
    s.HospitalInfo.Address1 = "1 MABINI ST., NAGA";
    s.DeptSetup.cancelRequestby = true;
    s.CurrentRefNumSuffix = "X";
}

// The money sums a charge moves, read from the database.
struct Balances {
    Money charges, stockOut, fundBalance, fees;
    bool operator==(const Balances&) const = default;
};

inline Money sum(const QString& sql, const QVariantList& args = {}) {
    return Money::fromVariant(db::open(sql, args).valueAt(0, 0));
}

inline Balances balances() {
    return {sum("SELECT COALESCE(SUM(Amount), 0) FROM tbRadioCharges"),
            sum("SELECT COALESCE(SUM(Quantity), 0) FROM tbInvStockCard"),
            sum("SELECT COALESCE(SUM(FundBalance), 0) FROM tbPDAFAccount"),
            sum("SELECT COALESCE(SUM(Amount), 0) FROM tbRadioDoctorFees")};
}

inline charging::RequestItem cells(const QString& dept, const QString& code, const QString& desc, const QString& qty,
                                   const QString& amount) {
    charging::RequestItem l;
    l.Department = dept;
    l.Code = code;
    l.Exam = desc;
    l.Quantity = qty;
    l.Amount = amount;
    return l;
}

inline charging::RequestItem chestXRay() { return cells("XR", "X1", "CHEST PA", "1", "350.50"); }
inline charging::RequestItem syringes(const QString& qty = "3") {
    charging::RequestItem l =
        cells("CS", "1001", "SYRINGE 5CC", qty, Money::fromText("12.75").times(Money::fromText(qty)).toFixed(2));
    l.Location = "20";
    l.InventoryCode = "CS";
    return l;
}
// The chest X-ray's two built-in syringes, posted with the exam.
inline charging::LineSupply builtInSyringes() { return {"CS", "1001", "2", "20", "CS"}; }

// An out-patient request of visit V200B (H100) under the given receipt (empty: a charge slip).
inline QString chargeOutPatient(QVector<charging::RequestItem> lines, const QString& orNo = {}) {
    charging::ChargeRequest in;
    in.Header.HospNum = "H100";
    in.Header.IdNum = "V200B";
    in.Header.Receipt = orNo;
    in.Header.DoctorID = "D7";
    in.Header.RoomID = "OPD";
    for (int i = 0; i < lines.size(); ++i) {
        lines[i].Row = i + 1;
        if (lines[i].Code == "X1") lines[i].Supplies << builtInSyringes();
    }
    in.Lines = lines;
    const auto r = charging::SaveOutPatientRequest(in);
    if (!r.saved()) qWarning("out-patient save refused: %s", qPrintable(r.refusal->message));
    return r.Number;
}

// An in-patient request of admission 7001 (H100) for a chest X-ray.
inline charging::ChargeRequest inPatientChestXRay() {
    charging::ChargeRequest in;
    in.Header.HospNum = "H100";
    in.Header.IdNum = "7001";
    in.Header.RoomID = "R201";
    in.Header.DoctorID = "D7";
    in.Header.ActingUser = "U1";
    charging::RequestItem l = chestXRay();
    l.Row = 1;
    in.Lines << l;
    return in;
}

inline QString chargeInPatient() {
    charging::ChargeRequest in = inPatientChestXRay();
    in.Lines[0].Supplies << charging::LineSupply{"CS", "1001", "2", "20", "CS"};
    const auto r = charging::SaveInPatientRequest(in);
    if (!r.saved()) qWarning("in-patient save refused: %s", qPrintable(r.refusal->message));
    return r.Number;
}

inline QStringList slipRequests(const QString& slip) {
    const db::Recordset r =
        db::open("SELECT RequestNum FROM tbVizivedurRequests WHERE RefNum = ? ORDER BY RequestNum", {slip});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.textAt(i, "RequestNum");
    return out;
}

// Cancels the whole slip through the cancellation window.
inline void cancelSlip(ui::ScriptedUiHost& host, const QString& slip) {
    host.onModal([](QDialog* d) {
        d->findChild<QLineEdit*>("txtReason")->setText("PATIENT LEFT");
        d->findChild<QPushButton*>("cmdSave")->click();
        return int(QDialog::Accepted);
    });
    billing::frmCancellation::CancelRefNum = slip;
    billing::frmCancellation::CancelItemKey = slipRequests(slip).join('|');
    billing::frmCancellation::Show();
}

// The texts of the message boxes shown, in order.
inline QStringList shownTexts(const ui::ScriptedUiHost& host) {
    QStringList out;
    for (const auto& b : host.shown) out << b.text;
    return out;
}

// After each test: every window unloaded and gone, no test host.
inline void closeWindows() {
    ui::unloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setHost(nullptr);
}

} // namespace billingtest
