#pragma once
// The arguments of the film calls, by name. As with the charging saves
// (saveargs.h), each call keeps its positional text values on the wire, the
// fixed values included, and fromArgs refuses a call with another number of
// values.
#include <QString>
#include <QStringList>
#include <array>

namespace calls {

// The eight film counts of a request, as the windows send them (" 3", "-1").
using FilmCountTexts = std::array<QString, 8>;
// A count as the film calls carry it (the number-to-text conversion's way):
// " 3", " 0", "-1".
QString FilmCountText(int count);
FilmCountTexts FilmCountTextsOf(const std::array<int, 8>& counts);

// spRadio_UpdateFilmsUsed (10 values): section, request number and the
// request's eight counts of films used.
struct FilmsUsedArgs {
    QString GType, RequestNum;
    FilmCountTexts Counts;

    QStringList toArgs() const;
    static FilmsUsedArgs fromArgs(const QStringList& a);
    bool operator==(const FilmsUsedArgs&) const = default;
};

// spRadio_UpdateFilmsUsed_Waste (16 values): the request's spoiled counts
// and film inventory record. The spoiled counts 1 to 7 follow the exam code,
// the eighth comes last.
struct FilmWasteArgs {
    QString GType, RequestNum, ExamCode;
    FilmCountTexts Waste;
    QString Causes, EmployeeID, Location, RadTechID;
    QString DateDone; // "mm/dd/yyyy hh:mm:ss AM/PM"

    QStringList toArgs() const;
    static FilmWasteArgs fromArgs(const QStringList& a);
    bool operator==(const FilmWasteArgs&) const = default;
};

// sp_Inv_XRFilmStocks (13 values): one film stock movement. The movement
// goes both first (the transaction type) and sixth (the movement code);
// places 9 to 11 are sent "0" and read by no one.
struct FilmStockArgs {
    QString Movement; // "CS" films used, "CC" films wasted
    QString HospNum, IdNum, ItemID;
    QString Date; // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString MovementCode, RefNum, Quantity, Location, EmployeeID;

    QStringList toArgs() const;
    static FilmStockArgs fromArgs(const QStringList& a);
    bool operator==(const FilmStockArgs&) const = default;
};

} // namespace calls
