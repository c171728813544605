/*
 * Converts the film calls between named fields and positional text. Each film count is written
 * with a leading blank unless it is negative. The spoiled-films call places its eight counts on
 * either side of five other fields.
 */
#include "filmargs.h"

#include "callreader.h"

namespace calls {

QString FilmCountText(int count) {
    // Zero and positive counts get a leading space: 3 gives " 3", 0 gives " 0", -1 gives "-1".
    return count >= 0 ? QLatin1Char(' ') + QString::number(count) : QString::number(count);
}

FilmCountTexts FilmCountTextsOf(const std::array<int, 8>& counts) {
    FilmCountTexts out;
    for (size_t i = 0; i < counts.size(); ++i) out[i] = FilmCountText(counts[i]);
    return out;
}

namespace {
// Fills counts[from] through counts[to - 1] from the reader. This lets the waste call read its
// first seven counts in one place and its eighth in another.
void readCounts(Reader& r, FilmCountTexts& counts, int from, int to) {
    for (int i = from; i < to; ++i) counts[i] = r.next();
}
} // namespace

QStringList FilmsUsedArgs::toArgs() const {
    QStringList a{GType, RequestNum};
    for (const QString& n : Counts) a << n;
    return a;
}

FilmsUsedArgs FilmsUsedArgs::fromArgs(const QStringList& a) {
    expect(a, {10}, "spRadio_UpdateFilmsUsed");
    Reader r(a);
    FilmsUsedArgs x;
    r.read({&x.GType, &x.RequestNum});
    readCounts(r, x.Counts, 0, 8);
    return x;
}

QStringList FilmWasteArgs::toArgs() const {
    QStringList a{GType, RequestNum, ExamCode};
    // Counts 0 to 6 follow the exam code, then come five fields, then count 7: 3 + 7 + 5 + 1 gives
    // the 16 values.
    for (int i = 0; i < 7; ++i) a << Waste[i];
    a << Causes << EmployeeID << Location << RadTechID << DateDone << Waste[7];
    return a;
}

FilmWasteArgs FilmWasteArgs::fromArgs(const QStringList& a) {
    expect(a, {16}, "spRadio_UpdateFilmsUsed_Waste");
    Reader r(a);
    FilmWasteArgs x;
    r.read({&x.GType, &x.RequestNum, &x.ExamCode});
    readCounts(r, x.Waste, 0, 7);
    r.read({&x.Causes, &x.EmployeeID, &x.Location, &x.RadTechID, &x.DateDone});
    readCounts(r, x.Waste, 7, 8);
    return x;
}

QStringList FilmStockArgs::toArgs() const {
    // Places 9 to 11 are always written "0". fromArgs skips them, so whatever a call carries there
    // is dropped.
    const QString zero = QStringLiteral("0");
    return {Movement, HospNum, IdNum, ItemID, Date,     MovementCode, RefNum,
            Quantity, zero,    zero,  zero,   Location, EmployeeID};
}

FilmStockArgs FilmStockArgs::fromArgs(const QStringList& a) {
    expect(a, {13}, "sp_Inv_XRFilmStocks");
    Reader r(a);
    FilmStockArgs x;
    r.read({&x.Movement, &x.HospNum, &x.IdNum, &x.ItemID, &x.Date, &x.MovementCode, &x.RefNum, &x.Quantity});
    r.skip(3);
    r.read({&x.Location, &x.EmployeeID});
    return x;
}

} // namespace calls
