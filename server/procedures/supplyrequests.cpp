// Server procedures of the pharmacy and central-supply requests: one row of
// the nursing stations' log book per requested item.
#include "procargs.h"
#include "registrations.h"

#include <calls/supplyargs.h>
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

// Nurse_AppendNurseLogBook (calls::NurseLogBookArgs): one requested item.
// Refuses a row without patient or item, an amount or quantity that is not
// a number, a quantity of 0 or less, and a date it cannot read. Each row gets
// its own request number.
Recordset appendNurseLogBook(Connection& c, const QStringList& args) {
    const calls::NurseLogBookArgs a = calls::NurseLogBookArgs::fromArgs(args);
    const QString hospNum = a.HospNum.trimmed(), idNum = a.IdNum.trimmed(), itemID = a.ItemID.trimmed();
    if (hospNum.isEmpty() || idNum.isEmpty()) refuse(QStringLiteral("The request names no patient."));
    if (itemID.isEmpty()) refuse(QStringLiteral("The request names no item."));
    const std::optional<platform::Money> amount = platform::Money::parse(a.Amount.trimmed());
    if (!amount) refuse(QStringLiteral("The amount of item ") + itemID + QStringLiteral(" is not a number."));
    const QString quantityText = a.Quantity.trimmed();
    if (!platform::IsNumeric(quantityText) && !quantityText.contains(QLatin1Char('/')))
        refuse(QStringLiteral("The quantity of item ") + itemID + QStringLiteral(" is not a number."));
    const double quantity = platform::Val(quantityText);
    if (!(quantity > 0)) refuse(QStringLiteral("The quantity of item ") + itemID + QStringLiteral(" is not above 0."));
    const QDateTime requested =
        QLocale::c().toDateTime(a.RequestDate.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!requested.isValid())
        refuse(QStringLiteral("The request date ") + a.RequestDate + QStringLiteral(" is not a date."));
    const QString requestNum =
        QStringLiteral("L%1").arg(c.nextKey(QStringLiteral("NurseLogbookRequest")), 9, 10, QLatin1Char('0'));
    c.execute(QStringLiteral("INSERT INTO tbNurseLogbook (RequestNum, HospNum, IdNum, PatientType, ItemID, Amount, "
                             "Quantity, Dosage, RevenueID, RequestDate, ChargeRevenueID, DoctorID, UserID, Remarks, "
                             "Description, RequestingRevenueID, ItemFlag, RecordStatus) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
              {requestNum, hospNum, idNum, a.PatientType.trimmed(), itemID, amount->toVariant(), quantity,
               a.Dosage.trimmed(), a.RevenueID.trimmed(), requested, a.ChargeRevenueID.trimmed(), a.DoctorID.trimmed(),
               a.UserID.trimmed(), a.Remarks, a.Description, a.RequestingRevenueID.trimmed(), a.ItemFlag.trimmed()});
    return Recordset();
}

} // namespace

void registerSupplyRequestProcedures() {
    db::procedures::add(QStringLiteral("Nurse_AppendNurseLogBook"), appendNurseLogBook);
}

} // namespace server
