#pragma once
// The departments whose charge lines are doctors' and readers' fees, not
// exams or supplies: one list for the charging windows, the server's saves
// and the lists that leave the fees out.
#include <QString>
#include <QStringList>

namespace calls {

// "RS", "SN", "RD" and "MD".
const QStringList& FeeDepartments();

// Whether `department` (blanks around it ignored) is a fee department.
bool IsDoctorFeeDepartment(const QString& department);

// The list as SQL text for an IN test, "('RS', 'SN', 'RD', 'MD')": the codes
// are the program's own constants, never a user's text.
QString FeeDepartmentsSql();

} // namespace calls
