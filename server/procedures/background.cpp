// The main window's background picture.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {
// Vizivedur_SaveBGImage(mode): mode '1' returns the stored picture row
// (userid, BGImage), no row when none is stored. Other modes return nothing.
db::Recordset saveBGImage(db::Connection& c, const QStringList& a) {
    if (a.value(0).trimmed() != QLatin1String("1")) return {};
    return c.open(QStringLiteral("SELECT userid, BGImage FROM tbRadBG LIMIT 1"));
}
} // namespace

void registerBackgroundProcedures() { db::procedures::add(QStringLiteral("Vizivedur_SaveBGImage"), saveBGImage); }

} // namespace server
