// Server procedures of the films: a request's film inventory (spoiled counts,
// causes, location, technologist, date done), film stock movements, films
// released, film-folder loans and their status list.
#include "procargs.h"
#include "registrations.h"

#include <calls/filmargs.h>
#include <db/procedures.h>

#include <QDateTime>
#include <QRegularExpression>

namespace server {

using db::Connection;
using db::Recordset;

namespace {

[[noreturn]] void refuseFilms(const QString& message) { throw db::Error(db::Error::Statement, message); }

// A film count as the windows send it (" 3", "-1"); an empty text is 0.
int filmCount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < -32768 || n > 32767) refuseFilms(QStringLiteral("Film count '%1' is not a whole number.").arg(text));
    return n;
}

// A date and time sent as "mm/dd/yyyy hh:mm:ss AM/PM" (or "mm/dd/yyyy");
// empty gives null.
QVariant filmDateTime(const QString& text) {
    const QString t = text.simplified();
    if (t.isEmpty()) return QVariant(QMetaType::fromType<QDateTime>());
    for (const char* f : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy hh:mm AP", "MM/dd/yyyy HH:mm:ss",
                          "MM/dd/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t.toUpper(), QLatin1String(f));
        if (d.isValid()) return d;
    }
    refuseFilms(QStringLiteral("'%1' is not a date and time.").arg(text));
}

QString nameSql(const QString& p) {
    return QStringLiteral("TRIM(COALESCE(%1.FirstName, '') || ' ' || COALESCE(%1.LastName, ''))").arg(p);
}

// spRadio_LoadRequest_Waste(section number, request number): the request of
// that section with its patient, file number, film inventory (spoiled counts
// FilmWaste1..8, causes, location, technologist, date done in XrayDate and
// CTDate) and release record. The technologist of a release stands in
// filmsusercode / filmsuser, else the inventory's technologist.
Recordset loadRequestWaste(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT q.HospNum, q.RequestNum, q.IdNum, q.RefNum, m.LastName, m.FirstName, "
                       "m.MiddleName, "
                       "q.ItemID AS Code, q.Description, f.FileNum, q.TransDate, i.WastageCause, "
                       "i.RadTechCode, %1 AS RadTech, "
                       "i.DateDone AS XrayDate, i.DateDone AS CTDate, i.Location, "
                       "w.Film1 AS FilmWaste1, w.Film2 AS FilmWaste2, w.Film3 AS FilmWaste3, w.Film4 AS "
                       "FilmWaste4, "
                       "w.Film5 AS FilmWaste5, w.Film6 AS FilmWaste6, w.Film7 AS FilmWaste7, w.Film8 AS "
                       "FilmWaste8, "
                       "COALESCE(l.filmsusercode, i.RadTechCode) AS filmsusercode, "
                       "CASE WHEN l.filmsusercode IS NOT NULL THEN %2 ELSE %1 END AS filmsuser, "
                       "l.FilmsReleased, l.FilmsReceivedBy, l.FilmOnly, l.ResultOnly, l.FilmResult "
                       "FROM tbVizivedurRequests q JOIN tbVizivedurRevenues v ON v.RevenueID = q.RevenueID "
                       "LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum "
                       "LEFT OUTER JOIN tbRadFileNum f ON f.HospNum = q.HospNum AND f.RevenueID = q.RevenueID "
                       "LEFT OUTER JOIN tbRadioFilmInventory i ON i.RequestNum = q.RequestNum AND i.GType = "
                       "v.Gtype "
                       "LEFT OUTER JOIN tbPasswordMain t ON t.EmployeeID = i.RadTechCode "
                       "LEFT OUTER JOIN tbRadioFilms w ON w.RequestNum = q.RequestNum AND w.Kind = 'W' "
                       "LEFT OUTER JOIN tbRadioFilmsReleased l ON l.RequestNum = q.RequestNum AND l.GType = "
                       "v.Gtype "
                       "LEFT OUTER JOIN tbPasswordMain u ON u.EmployeeID = l.filmsusercode "
                       "WHERE q.RequestNum = ? AND v.Gtype = ?")
            .arg(nameSql(QStringLiteral("t")), nameSql(QStringLiteral("u"))),
        {a.value(1).trimmed(), a.value(0).trimmed()});
}

// spRadio_FilmUsed(request number, revenue code, "", ""): the request's counts
// of films used, one row, or none when none are recorded.
Recordset filmUsed(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8 FROM tbRadioFilms "
                                 "WHERE RequestNum = ? AND Kind = 'U'"),
                  {a.value(0).trimmed()});
}

// spRadio_UpdateFilmsUsed_Waste (calls::FilmWasteArgs): replaces the
// request's spoiled counts and film inventory record.
Recordset updateFilmsUsedWaste(Connection& c, const QStringList& args) {
    const calls::FilmWasteArgs a = calls::FilmWasteArgs::fromArgs(args);
    const QString gtype = a.GType.trimmed(), request = a.RequestNum.trimmed();
    QVariantList counts;
    for (const QString& n : a.Waste) counts << filmCount(n);
    const QVariant done = filmDateTime(a.DateDone);
    const QDateTime now = c.serverNow();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioFilms WHERE RequestNum = ? AND Kind = 'W'"), {request});
    c.execute(QStringLiteral("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1, Film2, "
                             "Film3, Film4, Film5, Film6, "
                             "Film7, Film8, UpdatedBy, UpdateDate) VALUES (?, ?, 'W', ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?)"),
              QVariantList{request, gtype} + counts + QVariantList{a.EmployeeID.trimmed(), now});
    c.execute(QStringLiteral("DELETE FROM tbRadioFilmInventory WHERE RequestNum = ? AND GType = ?"), {request, gtype});
    c.execute(QStringLiteral("INSERT INTO tbRadioFilmInventory (RequestNum, GType, ExamCode, WastageCause, "
                             "Location, "
                             "RadTechCode, DateDone, EmployeeID, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {request, gtype, a.ExamCode.trimmed(), a.Causes, a.Location.trimmed(), a.RadTechID.trimmed(), done,
               a.EmployeeID.trimmed(), now});
    t.commit();
    return {};
}

// sp_Inv_XRFilmStocks (calls::FilmStockArgs): one film stock movement; the
// quantity leaves the location's stock on hand.
Recordset filmStocks(Connection& c, const QStringList& args) {
    const calls::FilmStockArgs a = calls::FilmStockArgs::fromArgs(args);
    const QString item = a.ItemID.trimmed(), location = a.Location.trimmed();
    bool ok = false;
    const double quantity = a.Quantity.trimmed().toDouble(&ok);
    if (!ok) refuseFilms(QStringLiteral("Film quantity '%1' is not a number.").arg(a.Quantity));
    // The stock card keeps the date as the other stock movements do.
    const QVariant when = filmDateTime(a.Date);
    const QString transDate =
        when.isNull() ? QString() : when.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO tbInvStockCard (HospNum, IdNum, ItemID, TransDate, "
                             "RefNum, Quantity, Amount, "
                             "UserID, TransType, LocationID, MovementCode) VALUES (?, ?, ?, ?, ?, "
                             "?, 0, ?, ?, ?, ?)"),
              {a.HospNum.trimmed(), a.IdNum.trimmed(), item, transDate, a.RefNum.trimmed(), quantity,
               a.EmployeeID.trimmed(), a.Movement.trimmed(), location, a.MovementCode.trimmed()});
    if (c.execute(QStringLiteral("UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) - ? WHERE "
                                 "ItemID = ? AND LocationID = ?"),
                  {quantity, item, location}) == 0)
        c.execute(QStringLiteral("INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"),
                  {item, location, -quantity});
    t.commit();
    return {};
}

// spRadio_UpdateFilmsReleased(section, request, date and time, technologist,
// received by, film only, result only, film and result): replaces the
// request's release record.
Recordset updateFilmsReleased(Connection& c, const QStringList& a) {
    const QString gtype = a.value(0).trimmed(), request = a.value(1).trimmed();
    const QVariant released = filmDateTime(a.value(2));
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioFilmsReleased WHERE RequestNum = ? AND GType = ?"), {request, gtype});
    c.execute(QStringLiteral("INSERT INTO tbRadioFilmsReleased (RequestNum, GType, FilmsReleased, filmsusercode, "
                             "FilmsReceivedBy, FilmOnly, ResultOnly, FilmResult, UpdateDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {request, gtype, released, a.value(3).trimmed(), a.value(4), a.value(5).trimmed(), a.value(6).trimmed(),
               a.value(7).trimmed(), c.serverNow()});
    t.commit();
    return {};
}

// spRadio_LoadBorrowedFilm(revenue code, request): the request's open loan.
Recordset loadBorrowedFilm(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT BorrowedBy, Location, BorrowedDate, ByFolder AS byfolder "
                                 "FROM tbRadioBorrowedFilms "
                                 "WHERE RevenueID = ? AND RequestNum = ? AND ReturnedDate IS NULL"),
                  {a.value(0).trimmed(), a.value(1).trimmed()});
}

// spRadio_GetExamsPerFolder(request, revenue code): the requests of the
// request's patient in that department (the patient's film folder), newest
// first: RequestNum, HospNum, Examination, RequestDate, BorrowedBy (the
// borrower while lent) and Mark, "Y" for a request lent by folder now.
db::RowStream getExamsPerFolder(Connection&, const QStringList& a) {
    db::RowStream s;
    s.sql = QStringLiteral("SELECT q.RequestNum, q.HospNum, q.Description, q.TransDate, b.BorrowedBy, b.ByFolder "
                           "FROM tbVizivedurRequests q "
                           "LEFT OUTER JOIN tbRadioBorrowedFilms b ON b.RequestNum = q.RequestNum AND b.RevenueID "
                           "= q.RevenueID "
                           "AND b.ReturnedDate IS NULL "
                           "WHERE q.RevenueID = ? AND q.HospNum = (SELECT h.HospNum FROM tbVizivedurRequests h "
                           "WHERE h.RequestNum = ?) "
                           "ORDER BY q.TransDate DESC, q.RequestNum");
    s.params = {a.value(1).trimmed(), a.value(0).trimmed()};
    s.begin = [](const QStringList&) {
        return QStringList{QStringLiteral("RequestNum"),  QStringLiteral("HospNum"),    QStringLiteral("Examination"),
                           QStringLiteral("RequestDate"), QStringLiteral("BorrowedBy"), QStringLiteral("Mark")};
    };
    s.shape = [](const QVariantList& v, QVariantList& row) {
        const QDateTime trans = v.value(3).toDateTime();
        row = QVariantList{v.value(0),
                           v.value(1),
                           v.value(2),
                           trans.isValid() ? trans.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                           Recordset::textOf(v.value(4)),
                           Recordset::textOf(v.value(5)) == QLatin1String("1") ? QStringLiteral("Y") : QString()};
        return true;
    };
    return s;
}

// spRadio_SaveBorrowedFilm1(revenue code, "0", request, borrower, location,
// employee, borrower code, by folder, requests "a|b|...") lends the request,
// or by folder every request of the list, at the server's time;
// (revenue code, "1", request, returned by, "", employee, returner code)
// takes back the request's open loan with every request lent with it.
Recordset saveBorrowedFilm(Connection& c, const QStringList& a) {
    const QString revenue = a.value(0).trimmed(), request = a.value(2).trimmed();
    const QDateTime now = c.serverNow();
    db::Transaction t(c);
    if (a.value(1).trimmed() == QLatin1String("1")) {
        const Recordset open =
            c.open(QStringLiteral("SELECT LoanGroup FROM tbRadioBorrowedFilms WHERE RevenueID = ? AND "
                                  "RequestNum = ? AND ReturnedDate IS NULL"),
                   {revenue, request});
        if (open.isEmpty()) refuseFilms(QStringLiteral("The films of request %1 are not lent.").arg(request));
        c.execute(QStringLiteral("UPDATE tbRadioBorrowedFilms SET ReturnedBy = ?, ReturnerCode = ?, "
                                 "ReturnedDate = ?, "
                                 "ReturnedUser = ? WHERE LoanGroup = ? AND ReturnedDate IS NULL"),
                  {a.value(3), a.value(6).trimmed(), now, a.value(5).trimmed(), open.value("LoanGroup")});
        t.commit();
        return {};
    }
    if (request.isEmpty()) refuseFilms(QStringLiteral("No request to lend."));
    const bool byFolder = a.value(7).trimmed() == QLatin1String("1");
    QStringList requests;
    if (byFolder)
        for (const QString& r : a.value(8).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (!requests.contains(r.trimmed())) requests << r.trimmed();
    if (requests.isEmpty()) requests << request;
    const qlonglong group = c.nextKey(QStringLiteral("BorrowedFilmLoan"));
    for (const QString& r : requests) {
        if (!c.open(QStringLiteral("SELECT LoanID FROM tbRadioBorrowedFilms WHERE RevenueID = ? "
                                   "AND RequestNum = ? AND "
                                   "ReturnedDate IS NULL"),
                    {revenue, r})
                 .isEmpty())
            refuseFilms(QStringLiteral("The films of request %1 are already lent.").arg(r));
        c.execute(QStringLiteral("INSERT INTO tbRadioBorrowedFilms (LoanGroup, RevenueID, "
                                 "RequestNum, BorrowedBy, BorrowerCode, "
                                 "Location, BorrowedDate, BorrowedUser, ByFolder) VALUES (?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?)"),
                  {group, revenue, r, a.value(3), a.value(6).trimmed(), a.value(4), now, a.value(5).trimmed(),
                   byFolder ? QStringLiteral("1") : QStringLiteral("0")});
    }
    t.commit();
    return {};
}

// spRadio_BorrowedFilmStatus(revenue code, mode, text): the department's
// loans, newest first. Mode "1" every loan (an empty text) or those whose
// borrower, patient or request holds the text; "2" the borrower holds it;
// "3" the patient's name holds it; "4" the request number is the text.
// due is "R" for a returned loan, else the days out (two decimals); the
// dates come as "mm/dd/yyyy hh:mm AM/PM" texts.
db::RowStream borrowedFilmStatus(Connection& c, const QStringList& a) {
    const QString mode = a.value(1).trimmed(), text = a.value(2).trimmed();
    const QString patient = QStringLiteral("COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                                           "COALESCE(m.MiddleName, '')");
    QString where = QStringLiteral("b.RevenueID = ?");
    QVariantList args{a.value(0).trimmed()};
    const QString pattern = containsPattern(text);
    const QString borrowerLike = likeColumn(QStringLiteral("b.BorrowedBy")), patientLike = likeColumn(patient),
                  requestLike = likeColumn(QStringLiteral("b.RequestNum"));
    if (mode == QLatin1String("2")) {
        where += QStringLiteral(" AND ") + borrowerLike;
        args << pattern;
    } else if (mode == QLatin1String("3")) {
        where += QStringLiteral(" AND ") + patientLike;
        args << pattern;
    } else if (mode == QLatin1String("4")) {
        where += QStringLiteral(" AND UPPER(b.RequestNum) = UPPER(?)");
        args << text;
    } else if (!text.isEmpty()) {
        where += QStringLiteral(" AND (%1 OR %2 OR %3)").arg(borrowerLike, patientLike, requestLike);
        args << pattern << pattern << pattern;
    }
    db::RowStream s;
    s.sql = QStringLiteral("SELECT b.RequestNum, q.HospNum, %1 AS PatientName, q.ItemID AS Code, q.Description AS "
                           "Exam, "
                           "b.BorrowedBy, b.BorrowedDate, b.Location, b.ReturnedBy, b.ReturnedDate, %2 AS "
                           "UserName, f.FileNum "
                           "FROM tbRadioBorrowedFilms b LEFT OUTER JOIN tbVizivedurRequests q ON q.RequestNum = "
                           "b.RequestNum "
                           "LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum "
                           "LEFT OUTER JOIN tbRadFileNum f ON f.HospNum = q.HospNum AND f.RevenueID = b.RevenueID "
                           "LEFT OUTER JOIN tbPasswordMain e ON e.EmployeeID = b.BorrowedUser "
                           "WHERE %3 ORDER BY b.BorrowedDate DESC, b.LoanID DESC")
                .arg(patient, nameSql(QStringLiteral("e")), where);
    s.params = args;
    s.begin = [](const QStringList&) {
        return QStringList{QStringLiteral("RequestNum"),   QStringLiteral("HospNum"),  QStringLiteral("PatientName"),
                           QStringLiteral("Code"),         QStringLiteral("Exam"),     QStringLiteral("BorrowedBy"),
                           QStringLiteral("BorrowedDate"), QStringLiteral("Location"), QStringLiteral("returnedby"),
                           QStringLiteral("returneddate"), QStringLiteral("USER"),     QStringLiteral("due"),
                           QStringLiteral("Status")};
    };
    // Each row as it is read: the dates as texts, the days out of an open loan.
    s.shape = [now = c.serverNow()](const QVariantList& v, QVariantList& row) {
        QString due = QStringLiteral("R");
        if (v.value(9).isNull()) {
            const QDateTime lent = v.value(6).toDateTime();
            const double days = lent.isValid() ? lent.secsTo(now) / 86400.0 : 0.0;
            due = QString::number(days, 'f', 2);
        }
        for (int i = 0; i < 11; ++i) row[i] = v.value(i);
        for (int i : {6, 9}) {
            const QDateTime d = v.value(i).toDateTime();
            row[i] = d.isValid() ? QVariant(d.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))) : QVariant(QString());
        }
        row[11] = due;
        row[12] = v.value(11);
        return true;
    };
    return s;
}

} // namespace

void registerFilmProcedures() {
    db::procedures::add(QStringLiteral("spRadio_LoadRequest_Waste"), loadRequestWaste);
    db::procedures::add(QStringLiteral("spRadio_FilmUsed"), filmUsed);
    db::procedures::add(QStringLiteral("spRadio_UpdateFilmsUsed_Waste"), updateFilmsUsedWaste);
    db::procedures::add(QStringLiteral("sp_Inv_XRFilmStocks"), filmStocks);
    db::procedures::add(QStringLiteral("spRadio_UpdateFilmsReleased"), updateFilmsReleased);
    db::procedures::add(QStringLiteral("spRadio_LoadBorrowedFilm"), loadBorrowedFilm);
    db::procedures::addStream(QStringLiteral("spRadio_GetExamsPerFolder"), getExamsPerFolder);
    db::procedures::add(QStringLiteral("spRadio_SaveBorrowedFilm1"), saveBorrowedFilm);
    db::procedures::addStream(QStringLiteral("spRadio_BorrowedFilmStatus"), borrowedFilmStatus);
}

} // namespace server
