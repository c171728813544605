#pragma once
// The statements of the films windows: requests with their film records,
// films used and spoiled, film stock movements, releases, film-folder loans,
// the film build table and the consignment lists.
#include "FilmSlots.h"

#include <db/recordset.h>

#include <QDateTime>
#include <QList>
#include <QString>

namespace films {

// ---- Requests and their film records ---------------------------------------------------
// spRadio_LoadRequest: the request of a section with its patient and its
// counts of films used (Film1..Film8, null when none are recorded).
db::Recordset LoadRequest(const QString& gtype, const QString& request);
// spRadio_LoadRequest_Waste: the request with its film inventory and release.
db::Recordset LoadRequestWaste(const QString& gtype, const QString& request);
// spRadio_FilmUsed: the request's counts of films used, or no row.
db::Recordset FilmUsed(const QString& request, const QString& revenueID);
// spRadio_UpdateFilmsUsed: records the request's eight counts of films used.
void UpdateFilmsUsed(const QString& gtype, const QString& request, const FilmCounts& used);

// What the film inventory records for a request beside the used counts.
struct FilmInventoryRecord {
    QString gtype, request, code;
    FilmCounts waste{};
    QString remarks, employee, location, radTech, dateDone;
};
// spRadio_UpdateFilmsUsed_Waste: records the spoiled counts, causes,
// location, technologist, date done and acting employee.
void UpdateFilmsUsedWaste(const FilmInventoryRecord& r);
// The film inventory's save: the used counts and the record in one transaction.
void SaveFilmInventory(const FilmInventoryRecord& r, const FilmCounts& used);

// A film stock movement's request part (sp_Inv_XRFilmStocks).
struct StockMovement {
    QString type; // "CS" films used, "CC" films wasted
    QString hospNum, idNum, refNum, employee;
};
// The films dialogs' saves. Each runs in one transaction: with `stock`, one
// stock movement per slot row (`codes`, in row order) of the quantity that
// leaves the stock (the films used: the change against the films the
// request's earlier saves took out of stock, a negative count taking none;
// the films wasted: the counts, a negative one taking none), then, for the
// films used, the request's counts. The films used are read and replaced
// under a lock that holds off every other save of films used until the
// transaction ends, so the stock moved always adds up to the films taken.
void SaveFilmsUsed(const QString& gtype, const QString& request, const FilmCounts& used, const StockMovement* stock,
                   const QStringList& codes);
void PostFilmsWasted(const StockMovement& stock, const QStringList& codes, const FilmCounts& wasted);

// A date and time as the film statements carry it: "mm/dd/yyyy hh:mm:ss AM/PM".
QString StatementDateTime(const QDateTime& dt);

// ---- Films released -------------------------------------------------------------------------
struct FilmRelease {
    QString gtype, request, released, radTech, receivedBy;
    bool filmOnly = false, resultOnly = false, filmResult = false;
};
// spRadio_UpdateFilmsReleased.
void UpdateFilmsReleased(const FilmRelease& r);

// ---- Film-folder loans ------------------------------------------------------------------------
// spRadio_LoadBorrowedFilm: the request's open loan, or no row.
db::Recordset LoadBorrowedFilm(const QString& revenueID, const QString& request);
// spRadio_GetExamsPerFolder: the exams of the request's folder (six fields).
db::Recordset ExamsPerFolder(const QString& request, const QString& revenueID);
struct Loan {
    QString revenueID, request, name, location, employee, code, folderRequests;
    bool byFolder = false;
};
// Lends (spRadio_SaveBorrowedFilm1 mode "0") or takes back (mode "1") and
// writes the audit row, in one transaction.
void SaveLoan(const Loan& loan, const QString& deptForm, const QString& audit);
void SaveReturn(const Loan& loan, const QString& deptForm, const QString& audit);
// spRadio_BorrowedFilmStatus.
db::Recordset BorrowedFilmStatus(const QString& revenueID, const QString& mode, const QString& text);

// ---- The film build table (tbBuildFilms) ----------------------------------------------------
// The section's entries: Code, Description, Active ("1"/"0"), by code.
db::Recordset BuildFilms(const QString& gtype);
// The next free whole-number code of the section ("1" for none).
QString NextFilmCode(const QString& gtype);
bool FilmCodeExists(const QString& gtype, const QString& code);
void AddBuildFilm(const QString& gtype, const QString& revenueID, const QString& code, const QString& description,
                  bool active);
// Changes an entry and writes its audit row ("SAVE FILM"), in one transaction.
void UpdateBuildFilm(const QString& gtype, const QString& code, const QString& description, bool active,
                     const QString& acting, const QString& deptForm);

// ---- Consignment lists ----------------------------------------------------------------------
db::Recordset ConsignList();
bool ConsignItemExists(const QString& code);
void AddConsignItem(const QString& code, const QString& description);
// ItemCode, Supplier and the item master's name as Description.
db::Recordset CathLabConsignList();
bool CathLabItemExists(const QString& code);
void AddCathLabItem(const QString& code, const QString& supplier, const QString& userID);

} // namespace films
