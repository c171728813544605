// The mark-up pass over the charge lines: base amount, the kinds' columns,
// the highest limit and the folding into the amount.
#include "MarkUpEngine.h"

#include "ChargeRules.h"

#include <common/ModFunc_Pricing.h>
#include <platform/convert.h>
#include <platform/uihost.h>

namespace charging {

using platform::Money;

namespace {

// The text written into every mark-up column once a line is folded or cleared.
const QString kZero = QStringLiteral("0.00");

// A missing column (-1) reads as empty text, so such a column counts as blank.
QString cell(const ChargeLines& l, int row, int col) { return col < 0 ? QString() : l.TextMatrix(row, col); }
void put(ChargeLines& l, int row, int col, const QString& text) {
    // Writes to a missing column (-1) are dropped, so callers may pass any column of the map.
    if (col >= 0) l.setTextMatrix(row, col, text);
}
// A cell's leading number (0 when none), and a cell that must be a number.
Money lead(const ChargeLines& l, int row, int col) {
    return col < 0 ? Money() : Money::fromText(l.TextMatrix(row, col));
}
// Unlike lead, this has no -1 guard and reads the text as a whole number through fromNumber. It is
// used for price and quantity.
Money strict(const ChargeLines& l, int row, int col) { return Money::fromNumber(l.TextMatrix(row, col)); }
// Two-decimal text, used only for the Amount column.
QString cents(Money v) { return v.format(QStringLiteral("0.00")); }

// These four are the only operators the formulas take. Callers show kBadOperator for any other.
bool knownOperator(const QString& op) {
    return op == QLatin1String("+") || op == QLatin1String("*") || op == QLatin1String("-") || op == QLatin1String("/");
}

void badOperator() { ui::MsgBox(QString::fromLatin1(kBadOperator), ui::vbOKOnly); }

// A kind's mark-up of one unit (or of the line when q is the quantity).
Money kindFormula(const QString& op, Money price, Money value, Money q) {
    // Worked values with q = 2: "+" with value 50 gives 100, and "*" with price 200 and value .25
    // gives 100.
    if (op == QLatin1String("+")) return value.times(q);
    if (op == QLatin1String("*")) return price.times(value).times(q);
    // Example: "-" with value 10 and q 3 gives -30, a negative mark-up.
    if (op == QLatin1String("-")) return (-value).times(q);
    // Reached only for "/", because callers check knownOperator first. Here the price is divided
    // by the value.
    return price.dividedBy(value).times(q);
}

// The portable unit price: the price with the portable mark-up applied.
Money portableUnit(const QString& op, Money price, Money value) {
    // Example with price 200: "+" with 50 gives 250, "*" with .25 gives 250, and "-" with 50 gives
    // 150.
    if (op == QLatin1String("+")) return price + value;
    if (op == QLatin1String("*")) return price + price.times(value);
    if (op == QLatin1String("-")) return price - value;
    return price.dividedBy(value);
}

} // namespace

// ---- Settings, columns and variants ---------------------------------------

namespace {

// Where each kind lives: its value, operator and exemption in the settings
// and its column in the grid. Every per-kind look-up reads this one table.
struct KindSlot {
    Money MarkUpSettings::*value;
    QString MarkUpSettings::*op;
    bool MarkUpSettings::*exempt;
    int MarkUpColumns::*column;
};

// Stat falls through the switch to the final return, so any value outside the named cases also
// maps to the stat slot.
KindSlot slotOf(MarkUpKind k) {
    switch (k) {
    case MarkUpKind::Beyond:
        return {&MarkUpSettings::BeyondRegHrsMarkUp, &MarkUpSettings::BeyondRegHrsMarkUpOperator,
                &MarkUpSettings::ExBeyond, &MarkUpColumns::Beyond};
    case MarkUpKind::ER:
        return {&MarkUpSettings::ERPatientMarkUp, &MarkUpSettings::ERPatientOperator, &MarkUpSettings::ExER,
                &MarkUpColumns::ER};
    case MarkUpKind::Holiday:
        return {&MarkUpSettings::HolidayMarkUp, &MarkUpSettings::HolidayOperator, &MarkUpSettings::ExHoliday,
                &MarkUpColumns::Holiday};
    case MarkUpKind::Portable:
        return {&MarkUpSettings::PMarkUp, &MarkUpSettings::Operator, &MarkUpSettings::ExPortable,
                &MarkUpColumns::Portable};
    case MarkUpKind::Stat: break;
    }
    return {&MarkUpSettings::Markup, &MarkUpSettings::MarkUpOperator, &MarkUpSettings::ExStat, &MarkUpColumns::Stat};
}

} // namespace

// These accessors follow the member pointers of slotOf, so the per-kind lookups share one mapping.
Money MarkUpSettings::value(MarkUpKind k) const { return this->*slotOf(k).value; }
QString MarkUpSettings::op(MarkUpKind k) const { return this->*slotOf(k).op; }
bool MarkUpSettings::exempt(MarkUpKind k) const { return this->*slotOf(k).exempt; }
int MarkUpColumns::of(MarkUpKind k) const { return this->*slotOf(k).column; }

MarkUpColumns::MarkUpColumns(const LineColumns& map, bool priority)
    : Department(map.Department), Code(map.Code), Price(map.Price), Quantity(map.Quantity), Amount(map.Amount),
      Portable(map.PortablePrice), FoldGate(map.Location), Limit(map.Limit), Beyond(map.Beyond), Company(map.Company),
      Stat(map.Stat), ER(map.ER), Holiday(map.Holiday), LineStat(map.LineStat), Priority(priority ? map.Priority : -1) {
}

MarkUpVariant MarkUpVariant::OutPatient() {
    // The out-patient variant takes every default of MarkUpVariant.
    MarkUpVariant v;
    v.Name = QStringLiteral("out-patient");
    return v;
}

MarkUpVariant MarkUpVariant::Receivable() {
    MarkUpVariant v;
    v.Name = QStringLiteral("receivable");
    v.Columns = MarkUpColumns(LineColumns::Receivable(), false);
    // The grid's "Portable" column holds the line's portable price, which
    // the pricing wrote; the portable mark-up has no column there.
    v.Columns.Portable = -1;
    v.Fold = FoldRule::AlwaysAll;
    v.PortableColumnIsPrice = false;
    v.StrictBase = true;
    v.HolidayRowsMustBeActive = false;
    v.StationClearsAtOKU = false;
    v.ReadsCompanyMode = false;
    return v;
}

MarkUpVariant MarkUpVariant::InPatient() {
    MarkUpVariant v;
    v.Name = QStringLiteral("in-patient");
    // This is the only shown variant that builds its columns with the priority text.
    v.Columns = MarkUpColumns(LineColumns::InPatient(), true);
    v.KindOrder = {MarkUpKind::Stat, MarkUpKind::Beyond, MarkUpKind::ER, MarkUpKind::Holiday, MarkUpKind::Portable};
    v.QuantityInFormula = false;
    v.Limit = LimitRule::TwoActiveKinds;
    v.WholeLimitAndBeyond = false;
    v.SundayHonoursHolidayFlag = false;
    v.StationTicksHolidayAtOKU = true;
    v.StationRunsStatClick = false;
    v.ReadsCompanyMode = false;
    v.UnreadableHoursDisables = true;
    v.Final = FinalPass::FirstLineAtOKU;
    return v;
}

MarkUpVariant MarkUpVariant::Assessment() {
    MarkUpVariant v;
    v.Name = QStringLiteral("assessment");
    // The line's own transaction type ("Stat" / "Routine") marks a stat line.
    v.Columns = MarkUpColumns(LineColumns::Assessment(), false);
    // A line whose own transaction type reads "Stat" counts as stat even with the Stat box clear.
    v.LineStatMark = QStringLiteral("Stat");
    v.KindOrder = {MarkUpKind::Portable, MarkUpKind::Beyond, MarkUpKind::ER, MarkUpKind::Holiday, MarkUpKind::Stat};
    v.Fold = FoldRule::PortableOrAll;
    v.StrictBase = true;
    v.SkipLineWithoutPrice = true;
    v.StarOnPortablePrice = true;
    v.WholeLimitAndBeyond = false;
    v.SundayHonoursHolidayFlag = false;
    v.ChecksStation = false;
    v.MissingSetupCloses = true;
    v.LoadsAllowERRate = true;
    v.ReadsCompanyMode = false;
    return v;
}

// ---- Number texts ---------------------------------------------------------

QString PlainNumber(Money v) { return v.isZero() ? QStringLiteral("0") : v.toString(); }

QString DisplayForm(const QString& op, Money v) {
    // Example: op "*" with .25 gives PlainNumber "0.25", then ".25" after the leading zero is
    // removed, and finally "* .25". A negative value puts "-" where the space would be.
    QString n = PlainNumber(v.abs());
    if (n.startsWith(QLatin1String("0."))) n.remove(0, 1);
    return op + (v.isNegative() ? QStringLiteral("-") : QStringLiteral(" ")) + n;
}

// ---- The pass ---------------------------------------------------------------

MarkUpEngine::MarkUpEngine(MarkUpVariant variant)
    : AtListPrice(&common::IsChargedAtListPrice), v_(std::move(variant)) {}

bool MarkUpEngine::ChargedAtPrice(const QString& department, const QString& code) {
    const QString dept = platform::Trim(department), item = platform::Trim(code);
    // Doctor's fee departments are always charged at their price, even when AtListPrice is empty.
    if (IsDoctorFeeDepartment(dept)) return true;
    // Without a price-list function, or with an empty department or code, the line takes mark-ups.
    if (!AtListPrice || dept.isEmpty() || item.isEmpty()) return false;
    const QString key = dept + QLatin1Char('|') + item;
    auto it = atListPrice_.constFind(key);
    // Answers are cached under "department|code" for the life of the engine. A change in the price
    // list is therefore not seen until a new engine is made.
    if (it == atListPrice_.constEnd()) it = atListPrice_.insert(key, AtListPrice(dept, item));
    return it.value();
}

bool MarkUpEngine::lineIsStat(const ChargeLines& lines, int row, const MarkUpBoxes& b) const {
    // A ticked Stat box makes every line stat. Otherwise only the line's own column, trimmed and
    // equal to LineStatMark, does.
    if (b.Stat) return true;
    return v_.LineStatCounts && v_.Columns.LineStat >= 0 &&
           platform::Trim(cell(lines, row, v_.Columns.LineStat)) == v_.LineStatMark;
}

bool MarkUpEngine::active(MarkUpKind k, const ChargeLines& lines, int row, const MarkUpBoxes& b) const {
    switch (k) {
    // Beyond regular hours holds for every line alike. It reads the flag that GetServerTime last
    // set.
    case MarkUpKind::Beyond: return IsBeyondRegHrs;
    case MarkUpKind::ER: return b.ERPatient;
    case MarkUpKind::Holiday: return b.Holiday;
    case MarkUpKind::Portable: return b.Portable;
    case MarkUpKind::Stat: return lineIsStat(lines, row, b);
    }
    return false;
}

Money MarkUpEngine::kindValue(const ChargeLines& lines, int row, MarkUpKind k) const {
    const int col = v_.Columns.of(k);
    // Only Portable with no column uses the held value. Any other kind whose column is -1 reads 0.
    return col < 0 && k == MarkUpKind::Portable ? heldPortable_ : lead(lines, row, col);
}

void MarkUpEngine::setKindValue(ChargeLines& lines, int row, MarkUpKind k, Money value) const {
    const int col = v_.Columns.of(k);
    // The held value goes through PlainNumber and back, so it matches what a grid column would
    // read back.
    if (col < 0 && k == MarkUpKind::Portable) heldPortable_ = Money::fromText(PlainNumber(value));
    else put(lines, row, col, PlainNumber(value));
}

void MarkUpEngine::clear(ChargeLines& lines, int row, const MarkUpBoxes& b) const {
    const MarkUpColumns& c = v_.Columns;
    // The held portable value is reset so it cannot carry over to the next line.
    heldPortable_ = Money();
    for (int col : {c.Portable, c.Limit, c.Beyond, c.Company, c.Stat, c.ER, c.Holiday}) put(lines, row, col, kZero);
    // A stat line keeps the priority text written by computeKind. Every other line's priority goes
    // back to "Routine".
    if (c.Priority >= 0 && !lineIsStat(lines, row, b)) put(lines, row, c.Priority, QStringLiteral("Routine"));
}

// The price "*" works on: while Portable is ticked in a variant that says so,
// the portable unit price.
Money MarkUpEngine::starPrice(const ChargeLines& lines, int row, const MarkUpBoxes& b) const {
    const Money p = strict(lines, row, v_.Columns.Price);
    // The plain price is used unless the variant says otherwise, Portable is ticked, the portable
    // value is set and its operator is known.
    if (!v_.StarOnPortablePrice || !b.Portable || Settings.PMarkUp.isZero() || !knownOperator(Settings.Operator))
        return p;
    return portableUnit(Settings.Operator, p, Settings.PMarkUp);
}

void MarkUpEngine::computeLimit(ChargeLines& lines, int row, const MarkUpBoxes& b) const {
    const QString op = Settings.HMarkUpLimitOperator;
    if (!knownOperator(op)) {
        badOperator();
        return;
    }
    // Only "*" works on the possibly portable-adjusted price. Example: price 200, limit .5 and q 1
    // give a limit of 100.
    const Money p = op == QLatin1String("*") ? starPrice(lines, row, b) : strict(lines, row, v_.Columns.Price);
    const Money q = v_.QuantityInFormula ? strict(lines, row, v_.Columns.Quantity) : Money::whole(1);
    // The limit is written even when the Limit column is -1, in which case put drops it.
    put(lines, row, v_.Columns.Limit, PlainNumber(kindFormula(op, p, Settings.HighestMarkUpLimit, q)));
}

void MarkUpEngine::computeKind(MarkUpKind k, ChargeLines& lines, int row, const MarkUpBoxes& b) const {
    if (k == MarkUpKind::Portable && v_.PortableColumnIsPrice) {
        computePortable(lines, row, b);
        return;
    }
    const Money value = Settings.value(k);
    // The stat kind is the only one that writes the priority text, and only in grids that have
    // that column.
    const bool priority = k == MarkUpKind::Stat && v_.Columns.Priority >= 0;
    if (value.isZero()) {
        // A zero-valued stat resets the priority text to "Routine", even on a stat line.
        if (priority) put(lines, row, v_.Columns.Priority, QStringLiteral("Routine"));
        return;
    }
    const QString op = Settings.op(k);
    if (!knownOperator(op)) {
        badOperator();
    } else {
        // The portable kind itself uses the plain price for "*", so the portable mark-up is not
        // applied on top of itself.
        const Money p = op == QLatin1String("*") && k != MarkUpKind::Portable ? starPrice(lines, row, b)
                                                                              : strict(lines, row, v_.Columns.Price);
        const Money q = v_.QuantityInFormula ? strict(lines, row, v_.Columns.Quantity) : Money::whole(1);
        setKindValue(lines, row, k, kindFormula(op, p, value, q));
    }
    // The priority text is written even when the operator was not recognized and no value was
    // computed.
    if (priority) put(lines, row, v_.Columns.Priority, DisplayForm(Settings.MarkUpOperator, Settings.Markup));
}

// The portable value of the line: its portable unit price times its quantity.
void MarkUpEngine::computePortable(ChargeLines& lines, int row, const MarkUpBoxes&) const {
    const MarkUpColumns& c = v_.Columns;
    if (Settings.PMarkUp.isZero()) return;
    if (!knownOperator(Settings.Operator)) {
        badOperator();
        return;
    }
    const Money p = strict(lines, row, c.Price);
    // The quantity is always used here, whatever QuantityInFormula says. Example: price 200, "+"
    // 50 and quantity 2 give 500.
    const Money q = strict(lines, row, c.Quantity);
    setKindValue(lines, row, MarkUpKind::Portable, portableUnit(Settings.Operator, p, Settings.PMarkUp).times(q));
}

void MarkUpEngine::fold(ChargeLines& lines, int row, const MarkUpBoxes& b) const {
    const MarkUpColumns& c = v_.Columns;
    const Money amount = lead(lines, row, c.Amount);
    const Money limit = lead(lines, row, c.Limit);
    const Money company = lead(lines, row, c.Company), stat = lead(lines, row, c.Stat), er = lead(lines, row, c.ER),
                holiday = lead(lines, row, c.Holiday), beyond = lead(lines, row, c.Beyond);
    const Money portableCol = kindValue(lines, row, MarkUpKind::Portable);
    // A portable value replaces the amount; none computed (no portable
    // value) leaves the amount itself in its place.
    const Money portableValue = !portableCol.isZero() ? portableCol : amount;

    Money a = amount;
    // With a limit on the line, the amount is the base plus the limit. Of the kind columns, only
    // exempt active kinds are added, and the non-exempt kinds' columns are dropped.
    if (!limit.isZero()) {
        a = amount + limit;
        for (MarkUpKind k :
             {MarkUpKind::Stat, MarkUpKind::Portable, MarkUpKind::Beyond, MarkUpKind::ER, MarkUpKind::Holiday}) {
            if (!Settings.exempt(k) || !active(k, lines, row, b)) continue;
            if (k == MarkUpKind::Portable && v_.PortableColumnIsPrice)
                a += !portableCol.isZero() ? portableCol - amount
                                           : Money(); // only the mark-up part: the base is counted once
            else a += kindValue(lines, row, k);
        }
    } else {
        switch (v_.Fold) {
        case FoldRule::PortableOrStat:
            // In PortableOrStat and PortableOrAll, the beyond-hours column is not added. In
            // PortableOrStat, a line that is neither portable nor stat keeps its base amount.
            if (b.Portable) a = portableValue + company + stat + er + holiday;
            else if (lineIsStat(lines, row, b)) a = amount + portableCol + company + stat + er + holiday;
            break;
        case FoldRule::PortableOrAll:
            a = b.Portable ? portableValue + company + stat + er + holiday
                           : amount + portableCol + company + stat + er + holiday;
            break;
        case FoldRule::AlwaysAll: a = amount + beyond + portableCol + company + stat + er + holiday; break;
        }
    }
    put(lines, row, c.Amount, cents(a));
    // Columns are cleared after folding so each pass starts again from zeroed columns.
    clear(lines, row, b);
}

void MarkUpEngine::InitMarkUps(ChargeLines& lines, const MarkUpBoxes& boxes) {
    // Row 0 is not priced, and the pass starts at row 1.
    for (int row = 1; row < lines.Rows(); ++row) InitMarkUpsLine(lines, row, boxes);
}

void MarkUpEngine::InitMarkUpsLine(ChargeLines& lines, int row, const MarkUpBoxes& b) {
    const MarkUpColumns& c = v_.Columns;
    if (row < 1 || row >= lines.Rows()) return;
    // Uncoded lines are left exactly as they are, amount included.
    if (platform::Trim(cell(lines, row, c.Code)).isEmpty()) return;
    // A line still without a price (a doctor's fee line as entered) is left
    // alone; the pass goes on with the next line.
    if (v_.SkipLineWithoutPrice &&
        (platform::Trim(cell(lines, row, c.Price)).isEmpty() || platform::Trim(cell(lines, row, c.Quantity)).isEmpty()))
        return;

    // Without StrictBase, the leading number of each cell is used, and a cell with none reads 0.
    const Money base = v_.StrictBase ? strict(lines, row, c.Price).times(strict(lines, row, c.Quantity))
                                     : lead(lines, row, c.Price).times(lead(lines, row, c.Quantity));
    put(lines, row, c.Amount, cents(base));
    // The base amount is written and the columns cleared before the at-price check, so an at-price
    // line ends with its base amount and zeroed columns.
    clear(lines, row, b);
    // The service mark-ups are an exam's: a doctor's fee, the e-mail service
    // fee and an item marked free are charged at their price.
    if (ChargedAtPrice(cell(lines, row, c.Department), cell(lines, row, c.Code))) return;

    const bool limitSet = !Settings.HighestMarkUpLimit.isZero();
    if (v_.Limit == LimitRule::TwoActiveKinds) {
        int activeKinds = 0;
        for (MarkUpKind k : v_.KindOrder) activeKinds += active(k, lines, row, b) ? 1 : 0;
        // Exempt kinds count toward the two. Example: Stat and Holiday both active with a limit
        // set compute the limit once and then both columns.
        if (limitSet && activeKinds >= 2) computeLimit(lines, row, b);
        for (MarkUpKind k : v_.KindOrder)
            if (active(k, lines, row, b)) computeKind(k, lines, row, b);
    } else {
        // A counting kind is one that is active and not exempt.
        auto counts = [&](MarkUpKind k) { return active(k, lines, row, b) && !Settings.exempt(k); };
        // Combination steps: a kind that meets another counting kind brings
        // the limit in; an exempt kind is computed to be charged on top.
        for (MarkUpKind k : v_.KindOrder) {
            bool otherCounts = false;
            for (MarkUpKind o : v_.KindOrder)
                if (o != k && counts(o)) otherCounts = true;
            // An exempt kind always enters this step, whether or not it is active. An active kind
            // enters it only when some other kind counts.
            if (!((active(k, lines, row, b) && otherCounts) || Settings.exempt(k))) continue;
            // The limit may be computed several times. Each time it has the same inputs, so the
            // column ends with the same value.
            if (limitSet && !Settings.exempt(k)) computeLimit(lines, row, b);
            if (active(k, lines, row, b)) computeKind(k, lines, row, b);
        }
        // Stand-alone steps: every counting kind fills its own column.
        for (MarkUpKind k :
             {MarkUpKind::Stat, MarkUpKind::Beyond, MarkUpKind::ER, MarkUpKind::Holiday, MarkUpKind::Portable})
            if (counts(k)) computeKind(k, lines, row, b);
    }

    // A line with text in the fold gate column keeps its base amount, and its computed mark-up
    // columns are left in place rather than cleared.
    if (platform::Trim(cell(lines, row, c.FoldGate)).isEmpty()) fold(lines, row, b);
}

} // namespace charging
