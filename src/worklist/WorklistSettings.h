#pragma once
// The work-list's per-user options in the settings store, each key with one
// default that every reader uses, so that opening and closing the settings
// panel without a change stores what was already in force.
#include <QDate>
#include <QString>
#include <array>

namespace worklist {

inline const QString kApp = QStringLiteral("QUORRAVIZIVEDUR");
inline const QString kSection = QStringLiteral("FRMSTATUSPATIENTLIST");
inline const QString kColumnsApp = QStringLiteral("VIZIVEDUR");
inline const QString kColumnsSection = QStringLiteral("VIZIVEDURMONITORINGCOLUMNS");
inline const qint64 kDefaultCodingColor = 12648447;

// The seventeen boxes of the panel's column and search-field groups, in the
// order they are stored.
enum ColumnBox {
    boxTransDate,
    boxHospNum,
    boxRegNum,
    boxPatient,
    boxProcedure,
    boxRoomID,
    boxAge,
    boxSex,
    boxRequest,
    boxSection,
    boxRadtech,
    boxVerifiedBy,
    boxTimeVerified,
    boxRefNum,
    boxClassification,
    boxInterpretation,
    boxPendingReq,
    kColumnBoxCount
};
// Stored key, control name and caption of a box.
struct ColumnBoxInfo {
    const char* key;
    const char* control;
    const char* caption;
    bool byDefault;
};
const ColumnBoxInfo& columnBox(int box);

struct WorklistOptions {
    // Search fields offered.
    bool searchHospNum = false, searchResident = false, searchAccession = false, groupBy = false;
    bool searchByExam = false;
    // Row limit over all dates: "A", "B" or "C".
    QString selectAll = QStringLiteral("C");
    int orderField = 1; // 0 transaction date, 1 patient name
    bool descending = true;
    bool emailColorCoding = false, imageColorCoding = false;
    qint64 emailColor = kDefaultCodingColor, imageColor = kDefaultCodingColor;
    std::array<bool, kColumnBoxCount> boxes{};

    // Reads every option (absent keys take their one default).
    static WorklistOptions load();
    // Stores every option in the forms it is read back in.
    void save() const;
};

// The separately stored switches of the window.
bool MyPatientsOption();
void SaveMyPatientsOption(bool on);
bool ExamByCodeOption();
void SaveExamByCodeOption(bool on);
bool AutoSearchOption();
void SaveAutoSearchOption(bool on);
bool ExcludeTaggedSupplyOption();
// The stored first day of the range; `fallback` when none or unreadable.
QDate DefaultStartingDate(const QDate& fallback);
void SaveDefaultStartingDate(const QDate& d);

} // namespace worklist
