/*
 * Reads and writes the work-list's per-user options in the platform settings store. Most options
 * sit under kApp/kSection, the column boxes under kColumnsApp/kColumnsSection, and auto-search
 * under its own section of kApp. Each kind of value has one stored form, written by a put helper
 * and read by the matching get helper with the same default: "vbChecked"/"vbUnchecked" words,
 * "1"/"0" flags, decimal colour numbers and MM/dd/yyyy dates. load and save must therefore use the
 * same key and form for each option, or a saved value will not read back.
 */
#include "WorklistSettings.h"

#include <platform/registry.h>

namespace worklist {

namespace {

// Stored keys and default states of the boxes, indexed by ColumnBox. The key is what the settings
// store holds, so renaming one loses the users' stored choices; the control name is listed
// separately and need not equal the key.
const ColumnBoxInfo kBoxes[kColumnBoxCount] = {
    {"chkTransdate", "chkTransDate", "TransDate", true},
    {"chkHospNum", "chkHospNum", "Hosp #", true},
    {"chkRegNum", "chkRegNum", "Adm. #", true},
    {"chkPatient", "chkPatient", "Patient", true},
    {"chkProcedure", "chkProcedure", "Procedure", true},
    {"chkRoomID", "chkRoomID", "RoomID", false},
    {"chkAge", "chkAge", "Age", true},
    {"chkSex", "chkSex", "Sex", true},
    {"chkRequest", "chkRequest", "Request #", false},
    {"chkSection", "chkSection", "Section", false},
    {"chkRadtech", "chkRadtech", "Encoded By", true},
    {"chkVerfiedBy", "chkVerifiedBy", "Verified By", true},
    {"chkTimeVerified", "chkTimeVerfied", "Time Verified", false},
    {"chkRefNum", "chkRefNum", "Reference Number", true},
    {"chkClassification", "chkClassification", "Classification", true},
    {"CheckByInterpretation", "CheckByInterpretation", "Interpretation", true},
    {"checkBoxPendingReq", "checkBoxPendingReq", "Pending Req", true},
};

QString get(const QString& key, const QString& deflt) { return platform::GetSetting(kApp, kSection, key, deflt); }
void put(const QString& key, const QString& value) { platform::SaveSetting(kApp, kSection, key, value); }

// Only the exact word "vbChecked" counts as on; an absent key or any other text reads as off.
bool checkedWord(const QString& key) { return get(key, QStringLiteral("vbUnchecked")) == QLatin1String("vbChecked"); }
void putCheckedWord(const QString& key, bool on) {
    put(key, on ? QStringLiteral("vbChecked") : QStringLiteral("vbUnchecked"));
}
// Only the exact text "1" is true, so "true" or " 1" read as false even when the default is true.
bool flag(const QString& key, bool deflt) {
    return get(key, deflt ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}
void putFlag(const QString& key, bool on) { put(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

// An absent, unparseable or out-of-range value falls back to kDefaultCodingColor. For example, "
// 255 " is trimmed and read as 255, while "abc" or 16777216 (above 0xFFFFFF) give the default.
qint64 colorNumber(const QString& key) {
    bool ok = false;
    const qint64 n = get(key, QString::number(kDefaultCodingColor)).trimmed().toLongLong(&ok);
    return ok && n >= 0 && n <= 0xFFFFFF ? n : kDefaultCodingColor;
}

} // namespace

// No bounds check: box must be 0 to kColumnBoxCount - 1.
const ColumnBoxInfo& columnBox(int box) { return kBoxes[box]; }

WorklistOptions WorklistOptions::load() {
    WorklistOptions o;
    o.searchHospNum = checkedWord(QStringLiteral("SEARCHBYHOSPNUM3"));
    o.searchResident = checkedWord(QStringLiteral("SEARCHBYRESIDENT3"));
    o.searchAccession = checkedWord(QStringLiteral("SEARCHBYACCESSION3"));
    o.groupBy = checkedWord(QStringLiteral("GROUPBY"));
    o.searchByExam = flag(QStringLiteral("SEARCHBYEXAM"), false);
    const QString limit = get(QStringLiteral("SELECTALL"), QStringLiteral("C"));
    // Any stored text other than "A" or "B", including an empty one, is normalised to "C".
    o.selectAll = (limit == QLatin1String("A") || limit == QLatin1String("B")) ? limit : QStringLiteral("C");
    // Only a trimmed "0" selects the transaction date; anything else selects the patient name.
    // Likewise only "0" turns off descending.
    o.orderField = get(QStringLiteral("ORDERFIELDS"), QStringLiteral("1")).trimmed() == QLatin1String("0") ? 0 : 1;
    o.descending = get(QStringLiteral("ORDERBY"), QStringLiteral("1")) != QLatin1String("0");
    o.emailColorCoding = flag(QStringLiteral("EnableEmailColorCoding"), false);
    o.imageColorCoding = flag(QStringLiteral("EnableWithImageColorCoding"), false);
    o.emailColor = colorNumber(QStringLiteral("EmaiColorCoding"));
    o.imageColor = colorNumber(QStringLiteral("WithImageColorCoding"));
    for (int i = 0; i < kColumnBoxCount; ++i) {
        const QString v = platform::GetSetting(kColumnsApp, kColumnsSection, QLatin1String(kBoxes[i].key),
                                               kBoxes[i].byDefault ? QStringLiteral("1") : QStringLiteral("0"));
        // Any stored value except "0" turns the box on, so an unexpected text shows the column.
        o.boxes[i] = v != QLatin1String("0");
    }
    return o;
}

void WorklistOptions::save() const {
    putCheckedWord(QStringLiteral("SEARCHBYHOSPNUM3"), searchHospNum);
    putCheckedWord(QStringLiteral("SEARCHBYRESIDENT3"), searchResident);
    putCheckedWord(QStringLiteral("SEARCHBYACCESSION3"), searchAccession);
    putCheckedWord(QStringLiteral("GROUPBY"), groupBy);
    put(QStringLiteral("SELECTALL"), selectAll);
    put(QStringLiteral("ORDERFIELDS"), QString::number(orderField));
    put(QStringLiteral("ORDERBY"), descending ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < kColumnBoxCount; ++i)
        platform::SaveSetting(kColumnsApp, kColumnsSection, QLatin1String(kBoxes[i].key),
                              boxes[i] ? QStringLiteral("1") : QStringLiteral("0"));
    putFlag(QStringLiteral("EnableEmailColorCoding"), emailColorCoding);
    put(QStringLiteral("EmaiColorCoding"), QString::number(emailColor));
    putFlag(QStringLiteral("EnableWithImageColorCoding"), imageColorCoding);
    put(QStringLiteral("WithImageColorCoding"), QString::number(imageColor));
    putFlag(QStringLiteral("SEARCHBYEXAM"), searchByExam);
}

bool MyPatientsOption() { return flag(QStringLiteral("MYPATIENT"), false); }
void SaveMyPatientsOption(bool on) { putFlag(QStringLiteral("MYPATIENT"), on); }
bool ExamByCodeOption() { return flag(QStringLiteral("SEARCHBYEXAM_CODE"), true); }
void SaveExamByCodeOption(bool on) { putFlag(QStringLiteral("SEARCHBYEXAM_CODE"), on); }
bool AutoSearchOption() {
    // Unlike the other switches, this is read from the AUTOSEARCHING section and is on by default.
    return platform::GetSetting(kApp, QStringLiteral("AUTOSEARCHING"), QStringLiteral("ISENABLED"),
                                QStringLiteral("1")) == QLatin1String("1");
}
void SaveAutoSearchOption(bool on) {
    platform::SaveSetting(kApp, QStringLiteral("AUTOSEARCHING"), QStringLiteral("ISENABLED"),
                          on ? QStringLiteral("1") : QStringLiteral("0"));
}
bool ExcludeTaggedSupplyOption() { return flag(QStringLiteral("EXCLUDETAGGEDSUPPLY"), false); }

QDate DefaultStartingDate(const QDate& fallback) {
    const QString v = get(QStringLiteral("DEFAULTSTARTINGDATE"), QString());
    // An empty or unparseable text gives an invalid QDate, which selects the fallback.
    const QDate d = QDate::fromString(v, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? d : fallback;
}
void SaveDefaultStartingDate(const QDate& d) {
    put(QStringLiteral("DEFAULTSTARTINGDATE"), d.toString(QStringLiteral("MM/dd/yyyy")));
}

} // namespace worklist
