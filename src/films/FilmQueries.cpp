/*
 * Wraps the films windows' SQL statements and stored-procedure calls. Saves that touch more than
 * one table or procedure run inside a db::Transaction on the shared connection and commit at the
 * end. tbRadioFilmStockIssued keeps, for each request and item, how many films its films-used
 * saves took out of stock. SaveFilmsUsed reads that tally, posts the difference as a stock
 * movement through sp_Inv_XRFilmStocks, and then replaces the tally. PostFilmsWasted posts its
 * counts through the same procedure without any tally.
 */
#include "FilmQueries.h"

#include <calls/filmargs.h>
#include <common/CommonQueries.h>
#include <db/db.h>
#include <platform/backtick.h>
#include <platform/convert.h>

#include <algorithm>

namespace films {

namespace {

// The films of a request's slot that its films-used saves took out of stock.
int filmsIssued(const QString& request, const QString& code) {
    // The request is trimmed, as setFilmsIssued stores it. A missing row counts as 0 films issued.
    const db::Recordset r =
        db::open(QStringLiteral("SELECT Quantity FROM tbRadioFilmStockIssued WHERE RequestNum = ? AND ItemID = ?"),
                 {request.trimmed(), code});
    return r.isEmpty() ? 0 : r.text(0).toInt();
}

// A delete followed by an insert leaves at most one row per request and item, and a zero quantity
// is stored too.
void setFilmsIssued(const QString& request, const QString& code, int quantity) {
    db::execute(QStringLiteral("DELETE FROM tbRadioFilmStockIssued WHERE RequestNum = ? AND ItemID = ?"),
                {request.trimmed(), code});
    db::execute(QStringLiteral("INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity) VALUES (?, ?, ?)"),
                {request.trimmed(), code, quantity});
}

// The quantity is passed as text exactly as given; SaveFilmsUsed makes it negative when fewer
// films are wanted than were issued. The movement date is the caller's, so all slots of one save
// share a single timestamp.
void postMovement(const StockMovement& m, const QString& code, int quantity, const QString& when) {
    const calls::FilmStockArgs a{.Movement = m.type,
                                 .HospNum = m.hospNum,
                                 .IdNum = m.idNum,
                                 .ItemID = code,
                                 .Date = when,
                                 .MovementCode = m.type,
                                 .RefNum = m.refNum,
                                 .Quantity = QString::number(quantity),
                                 .Location = QStringLiteral("165"),
                                 .EmployeeID = m.employee};
    db::call(QStringLiteral("Vizivedur..sp_Inv_XRFilmStocks"), a.toArgs());
}
} // namespace

db::Recordset LoadRequest(const QString& gtype, const QString& request) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_LoadRequest"), {gtype, request});
}

db::Recordset LoadRequestWaste(const QString& gtype, const QString& request) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_LoadRequest_Waste"), {gtype, request});
}

db::Recordset FilmUsed(const QString& request, const QString& revenueID) {
    // The last two procedure arguments are always passed empty.
    return db::call(QStringLiteral("Vizivedur..spRadio_FilmUsed"), {request, revenueID, QString(), QString()});
}

void UpdateFilmsUsed(const QString& gtype, const QString& request, const FilmCounts& used) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_UpdateFilmsUsed"),
             calls::FilmsUsedArgs{gtype, request, calls::FilmCountTextsOf(used)}.toArgs());
}

void UpdateFilmsUsedWaste(const FilmInventoryRecord& r) {
    const calls::FilmWasteArgs a{.GType = r.gtype,
                                 .RequestNum = r.request,
                                 .ExamCode = r.code,
                                 .Waste = calls::FilmCountTextsOf(r.waste),
                                 .Causes = platform::Backticked(r.remarks),
                                 .EmployeeID = r.employee,
                                 .Location = r.location,
                                 .RadTechID = platform::Backticked(r.radTech),
                                 .DateDone = r.dateDone};
    db::call(QStringLiteral("VIZIVEDUR..spRadio_UpdateFilmsUsed_Waste"), a.toArgs());
}

// Both records are written under one transaction, which is committed only after the second call.
void SaveFilmInventory(const FilmInventoryRecord& r, const FilmCounts& used) {
    db::Transaction t(db::connection());
    UpdateFilmsUsed(r.gtype, r.request, used);
    UpdateFilmsUsedWaste(r);
    t.commit();
}

QString StatementDateTime(const QDateTime& dt) {
    return platform::Format(dt, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

void SaveFilmsUsed(const QString& gtype, const QString& request, const FilmCounts& used, const StockMovement* stock,
                   const QStringList& codes) {
    db::Transaction t(db::connection());
    // The counts recorded are read and replaced under a lock that holds off
    // every other save of films used until this one ends: the stock moves by
    // the change from what stands recorded, whatever another workstation
    // saves at the same moment.
    db::connection().lockTable(QStringLiteral("tbRadioFilms"));
    if (stock) {
        // The stock moves by the change against what the request has taken
        // out of it, so a slot never gives back films it did not take (a
        // negative count takes none).
        const QString when = StatementDateTime(db::serverNow());
        // Slots are bounded by both the code count and 8: extra codes are ignored, and slots
        // without a code post no movement.
        for (int i = 0; i < codes.size() && i < 8; ++i) {
            // Worked example: with 3 issued and 5 used, the movement is +2 and 5 is stored. A
            // later 1 gives 1−5 = −4 and stores 1. A later −2 is clamped to 0, giving −1 and
            // storing 0.
            const int issued = filmsIssued(request, codes.at(i)), wanted = std::max(used[i], 0);
            postMovement(*stock, codes.at(i), wanted - issued, when);
            setFilmsIssued(request, codes.at(i), wanted);
        }
    }
    // The request's counts are recorded as passed, negatives included; only the stock side is
    // clamped.
    UpdateFilmsUsed(gtype, request, used);
    t.commit();
}

void PostFilmsWasted(const StockMovement& stock, const QStringList& codes, const FilmCounts& wasted) {
    db::Transaction t(db::connection());
    const QString when = StatementDateTime(db::serverNow());
    // A negative count returns nothing to the stock.
    for (int i = 0; i < codes.size() && i < 8; ++i) postMovement(stock, codes.at(i), std::max(wasted[i], 0), when);
    t.commit();
}

void UpdateFilmsReleased(const FilmRelease& r) {
    // The three release flags go to the procedure as "1" or "0".
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QString receiver = r.receivedBy;
    receiver = platform::Backticked(receiver);
    db::call(QStringLiteral("VIZIVEDUR..spRadio_UpdateFilmsReleased"),
             {r.gtype, r.request, r.released, r.radTech, receiver, flag(r.filmOnly), flag(r.resultOnly),
              flag(r.filmResult)});
}

db::Recordset LoadBorrowedFilm(const QString& revenueID, const QString& request) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_LoadBorrowedFilm"), {revenueID, request.trimmed()});
}

db::Recordset ExamsPerFolder(const QString& request, const QString& revenueID) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_GetExamsPerFolder"), {request.trimmed(), revenueID});
}

void SaveLoan(const Loan& l, const QString& deptForm, const QString& audit) {
    db::Transaction t(db::connection());
    // Mode "0" lends the film. byFolder is sent as "1" or "0", together with the folder's request
    // list. The audit row shares the transaction.
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveBorrowedFilm1"),
             {l.revenueID, QStringLiteral("0"), l.request, platform::Backticked(l.name),
              platform::Backticked(l.location), l.employee, l.code.trimmed(),
              l.byFolder ? QStringLiteral("1") : QStringLiteral("0"), l.folderRequests});
    common::LogUserUpdate(l.employee, deptForm, audit);
    t.commit();
}

void SaveReturn(const Loan& l, const QString& deptForm, const QString& audit) {
    db::Transaction t(db::connection());
    // Mode "1" takes the film back. The location is sent empty, and neither the folder flag nor
    // the folder requests are passed.
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveBorrowedFilm1"),
             {l.revenueID, QStringLiteral("1"), l.request, platform::Backticked(l.name), QString(), l.employee,
              l.code.trimmed()});
    common::LogUserUpdate(l.employee, deptForm, audit);
    t.commit();
}

db::Recordset BorrowedFilmStatus(const QString& revenueID, const QString& mode, const QString& text) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_BorrowedFilmStatus"), {revenueID, mode, text});
}

db::Recordset BuildFilms(const QString& gtype) {
    // Active is turned into the text '1' or '0' whatever non-1 value the column holds.
    return db::open(QStringLiteral("SELECT Code, Description, CASE WHEN Active = 1 THEN '1' ELSE '0' END AS Active "
                                   "FROM tbBuildFilms WHERE GType = ? ORDER BY Code"),
                    {gtype});
}

// Worked example: codes "3", "10" and "A7" give a highest whole number of 10, so the result is
// "11". When no code parses, the result is "1".
QString NextFilmCode(const QString& gtype) {
    // Codes that are not whole numbers (written by other means) are passed over.
    qlonglong highest = 0;
    bool any = false;
    const db::Recordset r = db::open(QStringLiteral("SELECT Code FROM tbBuildFilms WHERE GType = ?"), {gtype});
    for (int i = 0; i < r.rowCount(); ++i) {
        bool ok = false;
        const qlonglong n = r.textAt(i, QStringLiteral("Code")).trimmed().toLongLong(&ok);
        if (ok) {
            highest = any ? std::max(highest, n) : n;
            any = true;
        }
    }
    return any ? QString::number(highest + 1) : QStringLiteral("1");
}

bool FilmCodeExists(const QString& gtype, const QString& code) {
    // The code is trimmed before lookup, as AddBuildFilm and UpdateBuildFilm trim the codes they
    // store and match.
    return !db::open(QStringLiteral("SELECT Code FROM tbBuildFilms WHERE GType = ? AND Code = ?"),
                     {gtype, code.trimmed()})
                .isEmpty();
}

void AddBuildFilm(const QString& gtype, const QString& revenueID, const QString& code, const QString& description,
                  bool active) {
    // Active is stored as 1 or 0. The code and description are stored trimmed.
    db::execute(QStringLiteral("INSERT INTO tbBuildFilms (GType, revenue, Code, Description, "
                               "Active) VALUES (?, ?, ?, ?, ?)"),
                {gtype, revenueID, code.trimmed(), description.trimmed(), active ? 1 : 0});
}

void UpdateBuildFilm(const QString& gtype, const QString& code, const QString& description, bool active,
                     const QString& acting, const QString& deptForm) {
    db::Transaction t(db::connection());
    // The row is matched on both code and section, so the same code in another section is left
    // alone.
    db::execute(QStringLiteral("UPDATE tbBuildFilms SET Description = ?, Active = ? WHERE Code = ? AND GType = ?"),
                {description.trimmed(), active ? 1 : 0, code.trimmed(), gtype});
    common::LogUserUpdate(acting, deptForm, QStringLiteral("SAVE FILM"));
    t.commit();
}

db::Recordset ConsignList() { return db::open(QStringLiteral("SELECT ItemCode, Description FROM tbInvConsignList")); }

bool ConsignItemExists(const QString& code) {
    // The code is matched exactly as given, without trimming.
    return !db::open(QStringLiteral("SELECT ItemCode FROM tbInvConsignList WHERE ItemCode = ?"), {code}).isEmpty();
}

void AddConsignItem(const QString& code, const QString& description) {
    db::execute(QStringLiteral("INSERT INTO tbInvConsignList (ItemCode, Description) VALUES (?, ?)"),
                {code, description});
}

db::Recordset CathLabConsignList() {
    // The left join keeps consignment items missing from the item master, with a null Description.
    return db::open(QStringLiteral("SELECT A.ItemCode, A.Supplier, B.Description AS Description "
                                   "FROM tbInvCathLabConsignList A LEFT JOIN tbInvMaster B ON A.ItemCode = B.ItemID"));
}

bool CathLabItemExists(const QString& code) {
    return !db::open(QStringLiteral("SELECT ItemCode, Supplier FROM tbInvCathLabConsignList WHERE ItemCode = ?"),
                     {code})
                .isEmpty();
}

void AddCathLabItem(const QString& code, const QString& supplier, const QString& userID) {
    db::execute(QStringLiteral("INSERT INTO tbInvCathLabConsignList (ItemCode, Supplier, Userid) VALUES (?, ?, ?)"),
                {code, supplier, userID});
}

} // namespace films
