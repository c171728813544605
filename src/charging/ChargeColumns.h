#pragma once
// The column maps of the charging windows' grids: where each value of a
// charge line stands in each window's grid. The literal column numbers of
// the charge grids live here and nowhere else; the windows, the mark-up
// engine and the saves name columns through these maps.
//
// Each grid has its enum (the window's layout, every cell holds text) and a
// LineColumns made from it (the same places by meaning, -1 where the window
// has no such column) for the code that serves every window.

namespace charging {

// The out-patient window's charge grid (frmOutPatient::grdTable).
struct OutPatientColumn {
    enum : int {
        Department = 1,
        Code = 2,
        Exam = 3,
        Price = 4,
        Quantity = 5,
        Amount = 6,
        Classification = 7,
        FilmMark = 8, // "Film?"
        CanEdit = 9, // "Y": the price and amount may be typed
        RegularPrice = 10,
        PortablePrice = 11,
        FirstFilm = 12, // 12 .. 18: the film counts
        LastFilm = 18,
        FixedRate = 19,
        Location = 20, // the supply's stock location
        InventoryCode = 21,
        Reference = 22, // the ward request or booking the line came from
        Limit = 23, // 23 .. 28: the mark-ups
        Beyond = 24,
        Company = 25,
        Stat = 26,
        ER = 27,
        Holiday = 28,
        LineStat = 29, // "Y": the line itself is stat
        DiscountUnit = 30,
        NetUnit = 31,
        Reader = 34,
        ReaderName = 35,
        ReaderFee = 36,
        PF = 37,
        PFName = 38,
        PFFee = 39,
        Priority = 40, // "Routine", "Stat", "* .25"
        Discount = 41,
        Net = 42,
        Count = 43,
    };
};

// The in-patient window's request grid (frmInPatient::grdTable).
struct InPatientColumn {
    enum : int {
        Department = 1,
        Code = 2,
        Exam = 3,
        Price = 4,
        Quantity = 5,
        Amount = 6,
        Classification = 7,
        FilmMark = 8, // "Enter Film"
        CanEdit = 9,
        RegularPrice = 10,
        PortablePrice = 11,
        FirstFilm = 12,
        LastFilm = 18,
        FixedRate = 19,
        Location = 20,
        InventoryCode = 21,
        Limit = 22, // 22 .. 27: the mark-ups
        Beyond = 23,
        Company = 24,
        Stat = 25,
        ER = 26,
        Holiday = 27,
        LineStat = 28,
        RequestNum = 29, // the ward request the line came from
        Reader = 34,
        ReaderName = 35,
        ReaderFee = 36,
        PF = 37,
        PFName = 38,
        PFFee = 39,
        Priority = 40,
        Count = 41,
    };
};

// The assessment window's grid (frmAssess::grdTable).
struct AssessColumn {
    enum : int {
        Department = 1,
        Code = 2,
        Exam = 3, // "Particular"
        Price = 4,
        Quantity = 5,
        Amount = 6,
        RegularPrice = 7,
        PortablePrice = 8,
        Classification = 9,
        CanEdit = 10, // "Y": the amount was typed
        Location = 11,
        FilmMark = 12, // the films button
        FirstFilm = 13,
        LastFilm = 19,
        Limit = 20, // 20 .. 25: the mark-ups
        Beyond = 21,
        Company = 22,
        Stat = 23,
        ER = 24,
        Holiday = 25,
        Reader = 26,
        ReaderName = 27,
        ReaderFee = 28,
        LineStat = 29, // the line's transaction type, "Routine" or "Stat"
        Count = 30,
    };
};

// The receivable window's request grid (frmReceivableEntry::grdTable): the
// out-patient places up to the mark-ups; columns 29 to 33 are never filled.
struct ReceivableColumn {
    enum : int {
        Department = 1,
        Code = 2,
        Exam = 3,
        Price = 4,
        Quantity = 5,
        Amount = 6,
        Classification = 7, // "Classifiction"
        FilmMark = 8, // "Film?"
        CanEdit = 9, // "Y": price, quantity and amount may be typed
        RegularPrice = 10,
        PortablePrice = 11,
        FirstFilm = 12, // 12 .. 18: the film counts
        LastFilm = 18,
        FixedRate = 19,
        Location = 20,
        InventoryCode = 21,
        Reference = 22, // the regular price of a line taken over from a ward request
        Limit = 23, // 23 .. 28: the mark-ups
        Beyond = 24,
        Company = 25,
        Stat = 26,
        ER = 27,
        Holiday = 28,
        LineStat = 29, // tested by the mark-up pass, never written here
        Reader = -1, // no readers' columns
        ReaderName = -1,
        ReaderFee = -1,
        Count = 34,
    };
};

// The columns the two request windows' grids keep at the same places; the
// line handling they share (RequestLines) names these.
struct RequestColumn {
    enum : int {
        Department = OutPatientColumn::Department,
        Code = OutPatientColumn::Code,
        Exam = OutPatientColumn::Exam,
        Price = OutPatientColumn::Price,
        Quantity = OutPatientColumn::Quantity,
        Amount = OutPatientColumn::Amount,
        CanEdit = OutPatientColumn::CanEdit,
        FirstFilm = OutPatientColumn::FirstFilm,
        LastFilm = OutPatientColumn::LastFilm,
        Location = OutPatientColumn::Location,
        InventoryCode = OutPatientColumn::InventoryCode,
    };
};
constexpr bool samePlace(int outPatient, int inPatient) { return outPatient == inPatient; }
static_assert(samePlace(OutPatientColumn::Department, InPatientColumn::Department) &&
                  samePlace(OutPatientColumn::Code, InPatientColumn::Code) &&
                  samePlace(OutPatientColumn::Exam, InPatientColumn::Exam) &&
                  samePlace(OutPatientColumn::Price, InPatientColumn::Price) &&
                  samePlace(OutPatientColumn::Quantity, InPatientColumn::Quantity) &&
                  samePlace(OutPatientColumn::Amount, InPatientColumn::Amount) &&
                  samePlace(OutPatientColumn::CanEdit, InPatientColumn::CanEdit) &&
                  samePlace(OutPatientColumn::FirstFilm, InPatientColumn::FirstFilm) &&
                  samePlace(OutPatientColumn::LastFilm, InPatientColumn::LastFilm) &&
                  samePlace(OutPatientColumn::Location, InPatientColumn::Location) &&
                  samePlace(OutPatientColumn::InventoryCode, InPatientColumn::InventoryCode),
              "the request windows share these columns");

// The standard-supplies grid of the request windows (grdSupplies): one row
// per supply of a line.
struct SupplyColumn {
    enum : int {
        RevenueID = 1,
        ItemID = 2,
        Description = 3,
        Quantity = 4,
        Location = 5,
        InventoryCode = 6,
        ExamCode = 7,
        ExamRow = 8, // the grid row of the line the supply belongs to
        Count = 9,
    };
};

// A ward request's or booking's rows as the out-patient window binds them
// into its grid (the procedure's fields from column 1 on): the line's values
// in the grid's own places up to the classification, the request's number
// where the grid keeps its films mark until the window moves it.
struct HandedOverColumn {
    enum : int { RequestNum = 8 };
};

// The pick lists of the request windows (technologists, supplies): the code
// and the name after the fixed column.
struct PickColumn {
    enum : int { Code = 1, Name = 2 };
};

// The places of a charge line's values in one window's grid; -1: none.
struct LineColumns {
    int Department = -1, Code = -1, Exam = -1, Price = -1, Quantity = -1, Amount = -1;
    int Classification = -1, FilmMark = -1, CanEdit = -1, RegularPrice = -1, PortablePrice = -1;
    int FirstFilm = -1, LastFilm = -1, FixedRate = -1, Location = -1, InventoryCode = -1;
    int Reference = -1; // the ward request or booking the line came from
    int Limit = -1, Beyond = -1, Company = -1, Stat = -1, ER = -1, Holiday = -1;
    int LineStat = -1, Priority = -1;
    int Reader = -1, ReaderName = -1, ReaderFee = -1, PF = -1, PFName = -1, PFFee = -1;
    int DiscountUnit = -1, NetUnit = -1, Discount = -1, Net = -1;
    int Count = 0;

    static LineColumns OutPatient();
    static LineColumns InPatient();
    static LineColumns Assessment();
    static LineColumns Receivable();
};

} // namespace charging
