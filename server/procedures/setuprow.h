#pragma once
// The department set-up row (tbRadioSetup, one row per section, keyed by
// Department): every column with its kind and its place in the write call
// Sp_RadioSetup '2'. This list is the one definition of the row: the
// procedure stores the call's values by it, the client builds the call and
// reads the row by it, and the session's set-up record binds its fields to
// these columns by name.
#include <QString>

#include <string_view>

namespace server {

// How a column's value travels (always as text) and how its readers take it.
enum class SetupKind {
    TextFlag, // "1" on, "0" off; on when the text is "1"
    NumberFlag, // "1" on, "0" off; on when the value is the number 1
    Boolean, // written "1" / "0" into a Boolean column; on when it reads True
    Code, // an option code of the column's option group
    Number, // digits and "." as typed
    Operator, // one of "+", "-", "*", "/"
    Time, // a date-and-time text; readers use its time of day
    Whole, // decimal text of a 16-bit integer; empty reads as 0
    Text, // free text as typed
};

struct SetupColumn {
    int position; // place in the write call (1-based); 0: outside it
    std::string_view name; // the column
    SetupKind kind;
};

// Positions of the write call that carry no column: 3 is always empty, 4 the
// acting employee (stored in SavedBy), 82 to 84 the constants 1, 0 and 0.
inline constexpr int kSetupWriteCount = 86;
inline constexpr int kSetupActingEmployeePosition = 4;

inline constexpr SetupColumn kSetupColumns[] = {
    {1, "Department", SetupKind::Text},
    {2, "CashBasis", SetupKind::Code},
    {5, "Markup", SetupKind::Number},
    {6, "PMarkUp", SetupKind::Number},
    {7, "Operator", SetupKind::Operator},
    {8, "Pacs", SetupKind::TextFlag},
    {9, "company", SetupKind::Code},
    {10, "CompanyMarkUp", SetupKind::Number},
    {11, "FileNoSetup", SetupKind::Boolean},
    {12, "FileNumber", SetupKind::Number},
    {13, "FileNoPrefix", SetupKind::Text},
    {14, "Bonzi", SetupKind::TextFlag},
    {15, "Merlin", SetupKind::TextFlag},
    {16, "Dictation", SetupKind::TextFlag},
    {17, "HighestMarkUpLimit", SetupKind::Number},
    {18, "HMarkUpLimitOperator", SetupKind::Operator},
    {19, "BeyondRegHrsMarkUp", SetupKind::Number},
    {20, "BeyondRegHrsMarkUpOperator", SetupKind::Operator},
    {21, "BeyondRegHrsFrom", SetupKind::Time},
    {22, "BeyondRegHrsTo", SetupKind::Time},
    {23, "MarkUpOperator", SetupKind::Operator},
    {24, "ERPatientMarkUp", SetupKind::Number},
    {25, "ERPatientOperator", SetupKind::Operator},
    {26, "HolidayMarkUp", SetupKind::Number},
    {27, "HolidayOperator", SetupKind::Operator},
    {28, "ResultUpdateOnlyByRadiologist", SetupKind::NumberFlag},
    {29, "VerifyByFingerPrint", SetupKind::TextFlag},
    {30, "ResultDLL", SetupKind::TextFlag},
    {31, "ResultFormatted", SetupKind::TextFlag},
    {32, "ExStat", SetupKind::NumberFlag},
    {33, "ExPortable", SetupKind::NumberFlag},
    {34, "ExBeyond", SetupKind::NumberFlag},
    {35, "ExER", SetupKind::NumberFlag},
    {36, "ExHoliday", SetupKind::NumberFlag},
    {37, "Signature", SetupKind::TextFlag},
    {38, "ImagingReason", SetupKind::TextFlag},
    {39, "AddNurseRequests", SetupKind::TextFlag},
    {40, "CompanyRates", SetupKind::TextFlag},
    {41, "OPDRequestForm", SetupKind::TextFlag},
    {42, "CashRequestForm", SetupKind::TextFlag},
    {43, "AdmRequestForm", SetupKind::TextFlag},
    {44, "UnifiedSections", SetupKind::TextFlag},
    {45, "AutoPrintForms", SetupKind::TextFlag},
    {46, "MultipleFormat", SetupKind::TextFlag},
    {47, "SelectFormat", SetupKind::TextFlag},
    {48, "Film", SetupKind::TextFlag},
    {49, "FilmStockCard", SetupKind::TextFlag},
    {50, "VerbenaIn", SetupKind::TextFlag},
    {51, "VerbenaOut", SetupKind::TextFlag},
    {52, "VerbenaCash", SetupKind::TextFlag},
    {53, "ERIn", SetupKind::TextFlag},
    {54, "EROut", SetupKind::TextFlag},
    {55, "ERCash", SetupKind::TextFlag},
    {56, "OutsideDoctors", SetupKind::TextFlag},
    {57, "SupplyNoPrice", SetupKind::TextFlag},
    {58, "HMOFileNum", SetupKind::Text},
    {59, "CashFileNum", SetupKind::Text},
    {60, "ColorScheme", SetupKind::TextFlag},
    {61, "WalkIn", SetupKind::NumberFlag},
    {62, "VerbenaFileNum", SetupKind::Text},
    {63, "ClientForm", SetupKind::TextFlag},
    {64, "LoginID", SetupKind::TextFlag},
    {65, "ResultEdit", SetupKind::Whole},
    {66, "BGImage", SetupKind::NumberFlag},
    {67, "ItemPF", SetupKind::NumberFlag},
    {68, "ItemReader", SetupKind::NumberFlag},
    {69, "ZeroSupply", SetupKind::NumberFlag},
    {70, "ReasonEdit", SetupKind::NumberFlag},
    {71, "VerifyByPassword", SetupKind::TextFlag},
    {72, "EditResultSameUser", SetupKind::NumberFlag},
    {73, "DraftBySameUser", SetupKind::NumberFlag},
    {74, "cancelRequestby", SetupKind::NumberFlag},
    {75, "CancelRequestByStatus", SetupKind::Code},
    {76, "EvaluCashBaseWalkIn", SetupKind::NumberFlag},
    {77, "EvaluCashBaseOPD", SetupKind::NumberFlag},
    {78, "EvaluCashBaseIPD", SetupKind::NumberFlag},
    {79, "PACSProvider", SetupKind::Code},
    {80, "AllowOPDRequest", SetupKind::NumberFlag},
    {81, "AllowPrepaidRequest", SetupKind::NumberFlag},
    {85, "SeparateRFCS", SetupKind::Boolean},
    {86, "SchedPerExam", SetupKind::Boolean},
    // Outside the write call.
    {0, "AllowZeroOnHand", SetupKind::NumberFlag},
    {0, "ChargeSlipSetup", SetupKind::Text},
    {0, "AllowICURate", SetupKind::TextFlag},
    {0, "AllowERRate", SetupKind::TextFlag},
};

inline QString columnName(const SetupColumn& c) { return QString::fromLatin1(c.name.data(), qsizetype(c.name.size())); }

} // namespace server
