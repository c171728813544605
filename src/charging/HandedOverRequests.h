#pragma once
// The rows a ward request or a booking hands over to a request window (the
// out-patient and the in-patient windows read them alike). Database errors
// are db::Error.
#include <db/recordset.h>

#include <QString>

namespace charging {

// The patient's open ward requests of the department, as they come (one item
// when itemID is not empty); `statement` receives the call as text for the
// window's error message.
db::Recordset WardRequestRows(const QString& idNum, const QString& revenueID, const QString& itemID,
                              QString& statement);

// The patient's open bookings of the department, in the ward rows' columns;
// `statement` receives the call as text.
db::Recordset ScheduledRequestRows(const QString& idNum, const QString& revenueID, QString& statement);

} // namespace charging
