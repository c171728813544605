#pragma once
// The section texts of the own result layout: each builder gives one whole
// rich-text document for one section box. Every value is escaped as RTF text
// (backslashes, braces, characters beyond ASCII), so that a name such as
// "NIÑO {JR}" prints as typed and never breaks the document.
//
// The letterhead's institution texts and the print-date line's document code
// are site data: the hospital's name and address from the hospital
// information, the telephone lines and the code from the site configuration
// (section [letterhead], keys TrunkLine, PetCtLine, NucMedLine, DocumentCode).
#include <QString>

namespace printing {

struct LetterheadData {
    QString name, address, trunkLine, petCtLine, nucMedLine, documentCode;
};
// The site's letterhead data (hospital information and site configuration).
LetterheadData letterheadData();

QString BuildLetterheadRTF(const LetterheadData& site, const QString& department, bool printer);
// `patientName` etc.: the request's printed name (column "Patient Name") and its parts.
QString BuildPatientBlockRTF(const QString& patientName, const QString& lastName, const QString& firstName,
                             const QString& middleName, const QString& age, const QString& birthDate,
                             const QString& sex, const QString& physician);
QString BuildRequestBlockRTF(const QString& hospNum, const QString& requestNum, const QString& room,
                             const QString& patientType, const QString& department, const QString& dateRequested,
                             const QString& dateOfProcedure, const QString& dateFinalized, const QString& nucMedNumber,
                             bool printer);
QString BuildEndOfReportRTF(const QString& resultDate);
QString BuildNucMedSignatureRTF(const QString& department, const QString& firstName, const QString& secondName,
                                const QString& title);
QString BuildSignatureRTF(const QString& department, const QString& firstName, const QString& secondName,
                          const QString& role);
QString BuildDisclaimerRTF();
QString BuildDraftWatermarkRTF(const QString& resultDate);
QString BuildPrintDateRTF(const LetterheadData& site, const QString& printDate);
// The logos of the site (HospitalInfo.ClientName): the first and the second.
QString LoadSiteLogoRTF(const QString& site);
QString Header_Logo2(const QString& site);

} // namespace printing
