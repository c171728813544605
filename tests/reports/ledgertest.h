#pragma once
// The charges of the ledger, statement and reprint tests: an admission of
// the demo's in-patient AQUINO, ROSA (I0001, 9200001) with X-ray lines (one
// of them reversed), a CT line, receipts paid for both sections and a
// doctor's fee, and an out-patient visit's X-ray line. Each test adds the
// amounts up by itself.
#include "reportstest.h"

#include <lookup/frmPatientList.h>
#include <platform/money.h>

#include <optional>

namespace ldg {

struct Line {
    const char* refNum;
    const char* revenue;
    const char* itemID;
    const char* description;
    int quantity;
    const char* amount;
    const char* idNum;
    const char* hospNum;
    const char* when;
};

inline const QList<Line>& charges() {
    static const QList<Line> lines = {
        {"C9001X", "XR", "DXR01", "CHEST PA", 1, "450.00", "9200001", "I0001", "2026-12-09 10:00:00"},
        {"C9001X", "XR", "DXR02", "PELVIS AP", 1, "380.50", "9200001", "I0001", "2026-12-09 10:00:00"},
        {"C9002X", "XR", "DXR01", "CHEST PA, REVERSED", -1, "-450.00", "9200001", "I0001", "2026-12-10 09:00:00"},
        {"C9003X", "XR", "DXR03", "SKULL SERIES", 2, "1200.25", "9200001", "I0001", "2026-12-10 11:00:00"},
        {"C9004C", "CT", "DCT01", "CT BRAIN PLAIN", 1, "4500.25", "9200001", "I0001", "2026-12-10 12:00:00"},
        {"C9005X", "XR", "OXR01", "CHEST PA AND LATERAL", 1, "450.00", "910010B", "D0010", "2026-12-11 08:30:00"},
    };
    return lines;
}

struct Payment {
    const char* orNum;
    const char* revenue;
    const char* amount;
};
inline const QList<Payment>& payments() {
    static const QList<Payment> paid = {
        {"OR7001", "XR", "380.50"}, {"OR7002", "XR", "500.00"}, {"OR7003", "CT", "4500.25"}};
    return paid;
}

inline platform::Money money(const char* text) { return *platform::Money::parse(text); }

inline void fixture() {
    auto& c = tst::TestDb::connection();
    c.execute("UPDATE tbCoRoom SET RoomRate = 1500 WHERE RoomID = 'IP-A101'");
    for (const Line& l : charges())
        c.execute("INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, SectionID, "
                  "RevenueID, ItemID, Description, Quantity, Amount, HospNum, IdNum, UserID, "
                  "TransDate) VALUES (?, ?, 'C', '1', ?, ?, ?, ?, ?, ?, ?, 'REC01', ?)",
                  {l.refNum, QString(l.idNum).back().isDigit() ? "I" : "O", l.revenue, l.itemID, l.description,
                   l.quantity, money(l.amount).toVariant(), l.hospNum, l.idNum,
                   QDateTime::fromString(l.when, "yyyy-MM-dd HH:mm:ss")});
    for (const Payment& p : payments())
        c.execute("INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, IdNum, HospNum, "
                  "Amount, RecordStatus) VALUES (?, ?, 'ITEM', '9200001', 'I0001', ?, '1')",
                  {p.orNum, p.revenue, money(p.amount).toVariant()});
    c.execute("INSERT INTO tbRadioDoctorFees (RefNum, PatientType, IdNum, HospNum, DoctorID, "
              "Amount, RevenueID) VALUES ('C9001X', 'I', '9200001', 'I0001', 'LD02', 300, 'XR')");
}

// The next patient picker hands back these numbers, as a pick in its list
// does; with empty numbers the user closes it without a pick.
inline void pickPatient(ui::ScriptedUiHost& host, const QString& hospNum, const QString& idNum) {
    host.onModal([hospNum, idNum](QDialog* d) {
        auto* picker = qobject_cast<lookup::frmPatientList*>(d);
        if (!picker) qFatal("the patient picker was expected, not %s", qPrintable(d->objectName()));
        if (!idNum.isEmpty()) {
            picker->HospNumber = hospNum;
            picker->Idnumber = idNum;
            picker->SearchNow = true;
        }
        return 0;
    });
}

// The amount after a label in the PDF's text ("Total charges: 1,580.75"),
// as fixed text ("1580.75"); "absent" when the label is not there.
inline QString figure(const QString& text, const QString& label) {
    const auto m = QRegularExpression(QRegularExpression::escape(label) + "\\s*(-?[0-9][0-9,]*\\.[0-9]+)").match(text);
    const auto amount = m.hasMatch() ? platform::Money::parse(m.captured(1)) : std::nullopt;
    return amount ? amount->toFixed() : QStringLiteral("absent");
}

} // namespace ldg
