/*
 * Builds the RTF text that fills the section boxes of the own result layout: letterhead, patient
 * and request blocks, signature blocks, end-of-report line, disclaimer, draft notice, print-date
 * line and the site logos. Each builder starts from one of the fixed RTF heads below, appends
 * field values through esc with \par breaks, and closes the group with a final "}". Site values
 * come from letterheadData, which reads the session and the "letterhead" configuration section.
 * Logos are read from the program's resources and wrapped in a frame chosen by file name. The
 * builders share no state beyond constant tables, so they can be called in any order.
 */
#include "SectionTexts.h"

#include <platform/config.h>
#include <platform/richtext/rtfwriter.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QFile>

namespace printing {

namespace {

// Field values pass through the rich-text kit's escaping before they are spliced in; the fixed
// keyword text around them is written raw.
QString esc(const QString& v) { return richtext::escapeText(v); }

// Opens an RTF group that is left open, with Arial as font 0 and black as colour 1 (\cf1); every
// builder using it must end with its own closing brace.
const QString kArialHead = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss Arial;}}"
    "{\\colortbl ;\\red0\\green0\\blue0;}");
// Used only by the disclaimer, which sets its own font size after it.
const QString kPlainArialHead = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
    "{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 ");
// Colour 1 here is grey, so \cf1 after this head (draft notice, two logo frames) draws grey rather
// than black.
const QString kGreyCourierHead = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}"
    "{\\colortbl ;\\red102\\green102\\blue102;}{\\*\\generator Riched20 10.0.10240}\\viewkind4\\uc1 ");
// Centred and bold; \fs24 is overridden by the following \fs18, so signature names come out at 9
// pt.
const QString kSignatureOpening = QStringLiteral("\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 ");

// The logo picture of a resource, as RTF picture data (PNG, lower-case hex).
QString logoHex(const QString& file) {
    QFile f(QStringLiteral(":/printing/logos/") + file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("The logo picture " + file.toStdString() + " is missing.");
    return QString::fromLatin1(f.readAll().toHex());
}

} // namespace

// The name and address come from the session's hospital info; the three phone lines and the
// document code come from the "letterhead" configuration section, each falling back to the
// built-in text when the key is absent.
LetterheadData letterheadData() {
    const Session& s = session();
    LetterheadData d;
    d.name = s.HospitalInfo.Company;
    d.address = s.HospitalInfo.Address1;
    d.trunkLine = platform::configValue(QStringLiteral("letterhead"), QStringLiteral("TrunkLine"),
                                        QStringLiteral("Tel. Nos. (02) 8555-0100 to 0109"));
    d.petCtLine = platform::configValue(QStringLiteral("letterhead"), QStringLiteral("PetCtLine"),
                                        QStringLiteral("Tel. Nos. (02) 8555-0100 to 0109 local 2231"));
    d.nucMedLine = platform::configValue(QStringLiteral("letterhead"), QStringLiteral("NucMedLine"),
                                         QStringLiteral("Tel. Nos. (02) 8555-0100 to 0109 local 2240 / 2241"));
    d.documentCode = platform::configValue(QStringLiteral("letterhead"), QStringLiteral("DocumentCode"),
                                           QStringLiteral("RAD-FRM-001"));
    return d;
}

// The department code picks the phone line ("P4" the PET/CT line, "NU" the nuclear medicine line,
// anything else the trunk line) and the section title; an empty or unknown code falls back to the
// general department title. Example: "XR" gives the trunk line and "DIAGNOSTIC X-RAY SECTION".
// `printer` only changes the closing rule.
QString BuildLetterheadRTF(const LetterheadData& site, const QString& department, bool printer) {
    QString r = kArialHead;
    r += QStringLiteral("\\viewkind4\\uc1\\pard\\qc\\f0\\fs22  \\cf1\\b  \\fs24 ") + esc(site.name);
    r += QStringLiteral("\\par \\fs4") + QStringLiteral("\\par \\fs18 ") + esc(site.address);
    const QString line = department == QLatin1String("P4")   ? site.petCtLine
                         : department == QLatin1String("NU") ? site.nucMedLine
                                                             : site.trunkLine;
    r += QStringLiteral("\\par ") + esc(line);
    static const QList<QPair<QString, QString>> titles = {
        {"P4", "POSITRON EMISSION TOMOGRAPHY/COMPUTED TOMOGRAPHY \\par (PET/CT) UNIT"},
        {"NU", "NUCLEAR MEDICINE DIVISION"},
        {"C1", "CARDIOVASCULAR CATHETERIZATION AND VIZIVEDUR UNIT"},
        {"XR", "DIAGNOSTIC X-RAY SECTION"},
        {"CT", "C.T. SCAN SECTION"},
        {"RI", "MAGNETIC RESONANCE IMAGING SECTION"},
        {"US", "ULTRASOUND SECTION"}};
    QString title;
    for (const auto& t : titles)
        if (t.first == department) title = QStringLiteral("\\par \\plain  \\b  \\fs20 ") + t.second;
    r += title.isEmpty() ? QStringLiteral("\\par \\plain \\b   \\fs20 VIZIVEDUR DEPARTMENT") : title;
    r += QStringLiteral("\\par MEDICAL IMAGING REPORT");
    // The P4 title already contains its own \par, so every other department gets one extra break
    // here instead.
    if (department != QLatin1String("P4")) r += QStringLiteral("\\par ");
    r += QStringLiteral("\\par \\plain\\fs1") + QStringLiteral("\\plain \\ul\\fs20\\B ") +
         QString(104, QLatin1Char('_'));
    r += QStringLiteral("\\par\\par") + QStringLiteral("\\par") + QStringLiteral("\\par");
    // On paper the closing rule is 99 underscores with no blank line before it; in the preview it
    // is 104 underscores after one extra paragraph.
    if (printer)
        r += QStringLiteral("\\par \\plain\\ul\\fs20\\B\\qc ") + QString(99, QLatin1Char('_')) +
             QStringLiteral("\\plain");
    else
        r += QStringLiteral("\\par") + QStringLiteral("\\par \\plain\\ul\\fs20\\B\\qc ") +
             QString(104, QLatin1Char('_')) + QStringLiteral("\\plain");
    return r + QStringLiteral("\\par }");
}

// A name under 28 characters is printed whole from patientName on one line; a longer one is
// printed as "last, first" with the middle name on an indented second line. Example: a
// 30-character name takes the two-line form.
QString BuildPatientBlockRTF(const QString& patientName, const QString& lastName, const QString& firstName,
                             const QString& middleName, const QString& age, const QString& birthDate,
                             const QString& sex, const QString& physician) {
    const bool shortName = patientName.size() < 28;
    QString r = kArialHead;
    if (shortName) r += QStringLiteral("\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : ") + esc(patientName);
    else
        r += QStringLiteral("\\qj \\plain \\fs16\\b NAME\\b0 \\tab       : ") + esc(lastName) + QStringLiteral(", ") +
             esc(firstName) + QStringLiteral("\\par\\tab         ") + esc(middleName);
    r += QStringLiteral("\\par \\b DOB\\b0 \\tab       : ") + esc(birthDate) + QStringLiteral("  \\b AGE:\\b0 ") +
         esc(age);
    r += QStringLiteral("\\par \\b SEX\\b0 \\tab       : ") + esc(sex);
    r += QStringLiteral("\\par \\b REQUESTING\\b0 : ") + esc(physician) + QStringLiteral("\\par \\b PHYSICIAN\\b0 ");
    // The short form adds one paragraph here so both forms contain six \par breaks and the box
    // keeps the same number of lines.
    r += shortName ? QStringLiteral("\\par\\plain") : QStringLiteral("\\plain");
    return r + QStringLiteral("\\par }");
}

// Two columns aligned by tabs, where the tab count depends on the output and on field length.
// Example: in the preview a 6-character hospital number gets two tabs before DATE REQUESTED, a
// 7-character one gets one; a request number of 6 characters or fewer gets two tabs before DATE OF
// PROCEDURE.
QString BuildRequestBlockRTF(const QString& hospNum, const QString& requestNum, const QString& room,
                             const QString& patientType, const QString& department, const QString& dateRequested,
                             const QString& dateOfProcedure, const QString& dateFinalized, const QString& nucMedNumber,
                             bool printer) {
    QString r = kArialHead;
    r += QStringLiteral("\\qj \\plain \\fs16\\b HOSP.No.\\b0 \\tab : ") + esc(hospNum);
    if (printer) r += QStringLiteral(" \\tab \\b DATE REQUESTED \\b0       : ");
    else if (hospNum.size() <= 6) r += QStringLiteral(" \\tab\\tab \\b DATE REQUESTED \\b0\\tab       : ");
    else r += QStringLiteral(" \\tab \\b DATE REQUESTED \\b0\\tab       : ");
    r += esc(dateRequested);
    r += QStringLiteral("\\par \\b ACCESSION NO.\\b0 \\tab : ") + esc(requestNum);
    r += requestNum.size() > 6 ? QStringLiteral(" \\tab \\b DATE OF PROCEDURE \\b0 : ")
                               : QStringLiteral(" \\tab\\tab \\b DATE OF PROCEDURE \\b0 : ");
    r += esc(dateOfProcedure);
    r += QStringLiteral("\\par \\b ROOM NO.\\b0 \\tab : ") + esc(room);
    r += printer ? QStringLiteral(" \\tab\\tab \\b DATE FINALIZED \\b0\\tab         : ")
                 : QStringLiteral(" \\tab\\tab \\b DATE FINALIZED \\b0\\tab       : ");
    r += esc(dateFinalized);
    // For "NU" the last line shows the NucMed number in the right column and no patient type;
    // other departments show the patient type.
    if (department == QLatin1String("NU"))
        r += QStringLiteral("\\par \\b \\tab\\tab\\tab\\tab \\b NucMed Number \\b0\\tab       : ") + esc(nucMedNumber);
    else r += QStringLiteral("\\par \\b PATIENT TYPE\\b0 \\tab : ") + esc(patientType);
    return r + QStringLiteral("\\plain") + QStringLiteral("\\par }");
}

// A non-empty resultDate adds the electronic sign-out line; without one only the end marker is
// written.
QString BuildEndOfReportRTF(const QString& resultDate) {
    QString r = kArialHead + QStringLiteral("\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf1\\b\\fs18 -END OF REPORT-");
    if (!resultDate.isEmpty()) r += QStringLiteral("\\par **REPORT ELECTRONICALLY SIGNED OUT**");
    return r + QStringLiteral("\\par }");
}

// Layout by department. "NU": the first physician with ", M.D." and `title`, while the second name
// is not used. "P4": the first physician, then the second labelled as nuclear medicine physician.
// Any other department: the second name first as resident/fellow, then the first physician. An
// empty name leaves its lines blank, so the box keeps its shape. Names are used untrimmed.
QString BuildNucMedSignatureRTF(const QString& department, const QString& firstName, const QString& secondName,
                                const QString& title) {
    const QString& P = firstName;
    const QString& S = secondName;
    QString r = kArialHead;
    if (department == QLatin1String("NU")) {
        if (!P.isEmpty())
            r += kSignatureOpening + esc(P) + QStringLiteral(", M.D.") + QStringLiteral("\\par\\b0 ") + esc(title) +
                 kSignatureOpening + QStringLiteral("\\par\\b0 ");
        else
            r += QStringLiteral("\\par\\b  \\fs18 ") + QStringLiteral("\\par\\b0 ") + kSignatureOpening +
                 QStringLiteral("\\par\\b0 ");
    } else if (department == QLatin1String("P4")) {
        r += P.isEmpty()
                 ? kSignatureOpening + QStringLiteral("\\par\\b0 ")
                 : kSignatureOpening + esc(P) + QStringLiteral(", M.D.") + QStringLiteral("\\par\\b0 ") + esc(title);
        r += S.isEmpty() ? QStringLiteral("\\par\\b\\fs18 ") + QStringLiteral("\\par\\b0 ")
                         : QStringLiteral("\\par\\b\\fs18 ") + esc(S) + QStringLiteral("\\par\\b0 ") +
                               QStringLiteral("NUCLEAR MEDICINE PHYSICIAN");
    } else {
        r += S.isEmpty() ? kSignatureOpening + QStringLiteral("\\par\\b0 ")
                         : kSignatureOpening + esc(S) + QStringLiteral("\\par\\b0 RESIDENT/FELLOW");
        r += P.isEmpty() ? QStringLiteral("\\par\\b\\fs18 ") + QStringLiteral("\\par\\b0 ")
                         : QStringLiteral("\\par\\b\\fs18 ") + esc(P) + QStringLiteral(", M.D.") +
                               QStringLiteral("\\par\\b0 ") + esc(title);
    }
    return r + QStringLiteral("\\par }");
}

QString BuildSignatureRTF(const QString& department, const QString& firstName, const QString& secondName,
                          const QString& role) {
    // Names are trimmed for printing; the role is upper-cased only to pick the suffix.
    const QString P = firstName.trimmed(), S = secondName.trimmed();
    const QString R = role.toUpper();
    // Example: role "nurse" and firstName " Ana " give "Ana, RN" over the line "nurse", because
    // the role is printed as given, only trimmed.
    const QString suffix = R == QLatin1String("NURSE")                     ? QStringLiteral(", RN")
                           : R == QLatin1String("RADIOLOGIC TECHNOLOGIST") ? QStringLiteral(", RRT")
                                                                           : QString();
    QString r = kArialHead;
    // "NU" and "P4" use fixed labels and ignore the role and its suffix; only the other
    // departments print the suffix and the role.
    if (department == QLatin1String("NU")) {
        r += P.isEmpty() ? kSignatureOpening + QStringLiteral("\\par\\b0 ")
                         : kSignatureOpening + esc(P) + QStringLiteral(", M.D.") + QStringLiteral("\\par\\b0 ") +
                               QStringLiteral("NUCLEAR MEDICINE PHYSICIAN");
        r += secondName.isEmpty()
                 ? QStringLiteral("\\par\\b\\fs18 ") + QStringLiteral("\\par\\b0\\fs18 ")
                 : QStringLiteral("\\par\\b\\fs18 ") + esc(S) + QStringLiteral("\\par\\b0\\fs18 CO-RADIOLOGIST");
    } else if (department == QLatin1String("P4")) {
        r += P.isEmpty() ? kSignatureOpening + QStringLiteral("\\par\\b0 ")
                         : kSignatureOpening + esc(P) + QStringLiteral("\\par\\b0 ") + QStringLiteral("RADIOLOGIST");
        r += secondName.isEmpty()
                 ? QStringLiteral("\\par\\b\\fs18 ") + QStringLiteral("\\par\\b0\\fs18 ")
                 : QStringLiteral("\\par\\b\\fs18 ") + esc(S) + QStringLiteral("\\par\\b0\\fs18 RADIOLOGIST");
    } else {
        r += firstName.isEmpty()
                 ? kSignatureOpening + QStringLiteral("\\par\\b0 ")
                 : kSignatureOpening + esc(P) + suffix + QStringLiteral("\\par\\b0 ") + esc(role.trimmed());
        r += secondName.isEmpty()
                 ? QStringLiteral("\\par\\b\\fs18 ") + QStringLiteral("\\par\\b0\\fs18 ")
                 : QStringLiteral("\\par\\b\\qc\\fs18 ") + esc(S) + QStringLiteral("\\par\\b0\\fs18 CO-RADIOLOGIST");
    }
    return r + QStringLiteral("\\par }");
}

// Fixed text with no inputs; it is the only section built on kPlainArialHead.
QString BuildDisclaimerRTF() {
    return kPlainArialHead +
           QStringLiteral(
               "\\pard\\qc\\f0\\fs17 *The above mentioned report is subjective medical opinion only based on the objective imaging findings") +
           QStringLiteral(
               "\\par and should be correlated with the clinical, biochemical, microbiological and other parameters before it can be") +
           QStringLiteral("\\par used as a basis for management.\\lang9") + QStringLiteral("\\par}");
}

// A finalized result (non-empty resultDate) gets an empty grey paragraph in place of the draft
// notice, so the section still holds formatted RTF.
QString BuildDraftWatermarkRTF(const QString& resultDate) {
    if (!resultDate.isEmpty())
        return kGreyCourierHead + QStringLiteral("\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18") +
               QStringLiteral("\\par}");
    return kGreyCourierHead +
           QStringLiteral(
               "\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\f0\\fs18 *Unofficial Result: This is a Draft Report and will not be ") +
           QStringLiteral("used for diagnostic study. \\par}");
}

// The print date and, after five tabs, the site's document code in bold.
QString BuildPrintDateRTF(const LetterheadData& site, const QString& printDate) {
    return kArialHead + QStringLiteral("\\viewkind4\\uc1\\pard\\f0\\fs18 \\cf1 PRINT DATE: ") + esc(printDate) +
           QStringLiteral(" \\Tab\\Tab\\Tab\\Tab\\Tab\\B ") + esc(site.documentCode) + QStringLiteral(" \\B0") +
           QStringLiteral("\\par }");
}

namespace {
// Each logo picture in the frame its letterhead box was laid out for.
struct LogoFrame {
    const char* file;
    QString before, after;
};

// The frame table is a function-local static built on the first call; `sans` is rebuilt on every
// call but only read during that first build.
const LogoFrame* logoFrame(const char* file) {
    const QString sans =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}");
    static const LogoFrame frames[] = {
        {"arlo.png",
         kGreyCourierHead +
             QStringLiteral(
                 "\\pard\\sa200\\sl240\\slmult1\\cf1\\f0\\fs24{\\pict{\\*\\picprop}\\pngblip\\picw1879\\pich2170\\picwgoal1065\\pichgoal1230 "),
         QStringLiteral("}\\par}")},
        {"hobrin.png",
         QStringLiteral(
             "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang13321{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}") +
             QStringLiteral(
                 "\\viewkind4\\uc1\\pard\\f0\\fs17{\\pict\\pngblip\\picw2143\\pich2116\\picwgoal1215\\pichgoal1200 "),
         QStringLiteral("}\\par }")},
        {"yardo.png",
         sans +
             QStringLiteral(
                 "\\viewkind4\\uc1\\pard\\lang13321\\f0\\fs17{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw1140\\objh1109{\\*\\objdata }"
                 "{\\result{\\pict\\pngblip\\picw2010\\pich1957\\picwgoal1140\\pichgoal1109 "),
         QStringLiteral("}}}\\par }")},
        {"kedro.png",
         sans +
             QStringLiteral(
                 "\\viewkind4\\uc1\\pard\\lang1033\\f0\\fs17{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw915\\objh1365{\\*\\objdata }"
                 "{\\result{\\pict\\pngblip\\picw1614\\pich2408\\picwgoal915\\pichgoal1365 "),
         QStringLiteral("}}}\\par }")},
        {"arlo2.png",
         kGreyCourierHead +
             QStringLiteral(
                 "\\pard\\sa200\\sl240\\slmult1\\cf1\\f0\\fs24{\\pict{\\*\\picprop}\\pngblip\\picw2540\\pich2011\\picwgoal1440\\pichgoal1140 "),
         QStringLiteral("}\\par}")},
    };
    // A site without a logo file passes null, which gives no frame.
    if (!file) return nullptr;
    for (const LogoFrame& f : frames)
        if (qstrcmp(f.file, file) == 0) return &f;
    return nullptr;
}

QString logoRTF(const char* file) {
    const LogoFrame* f = logoFrame(file);
    // An empty string when the file has no frame; otherwise the resource is read, which throws if
    // it is missing.
    return f ? f->before + logoHex(QLatin1String(f->file)) + f->after : QString();
}
} // namespace

// The site's letterhead logo, or empty RTF when its rules name none or a file with no frame.
QString LoadSiteLogoRTF(const QString& site) { return logoRTF(siteRulesOf(site).letterheadLogo); }

// The site's second logo, looked up the same way and empty under the same conditions.
QString Header_Logo2(const QString& site) { return logoRTF(siteRulesOf(site).secondLogo); }

} // namespace printing
