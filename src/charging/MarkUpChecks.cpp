// The mark-up settings load and the checks that decide which kinds are in
// force now: Sunday, fixed holidays, beyond regular hours and the ward
// request's stat mark. Day and time come from the server's clock.
#include "MarkUpEngine.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

namespace charging {

namespace {

// Reads a set-up column as a mark-up value: the text is trimmed, and anything that is not numeric,
// including empty text, becomes a default Money, which the engine treats as zero and so as an
// inactive kind.
platform::Money number(const db::Recordset& r, const char* column) {
    const QString t = platform::Trim(r.text(QLatin1String(column)));
    return platform::IsNumeric(t) ? platform::Money::fromNumber(t) : platform::Money();
}

// A whole 16-bit value, as the windows that keep the limit and the
// beyond-hours value as integers read them; not a number (or too large) is 0.
platform::Money whole(const db::Recordset& r, const char* column) {
    const QString t = platform::Trim(r.text(QLatin1String(column)));
    if (!platform::IsNumeric(t)) return {};
    try {
        // The integer conversion raises a conversion error when the text is numeric but does not
        // fit, and that is turned into 0 here rather than stopping the load.
        return platform::Money::whole(platform::CInt(t));
    } catch (const platform::ConversionError&) {
        return {};
    }
}

// An empty switch column reads false. Any other text that does not convert raises a db::Error
// naming the revenue code, column and text, so GetMarkUps stops before it assigns Settings or the
// DeptSetup flags.
bool flag(const db::Recordset& r, const char* column, const QString& revenueID) {
    const QString t = platform::Trim(r.text(QLatin1String(column)));
    if (t.isEmpty()) return false;
    try {
        return platform::CBool(t);
    } catch (const platform::ConversionError&) {
        throw db::Error(
            db::Error::Statement,
            QStringLiteral("The mark-up settings of revenue code {%1} cannot be loaded: column %2 holds \"%3\".")
                .arg(revenueID, QLatin1String(column), t));
    }
}

// A time-of-day column as "hh:mm:ss"; empty when it is not a time.
QString timeOfDay(const db::Recordset& r, const char* column) {
    const QString t = platform::Trim(r.text(QLatin1String(column)));
    if (t.isEmpty()) return {};
    // Accepts 24-hour forms first and then 12-hour forms with upper- or lower-case markers. For
    // example, "6:30 PM" becomes "18:30:00", so parsedTime can read every stored bound with one
    // format.
    for (const char* f : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP", "h:mm:ss ap", "h:mm ap"}) {
        const QTime q = QTime::fromString(t, QLatin1String(f));
        if (q.isValid()) return q.toString(QStringLiteral("HH:mm:ss"));
    }
    // A full date-and-time text is accepted as a last resort, and only its time part is kept.
    if (platform::IsDate(t)) return platform::CDate(t).time().toString(QStringLiteral("HH:mm:ss"));
    return {};
}

// Empty or malformed text gives an invalid QTime, which GetServerTime checks for.
QTime parsedTime(const QString& hhmmss) { return QTime::fromString(hhmmss, QStringLiteral("HH:mm:ss")); }

} // namespace

bool BeyondRegularHours(const QTime& time, const QTime& from, const QTime& to) {
    // Milliseconds are dropped so the server time is compared at whole seconds. The bounds come
    // from "HH:mm:ss" text and carry no milliseconds.
    const QTime t(time.hour(), time.minute(), time.second());
    // With equal bounds, only that one second counts as beyond regular hours.
    if (from <= to) return from <= t && t <= to;
    // Example with bounds 17:00 to 07:00: 23:00 matches because t >= from, 05:00 matches because t
    // <= to, and 12:00 matches neither.
    return t >= from || t <= to; // the period runs over midnight
}

// The year of a holiday row is ignored. A row dated 25 December of any year matches every 25
// December. Rows whose date is not valid are skipped.
bool FixedHolidayOn(const QDate& date, bool activeRowsOnly) {
    const db::Recordset r = db::open(
        activeRowsOnly ? QStringLiteral("SELECT HolidayDate FROM tbcoHolidays WHERE isFixed = ? AND Status = ?")
                       : QStringLiteral("SELECT HolidayDate FROM tbcoHolidays WHERE isFixed = ?"),
        activeRowsOnly ? db::Params{QStringLiteral("1"), QStringLiteral("1")} : db::Params{QStringLiteral("1")});
    for (int i = 0; i < r.rowCount(); ++i) {
        const QDateTime d = r.valueAt(i, 0).toDateTime();
        if (d.isValid() && d.date().month() == date.month() && d.date().day() == date.day()) return true;
    }
    return false;
}

// An empty result returns false before anything is touched, so Settings and DeptSetup keep their
// values from the last load.
bool MarkUpEngine::GetMarkUps(MarkUpWindow* window) {
    Session& s = session();
    const QString revenueID = s.CurrentRevenueID;
    const db::Recordset r = db::call(QStringLiteral("Sp_RadioSetup"), {QStringLiteral("1"), revenueID});
    if (r.isEmpty()) {
        // The message appears only in variants where a missing set-up closes the window. Other
        // variants fail silently.
        if (v_.MissingSetupCloses)
            ui::MsgBox(QStringLiteral("There was a problem loading markup values under revenue '") + revenueID +
                           QStringLiteral("' .Please contact IT Department for setting assistance."),
                       ui::vbOKOnly);
        return false;
    }
    MarkUpSettings m;
    m.HighestMarkUpLimit = v_.WholeLimitAndBeyond ? whole(r, "HighestMarkUpLimit") : number(r, "HighestMarkUpLimit");
    m.HMarkUpLimitOperator = r.text("HMarkUpLimitOperator");
    m.BeyondRegHrsMarkUp = v_.WholeLimitAndBeyond ? whole(r, "BeyondRegHrsMarkUp") : number(r, "BeyondRegHrsMarkUp");
    m.BeyondRegHrsMarkUpOperator = r.text("BeyondRegHrsMarkUpOperator");
    m.BeyondRegHrsFrom = timeOfDay(r, "BeyondRegHrsFrom");
    m.BeyondRegHrsTo = timeOfDay(r, "BeyondRegHrsTo");
    m.Markup = number(r, "Markup");
    m.MarkUpOperator = r.text("MarkUpOperator");
    m.PMarkUp = number(r, "PMarkUp");
    m.Operator = r.text("Operator");
    m.ERPatientMarkUp = number(r, "ERPatientMarkUp");
    m.ERPatientOperator = r.text("ERPatientOperator");
    m.HolidayMarkUp = number(r, "HolidayMarkUp");
    m.HolidayOperator = r.text("HolidayOperator");
    m.CompanyMarkUp = number(r, "CompanyMarkUp");
    // Without ReadsCompanyMode the field keeps the default Money of the new settings object. It
    // does not keep the value from an earlier load.
    if (v_.ReadsCompanyMode) m.company = number(r, "company");
    // Every window loads the exemptions of the department it prices into its
    // own settings, so that another department's switches never change its
    // amounts (and a set-up save reaches it on the next load).
    m.ExStat = flag(r, "ExStat", revenueID);
    m.ExPortable = flag(r, "ExPortable", revenueID);
    m.ExBeyond = flag(r, "ExBeyond", revenueID);
    m.ExER = flag(r, "ExER", revenueID);
    m.ExHoliday = flag(r, "ExHoliday", revenueID);
    const bool supplyNoPrice = flag(r, "SupplyNoPrice", revenueID), allowZero = flag(r, "AllowZeroOnHand", revenueID),
               itemReader = flag(r, "ItemReader", revenueID), itemPF = flag(r, "ItemPF", revenueID);
    // Variants that do not load this column keep the session's current AllowERRate unchanged.
    const bool allowER = v_.LoadsAllowERRate ? flag(r, "AllowERRate", revenueID) : s.DeptSetup.AllowERRate;

    // Settings and the session flags are written only after every column has been read, so a
    // failing switch column leaves the previous state whole.
    Settings = m;
    s.DeptSetup.SupplyNoPrice = supplyNoPrice;
    s.DeptSetup.AllowZeroOnHand = allowZero;
    s.DeptSetup.ItemReader = itemReader;
    s.DeptSetup.ItemPF = itemPF;
    s.DeptSetup.AllowERRate = allowER;

    // Zero-valued kinds only have their boxes disabled. Nothing here enables a box again, and
    // beyond regular hours has no box.
    if (window) {
        if (m.PMarkUp.isZero()) window->disableMarkUpBox(MarkUpKind::Portable);
        if (m.ERPatientMarkUp.isZero()) window->disableMarkUpBox(MarkUpKind::ER);
        if (m.HolidayMarkUp.isZero()) window->disableMarkUpBox(MarkUpKind::Holiday);
        if (m.Markup.isZero()) window->disableMarkUpBox(MarkUpKind::Stat);
    }
    return true;
}

void MarkUpEngine::GetMarkUpOptions() {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT Markup, Operator FROM tbRadioMarkUpOptions WHERE DepartmentID = ?"),
                 {session().CurrentRevenueID});
    // With no row for the department, the option values from an earlier call are kept.
    if (r.isEmpty()) return;
    const QString t = platform::Trim(r.text("Markup"));
    OptionMarkUp = platform::IsNumeric(t) ? platform::Money::fromNumber(t) : platform::Money();
    OptionOperator = r.text("Operator");
}

void MarkUpEngine::IsServerSunday(MarkUpWindow& window) {
    // This only ticks the box and never clears it. Ticking runs the box's click handler, which
    // reprices the lines.
    if (db::serverNow().date().dayOfWeek() == Qt::Sunday) window.setMarkUpBox(MarkUpKind::Holiday, true);
    // In variants with SundayHonoursHolidayFlag, the session's holiday flag ticks Holiday here
    // even when the day is not a Sunday.
    if (v_.SundayHonoursHolidayFlag && session().HolidayMarkUpActive) window.setMarkUpBox(MarkUpKind::Holiday, true);
}

void MarkUpEngine::IsFixedHoliday(MarkUpWindow& window) {
    if (FixedHolidayOn(db::serverNow().date(), v_.HolidayRowsMustBeActive))
        window.setMarkUpBox(MarkUpKind::Holiday, true);
    // The session's holiday flag ticks Holiday in every variant here, whatever the holiday table
    // says.
    if (session().HolidayMarkUpActive) window.setMarkUpBox(MarkUpKind::Holiday, true);
}

bool MarkUpEngine::GetServerTime() {
    // The flag is reset first so that unreadable bounds always leave it false.
    IsBeyondRegHrs = false;
    const QTime from = parsedTime(Settings.BeyondRegHrsFrom), to = parsedTime(Settings.BeyondRegHrsTo);
    if (!from.isValid() || !to.isValid()) {
        // Bounds never set up are only a fault when the kind has a value.
        return Settings.BeyondRegHrsMarkUp.isZero() && Settings.BeyondRegHrsFrom.isEmpty() &&
               Settings.BeyondRegHrsTo.isEmpty();
    }
    IsBeyondRegHrs = BeyondRegularHours(db::serverNow().time(), from, to);
    return true;
}

void MarkUpEngine::IsStatStation(MarkUpWindow& window, const QString& requestNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT Stat, stationID FROM tbNurseCommunicationFile WHERE RequestNum = ?"),
                 {platform::Trim(requestNum)});
    // When no ward request matches the trimmed number, no box is changed.
    if (r.isEmpty()) return;
    const bool stat = r.text("Stat") == QLatin1String("Y");
    const QString station = r.text("stationID");
    const bool oku = siteRules().stationMarkUps;
    // At sites with station mark-ups, a stat request from ER, ICU, PICU or NUR clears the Stat
    // box, and a stat request from any other station ticks it. The plain rule below is then
    // skipped.
    if (oku && stat && v_.StationClearsAtOKU) {
        const bool critical = station == QLatin1String("ER") || station == QLatin1String("ICU") ||
                              station == QLatin1String("PICU") || station == QLatin1String("NUR");
        window.setMarkUpBox(MarkUpKind::Stat, !critical);
        return;
    }
    // In variants with StationTicksHolidayAtOKU, a non-stat request never reaches the plain rule.
    // Only a request from "ER" changes anything, and that change is to tick Holiday.
    if (oku && !stat && v_.StationTicksHolidayAtOKU) {
        if (station == QLatin1String("ER")) window.setMarkUpBox(MarkUpKind::Holiday, true);
        return;
    }
    if (!stat) return;
    window.setMarkUpBox(MarkUpKind::Stat, true);
    // The handler runs again so the lines are repriced even when the box was already ticked and
    // setMarkUpBox changed nothing.
    if (v_.StationRunsStatClick) window.clickMarkUpBox(MarkUpKind::Stat);
}

MarkUpEvaluation MarkUpEngine::EvaluateMarkUps(MarkUpWindow& window, const QString& requestNum) {
    MarkUpEvaluation e;
    // Settings are loaded first because GetServerTime reads the bounds from them. Each check then
    // ticks boxes, whose handlers reprice with the boxes as they are at that moment.
    if (!GetMarkUps(&window)) {
        e.SetupFound = false;
        // Variants that do not close on a missing set-up go on with the Settings of an earlier
        // successful load, or with defaults.
        if (v_.MissingSetupCloses) return e;
    }
    IsServerSunday(window);
    IsFixedHoliday(window);
    if (!GetServerTime()) {
        e.HoursReadable = false;
        // The message is only shown here. Disabling the grid and saves is left to the window,
        // through HoursReadable.
        if (v_.UnreadableHoursDisables)
            ui::MsgBox(QStringLiteral("Please provide setup for ") + session().CurrentDeptForm +
                           QStringLiteral(". Please contact IT department for details."),
                       ui::vbInformation);
    }
    if (v_.ChecksStation) IsStatStation(window, requestNum);
    // The final pass reads the boxes after all the checks, so it prices with every tick the checks
    // made.
    if (v_.Final == FinalPass::AllLines) {
        InitMarkUps(window.markUpLines(), window.markUpBoxes());
        window.markUpTotals();
    } else if (siteRules().stationMarkUps) {
        // With FirstLineAtOKU, only row 1 is repriced, and only at sites with station mark-ups. At
        // other sites there is no final pass.
        InitMarkUpsLine(window.markUpLines(), 1, window.markUpBoxes());
        window.markUpTotals();
    }
    return e;
}

} // namespace charging
