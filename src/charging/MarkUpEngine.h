#pragma once
// The mark-up engine every charging window prices its lines with: the
// department's stat, portable, ER-patient, holiday/Sunday and
// beyond-regular-hours mark-ups, each with its value and operator, and the
// highest mark-up limit where several kinds meet on a line.
//
// One engine serves the out-patient, receivable, in-patient and assessment
// windows. What differs between them is data, not code: a MarkUpVariant
// names the grid columns, the order of the kinds, whether the quantity
// enters the formulas, what brings the limit in, how the mark-ups fold into
// the amount and how the day and station checks behave.
//
// A window keeps one MarkUpEngine, reads its four mark-up boxes into a
// MarkUpBoxes before each pass, and calls:
//   engine.EvaluateMarkUps(window, requestNum)   when it opens (or switches department)
//   engine.GetMarkUps(&window)                   when a cell is entered
//   engine.InitMarkUps(lines, boxes)             after a box click, a price or quantity change
// A pass recomputes every coded line from price times quantity, so passes
// can be repeated at any time. Day and time come from the server's clock.
//
// Threading: GUI thread only (it may show the operator message box).
#include "ChargeColumns.h"
#include "ChargeLines.h"

#include <platform/money.h>

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <optional>

namespace charging {

enum class MarkUpKind { Beyond, ER, Holiday, Portable, Stat };

// The department's mark-up settings, each member named after the set-up
// column it comes from (tbRadioSetup through Sp_RadioSetup '1'). A value
// that is empty or not a number reads 0, which makes its kind inactive.
// Values are exact to four places (an amount, or a factor such as .25).
struct MarkUpSettings {
    using Money = platform::Money;
    Money HighestMarkUpLimit;
    QString HMarkUpLimitOperator;
    Money BeyondRegHrsMarkUp;
    QString BeyondRegHrsMarkUpOperator;
    QString BeyondRegHrsFrom; // "hh:mm:ss" (24-hour); empty when the column is empty or not a time
    QString BeyondRegHrsTo;
    Money Markup; // stat
    QString MarkUpOperator;
    Money PMarkUp; // portable
    QString Operator;
    Money ERPatientMarkUp;
    QString ERPatientOperator;
    Money HolidayMarkUp;
    QString HolidayOperator;
    Money CompanyMarkUp; // loaded; no mark-up pass uses it
    Money company; // the row's company-rate mode as a number; loaded only
    // The "Exception from Mark-up Limit" switches of the same row: an exempt
    // kind is charged in full on top of the limit and never brings the limit in.
    bool ExStat = false, ExPortable = false, ExBeyond = false, ExER = false, ExHoliday = false;

    Money value(MarkUpKind k) const;
    QString op(MarkUpKind k) const;
    bool exempt(MarkUpKind k) const;
};

// The state of a window's four mark-up boxes (ticked = in force for every line).
struct MarkUpBoxes {
    bool Stat = false, Portable = false, ERPatient = false, Holiday = false;
};

// Grid columns the engine reads and writes; -1 where the window has none.
// Made from a window's column map (ChargeColumns.h); the default is the
// out-patient grid's.
struct MarkUpColumns {
    MarkUpColumns() : MarkUpColumns(LineColumns::OutPatient(), false) {}
    // The map's places; with `priority` the engine also writes the line's priority text.
    MarkUpColumns(const LineColumns& map, bool priority);

    int Department, Code, Price, Quantity, Amount;
    int Portable; // -1: the grid has no column for the portable mark-up (held by the engine)
    int FoldGate; // a line with text here keeps its base amount (supply location)
    int Limit, Beyond, Company, Stat, ER, Holiday;
    int LineStat; // MarkUpVariant::LineStatMark when the line's own type is Stat
    int Priority; // the line's priority text ("Routine", "Stat", "* .25")

    int of(MarkUpKind k) const;
};

// What the limit is brought in by.
enum class LimitRule {
    CountingKinds, // per kind: a combination step when it meets another counting (active, not exempt) kind
    TwoActiveKinds, // two or more active kinds, exempt or not; then every active kind is computed
};

// How the mark-up columns fold into the amount when no limit applies.
enum class FoldRule {
    PortableOrStat, // Portable: its column replaces the amount; Stat (box or line): added; else nothing
    PortableOrAll, // Portable: replaces the amount; otherwise every column (but beyond hours) is added
    AlwaysAll, // every column, beyond hours included, is added to the amount
};

// What the window's opening evaluation ends with.
enum class FinalPass { AllLines, FirstLineAtOKU };

// The per-window variant of the engine.
struct MarkUpVariant {
    QString Name;
    MarkUpColumns Columns;
    // Order of the combination steps (CountingKinds) or of the kind
    // computations (TwoActiveKinds).
    std::array<MarkUpKind, 5> KindOrder{MarkUpKind::Beyond, MarkUpKind::ER, MarkUpKind::Holiday, MarkUpKind::Portable,
                                        MarkUpKind::Stat};
    bool QuantityInFormula = true; // "+" Q x V, "*" Q x P x V ...; false: V, P x V ...
    LimitRule Limit = LimitRule::CountingKinds;
    FoldRule Fold = FoldRule::PortableOrStat;
    // The portable column holds the line's portable value (unit price P op V
    // times the quantity) that takes the amount's place; false: it holds a
    // mark-up computed like the other kinds and added to the amount.
    bool PortableColumnIsPrice = true;
    bool LineStatCounts = true; // LineStatMark in Columns.LineStat makes the line stat
    QString LineStatMark = QStringLiteral("Y");
    bool StrictBase = false; // price and quantity of the base amount must be numbers
    bool SkipLineWithoutPrice = false; // a coded line with an empty price or quantity is left as it is
    bool StarOnPortablePrice = false; // while Portable is ticked "*" works on the portable unit price
    bool WholeLimitAndBeyond = true; // the limit and beyond-hours values are whole numbers
    bool SundayHonoursHolidayFlag = true; // the session's holiday flag also ticks Holiday in the Sunday check
    bool HolidayRowsMustBeActive = true; // only holiday rows with Status "1" count
    bool StationClearsAtOKU = true; // the OKU station rule (stat requests from ER/ICU/PICU/NUR)
    bool StationTicksHolidayAtOKU = false; // a non-stat OKU request from "ER" ticks Holiday
    bool StationRunsStatClick = true; // a stat request runs the STAT box's handler even when already ticked
    bool ChecksStation = true; // the opening evaluation asks the ward request
    bool MissingSetupCloses = false; // no set-up row: message, and the window closes
    bool UnreadableHoursDisables = false; // unreadable regular-hours bounds: message, grid and saves disabled
    bool LoadsAllowERRate = false;
    bool ReadsCompanyMode = true;
    FinalPass Final = FinalPass::AllLines;

    static MarkUpVariant OutPatient();
    static MarkUpVariant Receivable();
    static MarkUpVariant InPatient();
    static MarkUpVariant Assessment();
};

// What the engine needs of a charging window besides its lines.
class MarkUpWindow {
public:
    virtual ~MarkUpWindow() = default;
    virtual ChargeLines& markUpLines() = 0;
    virtual MarkUpBoxes markUpBoxes() const = 0;
    // Ticks or clears a box as a user would: the box's click handler runs
    // when the value changes (and then reprices the lines).
    virtual void setMarkUpBox(MarkUpKind box, bool ticked) = 0;
    // Runs the box's click handler without changing the box.
    virtual void clickMarkUpBox(MarkUpKind box) = 0;
    // Disables a box whose kind has no value (never enabled again by the engine).
    virtual void disableMarkUpBox(MarkUpKind box) = 0;
    // Recomputes the window's totals after a pass.
    virtual void markUpTotals() {}
};

// The outcome of an opening evaluation.
struct MarkUpEvaluation {
    bool SetupFound = true; // false: no set-up row (the assessment window then closes)
    bool HoursReadable = true; // false: the regular-hours bounds are not times of day
};

class MarkUpEngine {
public:
    explicit MarkUpEngine(MarkUpVariant variant = MarkUpVariant::OutPatient());
    const MarkUpVariant& variant() const { return v_; }

    MarkUpSettings Settings;
    bool IsBeyondRegHrs = false;
    // Whether the price list charges an item (department, code) at its price:
    // the e-mail service fee and an item marked free (isEmailCharge,
    // isFreeItem by default). Each item is asked once an engine.
    std::function<bool(const QString& department, const QString& code)> AtListPrice;
    // The department's option mark-up (tbRadioMarkUpOptions); loaded, no price depends on it.
    platform::Money OptionMarkUp;
    QString OptionOperator;

    // Reads the current department's set-up row into Settings and the
    // session's DeptSetup flags, then disables the boxes of zero-valued
    // kinds. No row: false, nothing changes (with MissingSetupCloses the
    // message is shown first).
    bool GetMarkUps(MarkUpWindow* window = nullptr);
    void GetMarkUpOptions();

    // The opening evaluation: settings, Sunday, fixed holiday, regular hours,
    // the ward request's stat mark, then the variant's final pass.
    MarkUpEvaluation EvaluateMarkUps(MarkUpWindow& window, const QString& requestNum);

    // The checks, each usable alone. They tick boxes through the window.
    void IsServerSunday(MarkUpWindow& window);
    void IsFixedHoliday(MarkUpWindow& window);
    bool GetServerTime(); // sets IsBeyondRegHrs; false when the bounds are not times
    void IsStatStation(MarkUpWindow& window, const QString& requestNum);

    // Whether a line takes no mark-up, in every window: a doctor's fee (every
    // IsDoctorFeeDepartment) keeps the fee typed or priced, and so do the
    // items the price list charges at their price (AtListPrice).
    bool ChargedAtPrice(const QString& department, const QString& code);

    // The pass over every line (rows 1 .. Rows - 1).
    void InitMarkUps(ChargeLines& lines, const MarkUpBoxes& boxes);
    // One line of the pass.
    void InitMarkUpsLine(ChargeLines& lines, int row, const MarkUpBoxes& boxes);

private:
    bool active(MarkUpKind k, const ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    bool lineIsStat(const ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    void clear(ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    void computeKind(MarkUpKind k, ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    void computeLimit(ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    void computePortable(ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    void fold(ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    platform::Money starPrice(const ChargeLines& lines, int row, const MarkUpBoxes& b) const;
    // A kind's computed value on the line: its column, or the value held for
    // the line being priced when the variant has no portable column.
    platform::Money kindValue(const ChargeLines& lines, int row, MarkUpKind k) const;
    void setKindValue(ChargeLines& lines, int row, MarkUpKind k, platform::Money value) const;

    MarkUpVariant v_;
    QHash<QString, bool> atListPrice_;
    mutable platform::Money heldPortable_; // the portable mark-up of the line in the pass (no column)
};

// Beyond regular hours: the period from `from` to `to`, both ends included,
// running over midnight when `from` is later than `to`.
bool BeyondRegularHours(const QTime& time, const QTime& from, const QTime& to);

// Whether a fixed (annual) holiday falls on the date: every holiday row is
// tested, by month and day.
bool FixedHolidayOn(const QDate& date, bool activeRowsOnly = true);

// Number texts of the mark-up columns: the plain decimal text (150, 0.25,
// -100) and the display form joined to an operator ("* .25").
QString PlainNumber(platform::Money v);
QString DisplayForm(const QString& op, platform::Money v);

// The message of an operator other than "+", "*", "-" and "/".
inline constexpr const char* kBadOperator = "Mark-up operator is not recognized. Check Radio Setup";

} // namespace charging
