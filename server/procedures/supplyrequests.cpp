// Server procedures of the pharmacy and central-supply requests: one row of
// the nursing stations' log book per requested item.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>
#include <platform/convert.h>
#include <platform/money.h>

#include <QDateTime>
#include <QLocale>

namespace server {

using db::Connection;
using db::Recordset;

namespace {

// Nurse_AppendNurseLogBook: the 22 positional values of one requested item
// (position 1 = index 0): 1 hospital number, 2 admission or visit number,
// 3 patient type "I"/"O", 4 item code, 5 amount, 6 quantity, 7 dosage,
// 8 department that fills the request ("PH", "CS"), 9 request date and time
// "mm/dd/yyyy hh:mm:ss AM/PM", 10 department charged, 11 attending doctor,
// 12 (unused), 13 acting employee, 14 remarks, 15 item description,
// 16 requesting section, 17 "N", 18 the row's flag, 19 to 22 "0".
// Refuses a row without patient or item, an amount or quantity that is not
// a number, a quantity of 0 or less, and a date it cannot read. Each row gets
// its own request number.
Recordset appendNurseLogBook(Connection& c, const QStringList& a) {
    const QString hospNum = a.value(0).trimmed(), idNum = a.value(1).trimmed(), itemID = a.value(3).trimmed();
    if (hospNum.isEmpty() || idNum.isEmpty()) refuse(QStringLiteral("The request names no patient."));
    if (itemID.isEmpty()) refuse(QStringLiteral("The request names no item."));
    const std::optional<platform::Money> amount = platform::Money::parse(a.value(4).trimmed());
    if (!amount) refuse(QStringLiteral("The amount of item ") + itemID + QStringLiteral(" is not a number."));
    const QString quantityText = a.value(5).trimmed();
    if (!platform::IsNumeric(quantityText) && !quantityText.contains(QLatin1Char('/')))
        refuse(QStringLiteral("The quantity of item ") + itemID + QStringLiteral(" is not a number."));
    const double quantity = platform::Val(quantityText);
    if (!(quantity > 0)) refuse(QStringLiteral("The quantity of item ") + itemID + QStringLiteral(" is not above 0."));
    const QDateTime requested = QLocale::c().toDateTime(a.value(8).trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!requested.isValid())
        refuse(QStringLiteral("The request date ") + a.value(8) + QStringLiteral(" is not a date."));
    const QString requestNum =
        QStringLiteral("L%1").arg(c.nextKey(QStringLiteral("NurseLogbookRequest")), 9, 10, QLatin1Char('0'));
    c.execute(QStringLiteral("INSERT INTO tbNurseLogbook (RequestNum, HospNum, IdNum, PatientType, ItemID, Amount, "
                             "Quantity, Dosage, RevenueID, RequestDate, ChargeRevenueID, DoctorID, UserID, Remarks, "
                             "Description, RequestingRevenueID, ItemFlag, RecordStatus) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
              {requestNum, hospNum, idNum, a.value(2).trimmed(), itemID, amount->toVariant(), quantity,
               a.value(6).trimmed(), a.value(7).trimmed(), requested, a.value(9).trimmed(), a.value(10).trimmed(),
               a.value(12).trimmed(), a.value(13), a.value(14), a.value(15).trimmed(), a.value(17).trimmed()});
    return Recordset();
}

} // namespace

void registerSupplyRequestProcedures() {
    db::procedures::add(QStringLiteral("Nurse_AppendNurseLogBook"), appendNurseLogBook);
}

} // namespace server
