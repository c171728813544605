#pragma once
// The statements of the doctor master windows (reader and resident tags,
// login link, title and name extension). Each runs on the session's
// connection and throws db::Error.
#include <QString>
#include <optional>

namespace setup {

struct DoctorTags {
    QString userID;
    bool radiologist = false, resident = false;
};
// The doctor's tags and login link; nullopt when no doctor has the code.
std::optional<DoctorTags> ReadDoctorTags(const QString& doctorID);
// Writes the three columns of one doctor; the number of doctors changed.
int SaveDoctorTags(const QString& doctorID, const DoctorTags& tags);

struct ReaderTitle {
    QString position, title; // as stored (backticks for apostrophes)
};
// The title (Position) and name extension (Title) of a doctor tagged as a
// reader; nullopt for any other code.
std::optional<ReaderTitle> ReadReaderTitle(const QString& doctorID);
// Stores a reader's title and extension and, when exactly that reader was
// changed, the audit row, in one transaction; false (nothing written) when
// no reader has the code.
bool SaveReaderTitle(const QString& doctorID, const ReaderTitle& title, const QString& actingEmployee,
                     const QString& deptForm, const QString& auditText);

} // namespace setup
