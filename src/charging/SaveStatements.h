#pragma once
// The charging saves' own statements whose text does not depend on what a
// save holds, for the log-in to prepare ahead (see common/SaveStatements.h):
// SaveLookups runs them.
#include <QString>
#include <QStringList>

namespace db {
class Dialect;
}

namespace charging {

// The common save statements and these.
QStringList SaveStatements(const db::Dialect& d);

// The price list's marks of `pairs` section and code pairs. A save's lines
// are read padded to a multiple of kMarksReadAtOnce (the first pair
// repeated): one statement serves every save of one to that many lines.
QString MarksSql(int pairs);
constexpr int kMarksReadAtOnce = 8;
// The department's sections, and the doctor's row when the doctor is one of
// the hospital's.
QString SectionsAndDoctorSql();

} // namespace charging
