// Procedures behind the look-ups and pick lists: doctors, technologists,
// revenue items, requests, patients, registrations, exams, file numbers and
// results.
//
// Typed text is matched case-insensitively, with backticks read as
// apostrophes on both sides (the windows replace an apostrophe typed into a
// search by a backtick, and names saved through them may carry either) and
// a null column as empty text. Exact and "starts with" matches compare the
// normalised column in the form its index holds (procargs.h), so that they
// read only the rows they find; "contains" matches use LIKE on bound
// patterns (db::likePattern) in which "%", "_" and "!" of the user's text
// are escaped, so that they match themselves.
//
// The long patient listings take two optional last arguments, the first row
// (from 0) and the number of rows, so that a list can show its first rows at
// once and fetch the rest after; such a listing is ordered by the same
// normalised name its index holds, so that its first rows need no sort of
// all the others.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

#include <QDate>

namespace server {

namespace {

using db::Connection;
using db::Recordset;

QString mode(const QStringList& a, int i = 0) { return a.value(i).trimmed(); }

// "(a OR b OR ...)" of matches, with their values in order.
Match anyOf(std::initializer_list<Match> ms) {
    Match out;
    QStringList parts;
    for (const Match& m : ms) {
        parts << m.sql;
        out.args << m.args;
    }
    out.sql = QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return out;
}

[[noreturn]] void badMode(const char* proc, const QString& m) {
    throw db::Error(db::Error::Statement,
                    QStringLiteral("%1: mode '%2' is not supported.").arg(QLatin1String(proc), m));
}

// ---- Doctors -------------------------------------------------------------

enum class Step { Exact, Count, List };

// Doctors of one kind (a "Y" column of tbCoDoctor): the exact code, the count
// of partial matches (code prefix or a part of the last or first name), or the
// list of them (Name, Code).
Recordset doctors(Connection& c, const QString& kind, Step step, const QString& text) {
    const QString where = QStringLiteral(" FROM tbCoDoctor WHERE UPPER(COALESCE(%1, '')) = 'Y' ").arg(kind);
    const Match m =
        anyOf({keyStartsWith(c, "DoctorID", text), textContains("LastName", text), textContains("FirstName", text)});
    const QString partial = QStringLiteral("AND ") + m.sql;
    const QVariantList& partialArgs = m.args;
    switch (step) {
    case Step::Exact: {
        const Match e = keyEquals(c, "DoctorID", text);
        return c.open(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName") + where + "AND " + e.sql +
                          " ORDER BY DoctorID",
                      e.args);
    }
    case Step::Count: return c.open(QStringLiteral("SELECT COUNT(*) AS RecCount") + where + partial, partialArgs);
    case Step::List: break;
    }
    return c.open(QStringLiteral("SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                                 "COALESCE(MiddleName, '') AS Name, DoctorID AS Code") +
                      where + partial + " ORDER BY LastName, FirstName, DoctorID",
                  partialArgs);
}

// spRadio_SearchRadiologists(mode, text): radiologists 1 exact, 2 count, 0 list,
// 3 the requests list's picker (Name, Code); residents 4, 6, 5; cardiologists
// 8, 9, 7; vascular doctors 11, 12, 10.
Recordset searchRadiologists(Connection& c, const QStringList& a) {
    const QString m = mode(a), text = a.value(1);
    if (m == "1") return doctors(c, "radiologist", Step::Exact, text);
    if (m == "2") return doctors(c, "radiologist", Step::Count, text);
    if (m == "0" || m == "3") return doctors(c, "radiologist", Step::List, text);
    if (m == "4") return doctors(c, "resident", Step::Exact, text);
    if (m == "6") return doctors(c, "resident", Step::Count, text);
    if (m == "5") return doctors(c, "resident", Step::List, text);
    if (m == "8") return doctors(c, "cardiologist", Step::Exact, text);
    if (m == "9") return doctors(c, "cardiologist", Step::Count, text);
    if (m == "7") return doctors(c, "cardiologist", Step::List, text);
    if (m == "11") return doctors(c, "vascular", Step::Exact, text);
    if (m == "12") return doctors(c, "vascular", Step::Count, text);
    if (m == "10") return doctors(c, "vascular", Step::List, text);
    badMode("spRadio_SearchRadiologists", m);
}

// Technologists (employees listed in tbRadTechnologist); nucOnly limits them
// to nuclear medicine. Exact rows carry Employeeid and the names.
Recordset technologists(Connection& c, bool nucOnly, Step step, const QString& text) {
    const QString from =
        QStringLiteral(" FROM tbRadTechnologist t JOIN tbPasswordMain p ON p.EmployeeID = t.EmployeeID "
                       "WHERE COALESCE(t.Active, 'Y') <> 'N' ") +
        (nucOnly ? QStringLiteral("AND UPPER(COALESCE(t.NucMed, '')) = 'Y' ") : QString());
    const Match m = anyOf(
        {keyStartsWith(c, "p.EmployeeID", text), textContains("p.LastName", text), textContains("p.FirstName", text)});
    const QString partial = QStringLiteral("AND ") + m.sql;
    const QVariantList& partialArgs = m.args;
    switch (step) {
    case Step::Exact: {
        const Match e = keyEquals(c, "p.EmployeeID", text);
        return c.open(QStringLiteral("SELECT p.EmployeeID AS Employeeid, p.LastName, p.FirstName, p.MiddleName") +
                          from + "AND " + e.sql,
                      e.args);
    }
    case Step::Count: return c.open(QStringLiteral("SELECT COUNT(*) AS RecCount") + from + partial, partialArgs);
    case Step::List: break;
    }
    return c.open(QStringLiteral("SELECT COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') || ' ' || "
                                 "COALESCE(p.MiddleName, '') AS Name, p.EmployeeID AS Code") +
                      from + partial + " ORDER BY p.LastName, p.FirstName, p.EmployeeID",
                  partialArgs);
}

// spRadio_SearchNucMed(mode, text): nuclear-medicine physicians 1 exact,
// 2 count, 0 list; nuclear-medicine technologists 8 exact, 7 count, 9 list.
Recordset searchNucMed(Connection& c, const QStringList& a) {
    const QString m = mode(a), text = a.value(1);
    if (m == "1") return doctors(c, "nucmed", Step::Exact, text);
    if (m == "2") return doctors(c, "nucmed", Step::Count, text);
    if (m == "0") return doctors(c, "nucmed", Step::List, text);
    if (m == "8") return technologists(c, true, Step::Exact, text);
    if (m == "7") return technologists(c, true, Step::Count, text);
    if (m == "9") return technologists(c, true, Step::List, text);
    badMode("spRadio_SearchNucMed", m);
}

Recordset oneKind(const char* proc, const char* kind, Connection& c, const QStringList& a) {
    const QString m = mode(a), text = a.value(1);
    if (m == "1") return doctors(c, kind, Step::Exact, text);
    if (m == "2") return doctors(c, kind, Step::Count, text);
    if (m == "0") return doctors(c, kind, Step::List, text);
    badMode(proc, m);
}
Recordset searchResidentDoctor(Connection& c, const QStringList& a) {
    return oneKind("spRadio_SearchResidentDoctor", "resident", c, a);
}
Recordset searchSonologists(Connection& c, const QStringList& a) {
    return oneKind("spRadio_SearchSonologists", "sonologist", c, a);
}

// spRadio_SelectRadTech(text): technologists whose code, last or first name
// holds the text: Code, Name.
Recordset selectRadTech(Connection& c, const QStringList& a) {
    const QString text = a.value(0);
    const Match m = anyOf(
        {keyStartsWith(c, "p.EmployeeID", text), textContains("p.LastName", text), textContains("p.FirstName", text)});
    return c.open(
        QStringLiteral(
            "SELECT p.EmployeeID AS Code, COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '') || ' ' || "
            "COALESCE(p.MiddleName, '') AS Name FROM tbRadTechnologist t "
            "JOIN tbPasswordMain p ON p.EmployeeID = t.EmployeeID "
            "WHERE COALESCE(t.Active, 'Y') <> 'N' AND ") +
            m.sql + QStringLiteral(" ORDER BY p.LastName, p.FirstName, p.EmployeeID"),
        m.args);
}

// spDoctor_Specialization(doctor code): Doctor (name) and Position.
Recordset doctorSpecialization(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') AS Doctor, Position "
                                 "FROM tbCoDoctor WHERE DoctorID = ?"),
                  {a.value(0)});
}

// ---- Revenue items ----------------------------------------------------------

const char* kItemColumns =
    "SELECT b.ItemID AS RevenueID, b.Description AS Revenue, b.WithItems, b.AccountCode, b.GroupCode, "
    "b.SearchInventory, b.LocationID, b.CashCommunication, b.InvCode, b.RevenueID AS SectionCode ";

// Items of the price list in the given sections: exact code (mode 1), count
// of codes starting with or descriptions holding the text (2), list (0:
// Description, Code, Section). Rows of the first section come first.
Recordset revenueItems(Connection& c, const char* proc, const QString& m, const QString& dept, const QString& text,
                       const QString& employee, bool allSections) {
    QString sections = QStringLiteral("b.RevenueID = ?");
    QVariantList sectionArgs{dept};
    if (allSections) {
        sections = QStringLiteral("(b.RevenueID = ? OR b.RevenueID IN (SELECT r.RevenueID FROM tbVizivedurRevenues r "
                                  "JOIN tbPasswordMain p ON r.DeptNum = p.OriginalDepartment "
                                  "WHERE r.Active = '1' AND p.EmployeeID = ?))");
        sectionArgs << employee;
    }
    const QString order =
        QStringLiteral(" ORDER BY CASE WHEN b.RevenueID = ? THEN 0 ELSE 1 END, b.RevenueID, b.ItemID");
    const QString from = QStringLiteral("FROM tbBillExamListing b WHERE ") + sections;
    const Match match = anyOf({keyStartsWith(c, "b.ItemID", text), textContains("b.Description", text)});
    const QString partial = QStringLiteral(" AND ") + match.sql;
    QVariantList args = sectionArgs;
    if (m == "1") {
        const Match e = keyEquals(c, "b.ItemID", text);
        args << e.args << dept;
        return c.open(QLatin1String(kItemColumns) + from + " AND " + e.sql + order, args);
    }
    args << match.args;
    if (m == "2") return c.open(QStringLiteral("SELECT COUNT(*) AS RecCount ") + from + partial, args);
    if (m == "0") {
        args << dept;
        return c.open(QStringLiteral("SELECT b.Description, b.ItemID AS Code, b.RevenueID AS Section ") + from +
                          partial + order,
                      args);
    }
    badMode(proc, m);
}

// spRadio_SearchRevenueCodes(department, mode, text)
Recordset searchRevenueCodes(Connection& c, const QStringList& a) {
    return revenueItems(c, "spRadio_SearchRevenueCodes", mode(a, 1), a.value(0), a.value(2), {}, false);
}
// spRadio_SearchRevenueCodes_AllSecs(department, mode, text, employee): the
// department's items and those of the employee's active sections.
Recordset searchRevenueCodesAllSecs(Connection& c, const QStringList& a) {
    return revenueItems(c, "spRadio_SearchRevenueCodes_AllSecs", mode(a, 1), a.value(0), a.value(2), a.value(3), true);
}
// spCash_SearchRevenueCodes(department, mode, text): the cash windows' item search.
Recordset cashSearchRevenueCodes(Connection& c, const QStringList& a) {
    return revenueItems(c, "spCash_SearchRevenueCodes", mode(a, 1), a.value(0), a.value(2), {}, false);
}

// spRadio_LoadExamEntry(department, exam code): the exam's price-list row
// with its section's name.
Recordset loadExamEntry(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT b.ItemID AS examid, b.Description AS Exam, b.SectionID, r.SectionName AS Section, "
                       "b.RateA, b.RateB, b.RateC, b.RateD, b.RateE, b.RateF, b.RateG, b.RateH, b.Status, "
                       "b.Classification, b.FixRate, b.ReportGroupName, b.ReportGroup "
                       "FROM tbBillExamListing b LEFT OUTER JOIN tbVizivedurRevenues r ON r.RevenueID = b.RevenueID "
                       "WHERE b.RevenueID = ? AND b.ItemID = ?"),
        {a.value(0), a.value(1)});
}

// ---- Requests ------------------------------------------------------------------

// One column set for every mode: the ten columns of the pick dialog's list
// first (request, slip, admission, names, code, description, date, mark),
// then the fields the request look-up reads by name.
const char* kRequestColumns =
    "SELECT q.RequestNum, q.RefNum AS SlipNum, COALESCE(q.IdNum, 'CASH') AS AdmNum, m.LastName, m.FirstName, "
    "m.MiddleName, q.ItemID AS Code, q.Description, q.TransDate AS RequestDate, '2' AS Mark, "
    "q.RefNum, q.HospNum, q.IdNum, q.ItemID AS examid, q.Description AS Exam, q.SectionID, "
    "q.RequestDoctorCode AS DoctorID, q.Status, q.TransDate ";

// Requests of a department (every department when it is empty), not
// cancelled (swfin "C"; a Status of "X" is a pending request, as the
// work-list shows it); cancellation also leaves out requests whose result is
// done.
// Modes: 0 the request number; 1 patients whose last name starts with the
// text (the file-number procedures: or whose file number in the section is
// the text); 2 charge slips starting with the text; 3 (file-number
// procedures) the patient of the file number.
Recordset searchRequests(Connection& c, const char* proc, const QStringList& a, bool cancel, bool fileNum) {
    const QString m = mode(a), dept = a.value(1).trimmed(), text = a.value(2);
    QString where = QStringLiteral(" FROM tbVizivedurRequests q LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum "
                                   "WHERE COALESCE(q.swfin, '') <> 'C' ");
    QVariantList args;
    if (cancel) where += QStringLiteral("AND COALESCE(q.swfin, '') <> 'Y' ");
    if (!dept.isEmpty()) {
        where += QStringLiteral("AND q.RevenueID = ? ");
        args << dept;
    }
    const Match file = keyEquals(c, "f.FileNum", text);
    const QString byFileNum =
        QStringLiteral("q.HospNum IN (SELECT f.HospNum FROM tbRadFileNum f WHERE f.RevenueID = q.RevenueID AND ") +
        file.sql + ")";
    const auto add = [&](const Match& x) {
        where += QStringLiteral("AND ") + x.sql;
        args << x.args;
    };
    if (m == "0") {
        add(keyEquals(c, "q.RequestNum", text));
    } else if (m == "1") {
        const Match name = keyStartsWith(c, "m.LastName", text);
        add(fileNum ? Match{QLatin1Char('(') + name.sql + " OR " + byFileNum + ")", name.args + file.args} : name);
    } else if (m == "2") {
        add(keyStartsWith(c, "q.RefNum", text));
    } else if (m == "3" && fileNum) {
        add(Match{byFileNum, file.args});
    } else {
        badMode(proc, m);
    }
    return c.open(QLatin1String(kRequestColumns) + where +
                      QStringLiteral(" ORDER BY m.LastName, m.FirstName, q.RefNum, q.RequestNum"),
                  args);
}
Recordset searchRequest(Connection& c, const QStringList& a) {
    return searchRequests(c, "spRadio_SearchRequest", a, false, false);
}
Recordset searchRequestCancel(Connection& c, const QStringList& a) {
    return searchRequests(c, "spRadio_SearchRequestCancel_New", a, true, true);
}
Recordset searchRequestFileNum(Connection& c, const QStringList& a) {
    return searchRequests(c, "spRadio_SearchRequestFileNum", a, false, true);
}

// spRadio_GetPatientExamsbyBatch(request number, department): the exams of
// the request's charge slip: RequestNum, Code, Description, Date, and an
// empty tick column.
Recordset examsByBatch(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT q.RequestNum, q.ItemID AS Code, q.Description, q.TransDate AS RequestDate, '' AS Tick "
                       "FROM tbVizivedurRequests q WHERE q.RevenueID = ? AND q.RefNum IN "
                       "(SELECT b.RefNum FROM tbVizivedurRequests b WHERE b.RequestNum = ?) "
                       "AND COALESCE(q.Status, '') <> 'X' ORDER BY q.RequestNum"),
        {a.value(1), a.value(0)});
}

// ---- Patients --------------------------------------------------------------------

// spRadio_PatientInfo(hospital number, admission number, department, exam):
// the patient's master row with address, age and the file number of every
// section. The last three keys are not needed to find the patient.
Recordset patientInfo(Connection& c, const QStringList& a) {
    const Recordset m =
        c.open(QStringLiteral("SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, "
                              "COALESCE(s.civilStatus, m.CivilStatus) AS CivilStatus, m.Sex, m.BirthDate, "
                              "m.TelNum, m.HouseStreet, m.Barangay, m.ZipCode, m.Town, m.Province "
                              "FROM tbMaster m LEFT OUTER JOIN tbCoCivilStatus s ON s.civilStatusId = m.CivilStatus "
                              "WHERE m.HospNum = ?"),
               {a.value(0).trimmed()});
    if (m.isEmpty()) return withAge(c, m);
    const Recordset files =
        c.open(QStringLiteral("SELECT RevenueID, FileNum FROM tbRadFileNum WHERE HospNum = ?"), {m.text("HospNum")});
    static const QList<QPair<QString, QString>> kFileColumns{{"XRayNum", "XR"}, {"UltraNum", "US"}, {"CTNum", "CT"},
                                                             {"MRINum", "MR"},  {"MAMMONum", "MM"}, {"OBNum", "OB"},
                                                             {"NucNum", "NU"}};
    Recordset aged = withAge(c, m);
    QStringList fields = aged.fieldNames();
    QVariantList row = aged.rows().first();
    for (const auto& fc : kFileColumns) {
        fields << fc.first;
        QVariant v;
        for (const QVariantList& f : files.rows())
            if (db::Recordset::textOf(f.value(0)).compare(fc.second, Qt::CaseInsensitive) == 0) v = f.value(1);
        row << v;
    }
    return Recordset(fields, {row});
}

// spRadio_GetHospitalNumber(admission number): the admission's or visit's HospNum.
Recordset getHospitalNumber(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT HospNum FROM tbPatient WHERE IdNum = ? UNION ALL "
                                 "SELECT HospNum FROM tbOutPatient WHERE IdNum = ?"),
                  {a.value(0).trimmed(), a.value(0).trimmed()});
}

// Radio_CashAssessmentInfo_WithLastNameSearching(list option, search field,
// text). Options: 1 walk-in and cash patients (the master file, "CASH" in
// place of an admission number), 3 confined patients not discharged, 6 all
// admissions, 4 out-patient visits not discharged, 5 and 7 all visits.
// Fields: 1 hospital number, 2 admission number (the hospital number for
// option 1), 3 last name (starting with the text). Optional page: first row,
// row count.
Recordset cashAssessmentInfo(Connection& c, const QStringList& a) {
    const int option = mode(a, 0).toInt(), field = mode(a, 1).toInt();
    const QString text = a.value(2);
    const QString names = QStringLiteral("m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, ");
    const QString tail =
        QStringLiteral("m.ZipCode, TRIM(COALESCE(m.HouseStreet, '') || ' ' || COALESCE(m.Barangay, '') || ' ' || "
                       "COALESCE(m.Town, '')) AS Address, m.CivilStatus AS CivilStatusId, ");
    QString sql;
    QString idCol;
    if (option == 1) {
        sql = QStringLiteral("SELECT 'CASH' AS IdNum, m.HospNum, ") + names + QStringLiteral("NULL AS AdmDate, ") +
              tail + QStringLiteral("NULL AS ReqDocID, NULL AS ReqDocName FROM tbMaster m WHERE 1 = 1 ");
        idCol = QStringLiteral("m.HospNum");
    } else {
        const bool confined = option == 3 || option == 6;
        const bool current = option == 3 || option == 4;
        const QString t = confined ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient");
        const QString doc = confined ? QStringLiteral("v.AttendingDR1") : QStringLiteral("v.DoctorID1");
        sql = QStringLiteral("SELECT v.IdNum, m.HospNum, ") + names + QStringLiteral("v.AdmDate, ") + tail + doc +
              QStringLiteral(
                  " AS ReqDocID, COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') AS ReqDocName FROM ") +
              t +
              QStringLiteral(
                  " v JOIN tbMaster m ON m.HospNum = v.HospNum LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = ") +
              doc + QStringLiteral(" WHERE 1 = 1 ") + (current ? QStringLiteral("AND v.DcrDate IS NULL ") : QString());
        idCol = QStringLiteral("v.IdNum");
    }
    const Match m = field == 1   ? keyEquals(c, "m.HospNum", text)
                    : field == 2 ? keyEquals(c, idCol, text)
                                 : keyStartsWith(c, "m.LastName", text);
    sql += QStringLiteral("AND ") + m.sql;
    QVariantList args = m.args;
    // Every row has its place, so that pages neither repeat nor skip one.
    sql += QStringLiteral(" ORDER BY ") + searchKey(c, "m.LastName") + QStringLiteral(", m.FirstName, m.HospNum") +
           (option == 1 ? QString() : QStringLiteral(", v.IdNum"));
    sql += pageClause(a, 3, args);
    return withAge(c, c.open(sql, args));
}

// spGlobal_RegisteredOPD(current flag, search field, text): out-patient
// visits, current ("1": not discharged) or all ("0"), by last name starting
// with the text (field "0") or by admission number (field "1"; the empty
// text lists every visit). Optional page: first row, row count.
Recordset registeredOPD(Connection& c, const QStringList& a) {
    const bool current = mode(a, 0) == "1";
    const QString field = mode(a, 1), text = a.value(2);
    QString sql =
        QStringLiteral("SELECT o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, m.HospNum, o.AccountNum, "
                       "o.company, o.DcrDate, o.BillingDate, m.Sex, m.BirthDate, m.HouseStreet, m.Barangay, "
                       "m.Town, m.Province, m.CivilStatus "
                       "FROM tbOutPatient o JOIN tbMaster m ON m.HospNum = o.HospNum WHERE 1 = 1 ");
    QVariantList args;
    if (current) sql += QStringLiteral("AND o.DcrDate IS NULL ");
    const auto add = [&](const Match& x) {
        sql += QStringLiteral("AND ") + x.sql;
        args << x.args;
    };
    if (field == "1") {
        if (!text.trimmed().isEmpty()) add(keyEquals(c, "o.IdNum", text));
    } else {
        add(keyStartsWith(c, "m.LastName", text));
    }
    sql += QStringLiteral(" ORDER BY ") + searchKey(c, "m.LastName") +
           QStringLiteral(", m.FirstName, o.AdmDate DESC, o.IdNum");
    sql += pageClause(a, 3, args);
    return withAge(c, c.open(sql, args));
}

// ---- File numbers ----------------------------------------------------------------

// spRadio_LastFileNum(department): the highest file number issued in it.
Recordset lastFileNum(Connection& c, const QStringList& a) {
    const Recordset r =
        c.open(QStringLiteral("SELECT MAX(FileNum) AS FileNum FROM tbRadFileNum WHERE RevenueID = ?"), {a.value(0)});
    return r.isNull(0) ? Recordset(r.fieldNames(), {}) : r;
}

// spRadio_ListFileNum(section number, mode, text): the section's file
// numbers: 0 newest first, 1 by number, 2 numbers starting with the text,
// 3 patients whose last name starts with the text. Optional page: first
// row, row count.
Recordset listFileNum(Connection& c, const QStringList& a) {
    const QString m = mode(a, 1), text = a.value(2);
    QString sql = QStringLiteral(
        "SELECT f.FileNum, f.HospNum, COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
        "COALESCE(m.MiddleName, '') AS PatientName FROM tbRadFileNum f "
        "JOIN tbVizivedurRevenues r ON r.RevenueID = f.RevenueID "
        "LEFT OUTER JOIN tbMaster m ON m.HospNum = f.HospNum WHERE r.Gtype = ? ");
    QVariantList args{a.value(0).trimmed()};
    // Section and patient order equal file numbers, so that pages neither
    // repeat nor skip a row.
    if (m == "0") sql += QStringLiteral("ORDER BY f.FileNum DESC, f.RevenueID DESC, f.HospNum DESC");
    else if (m == "1") sql += QStringLiteral("ORDER BY f.FileNum, f.RevenueID, f.HospNum");
    else if (m == "2") {
        const Match x = keyStartsWith(c, "f.FileNum", text);
        sql += QStringLiteral("AND ") + x.sql + " ORDER BY f.FileNum, f.RevenueID, f.HospNum";
        args << x.args;
    } else if (m == "3") {
        const Match x = keyStartsWith(c, "m.LastName", text);
        sql += QStringLiteral("AND ") + x.sql + " ORDER BY m.LastName, m.FirstName, f.FileNum, f.RevenueID, f.HospNum";
        args << x.args;
    } else {
        badMode("spRadio_ListFileNum", m);
    }
    sql += pageClause(a, 3, args);
    return c.open(sql, args);
}

// ---- Results -----------------------------------------------------------------------

// spRadio_RequestMaster_New(department, text, radiologist, verified, class):
// requests of the department with their patient: the text is a hospital
// number or the start of a last name; a radiologist keeps the requests whose
// result he reads; verified "0" leaves out verified results; class "1"
// in-patients, "2" charge patients (any admission or visit), "3" cash
// patients.
Recordset requestMaster(Connection& c, const QStringList& a) {
    const QString text = a.value(1), rad = a.value(2).trimmed(), verified = mode(a, 3), cls = mode(a, 4);
    QString sql = QStringLiteral("SELECT q.HospNum AS Code, m.LastName, m.FirstName, m.MiddleName, q.RequestNum "
                                 "FROM tbVizivedurRequests q LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum "
                                 "LEFT OUTER JOIN tbVizivedurResults s ON s.RequestNum = q.RequestNum "
                                 "WHERE q.RevenueID = ? AND COALESCE(q.Status, '') <> 'X' AND ");
    const Match who = anyOf({keyEquals(c, "q.HospNum", text), keyStartsWith(c, "m.LastName", text)});
    sql += who.sql + QLatin1Char(' ');
    QVariantList args{a.value(0)};
    args << who.args;
    if (!rad.isEmpty()) {
        sql += QStringLiteral("AND s.RadiologistID = ? ");
        args << rad;
    }
    if (verified != "1") sql += QStringLiteral("AND COALESCE(s.VerifyByID, '') = '' ");
    if (cls == "1") sql += QStringLiteral("AND q.IdNum IN (SELECT IdNum FROM tbPatient) ");
    else if (cls == "2") sql += QStringLiteral("AND COALESCE(q.IdNum, '') NOT IN ('', 'CASH') ");
    else if (cls == "3") sql += QStringLiteral("AND COALESCE(q.IdNum, '') IN ('', 'CASH') ");
    sql += QStringLiteral("ORDER BY m.LastName, m.FirstName, q.RequestNum");
    return c.open(sql, args);
}

// spRadio_ResultFile(hospital number, department, radiologist): the
// patient's results in the department, thirteen columns; the eleventh is the
// status number that colours the row.
Recordset resultFile(Connection& c, const QStringList& a) {
    QString sql = QStringLiteral(
        "SELECT s.RequestNum, q.Description AS Exam, q.TransDate AS RequestDate, s.ResultDate, s.RadiologistID AS Radiologist, "
        "COALESCE(d.LastName, '') || ', ' || COALESCE(d.FirstName, '') AS RadiologistName, q.ItemID AS Code, "
        "s.VerifyByID AS VerifiedBy, s.VerifyDate, q.IdNum, s.StatusColor, q.RefNum, q.Status "
        "FROM tbVizivedurResults s JOIN tbVizivedurRequests q ON q.RequestNum = s.RequestNum "
        "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = s.RadiologistID "
        "WHERE q.HospNum = ? AND q.RevenueID = ? ");
    QVariantList args{a.value(0).trimmed(), a.value(1)};
    if (!a.value(2).trimmed().isEmpty()) {
        sql += QStringLiteral("AND s.RadiologistID = ? ");
        args << a.value(2).trimmed();
    }
    return c.open(sql + QStringLiteral("ORDER BY q.TransDate DESC, s.RequestNum"), args);
}

// spRadio_ResultMaster(mode, department, text): patients with results in
// the department by admission number (0), last name start (1), hospital
// number (2) or file number (3): Code (hospital number), names, admission.
Recordset resultMaster(Connection& c, const QStringList& a) {
    const QString m = mode(a), text = a.value(2);
    QString sql = QStringLiteral("SELECT DISTINCT q.HospNum AS Code, m.LastName, m.FirstName, m.MiddleName, q.IdNum "
                                 "FROM tbVizivedurResults s JOIN tbVizivedurRequests q ON q.RequestNum = s.RequestNum "
                                 "LEFT OUTER JOIN tbMaster m ON m.HospNum = q.HospNum WHERE q.RevenueID = ? AND ");
    QVariantList args{a.value(1)};
    Match x;
    if (m == "0") x = keyEquals(c, "q.IdNum", text);
    else if (m == "1") x = keyStartsWith(c, "m.LastName", text);
    else if (m == "2") x = keyEquals(c, "q.HospNum", text);
    else if (m == "3") {
        x = keyEquals(c, "f.FileNum", text);
        x.sql =
            QStringLiteral("q.HospNum IN (SELECT f.HospNum FROM tbRadFileNum f WHERE f.RevenueID = q.RevenueID AND ") +
            x.sql + ")";
    } else {
        badMode("spRadio_ResultMaster", m);
    }
    sql += x.sql;
    args << x.args;
    return c.open(sql + QStringLiteral(" ORDER BY m.LastName, m.FirstName, q.HospNum"), args);
}

// spRadio_IsResultVerified(request number, section number): the verifier of
// the request's result in a section of that number ("1" CT scan, "2" X-ray ...).
Recordset isResultVerified(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT s.VerifyByID FROM tbVizivedurResults s "
                                 "INNER JOIN tbVizivedurRevenues r ON r.RevenueID = s.RevenueID "
                                 "WHERE s.RequestNum = ? AND r.Gtype = ?"),
                  {a.value(0), a.value(1).trimmed()});
}

// ---- Confirmations before a charge --------------------------------------------

// Nurse_CheckExamStatus(encounter, item, department): the latest open
// (not cancelled, result not done) request of the item for the encounter,
// or, for the pharmacy ("PH") and central supply ("CS"), its latest request
// in the nurses' log book that is not yet processed.
Recordset checkExamStatus(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT RequestDate FROM ("
                       "SELECT TransDate AS RequestDate FROM tbVizivedurRequests WHERE IdNum = ? AND ItemID = ? "
                       "AND RevenueID = ? AND COALESCE(Status, '') <> 'X' AND COALESCE(swfin, '') <> 'Y' "
                       "UNION ALL SELECT RequestDate FROM tbNurseLogbook WHERE IdNum = ? AND ItemID = ? "
                       "AND RevenueID = ? AND RevenueID IN ('PH', 'CS') AND COALESCE(RecordStatus, '') = '') q "
                       "ORDER BY RequestDate DESC LIMIT 1"),
        {a.value(0), a.value(1), a.value(2), a.value(0), a.value(1), a.value(2)});
}

// Nurse_CheckExam_Posted(encounter, item, department): a request of the item
// for the encounter posted today (server date).
Recordset checkExamPosted(Connection& c, const QStringList& a) {
    const QDateTime today(c.serverNow().date(), QTime(0, 0));
    return c.open(
        QStringLiteral("SELECT TransDate AS processdate FROM tbVizivedurRequests WHERE IdNum = ? AND ItemID = ? "
                       "AND RevenueID = ? AND COALESCE(Status, '') <> 'X' AND TransDate >= ? AND TransDate < ? "
                       "ORDER BY TransDate DESC LIMIT 1"),
        {a.value(0), a.value(1), a.value(2), today, today.addDays(1)});
}

// sp_Check_CurrentCharges(encounter, department, item): the encounter's
// latest charge of the item with its price-list amount.
Recordset checkCurrentCharges(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT COALESCE(b.RateA, 0) AS Amount, q.TransDate AS DateCharge FROM tbVizivedurRequests q "
                       "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = q.RevenueID AND b.ItemID = q.ItemID "
                       "WHERE q.IdNum = ? AND q.RevenueID = ? AND q.ItemID = ? AND COALESCE(q.Status, '') <> 'X' "
                       "ORDER BY q.TransDate DESC LIMIT 1"),
        {a.value(0).trimmed(), a.value(1).trimmed(), a.value(2).trimmed()});
}

// sp_Adm_ComputePatientsOldAccounts(hospital number): the unpaid charges
// (slip not yet an official receipt) of the patient's closed visits and
// admissions; no row when nothing is owed.
Recordset oldAccounts(Connection& c, const QStringList& a) {
    const Recordset r =
        c.open(QStringLiteral(
                   "SELECT %1 AS Amount FROM tbVizivedurRequests q "
                   "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = q.RevenueID AND b.ItemID = q.ItemID "
                   "WHERE q.HospNum = ? AND COALESCE(q.Status, '') <> 'X' AND COALESCE(q.RefNum, '') NOT LIKE 'OR%' "
                   "AND q.IdNum IN (SELECT IdNum FROM tbOutPatient WHERE DcrDate IS NOT NULL "
                   "UNION SELECT IdNum FROM tbPatient WHERE DcrDate IS NOT NULL)")
                   .arg(c.dialect().moneySum(QStringLiteral("COALESCE(b.RateA, 0)"))),
               {a.value(0).trimmed()});
    if (r.isEmpty() || r.isNull(0) || !(r.value(0).toDouble() > 0)) return Recordset(r.fieldNames(), {});
    return Recordset(r.fieldNames(), {QVariantList{QString::number(r.value(0).toDouble(), 'f', 2)}});
}

// ---- The radiology classes library ------------------------------------------------

// spRadio_LibrarySearch(kind, mode, department, text): the code objects of
// the library. Kinds INTERPRETATION (result templates), SECTION (the
// department's sections), EMPLOYEE, FILENUM (the department's file numbers);
// modes 1 exact (Code, Description; an employee also LastName, FirstName,
// MiddleName), 2 count, 0 list (Description, Code).
Recordset librarySearch(Connection& c, const QStringList& a) {
    const QString kind = mode(a, 0).toUpper(), m = mode(a, 1), dept = a.value(2).trimmed(), text = a.value(3);
    QString from, code, desc, names; // names: the person's name columns of an exact employee row
    QVariantList scope;
    if (kind == "INTERPRETATION") {
        from = QStringLiteral("FROM tbInterpretationTempMaster WHERE 1 = 1 ");
        code = QStringLiteral("code");
        desc = QStringLiteral("Description");
    } else if (kind == "SECTION") {
        from = QStringLiteral("FROM tbVizivedurRevenues WHERE 1 = 1 ");
        code = QStringLiteral("RevenueID");
        desc = QStringLiteral("SectionName");
    } else if (kind == "EMPLOYEE") {
        from = QStringLiteral("FROM tbPasswordMain WHERE 1 = 1 ");
        code = QStringLiteral("EmployeeID");
        desc = QStringLiteral("COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '')");
        names = QStringLiteral(", LastName, FirstName, MiddleName");
    } else if (kind == "FILENUM") {
        from = QStringLiteral("FROM tbRadFileNum WHERE RevenueID = ? ");
        scope << dept;
        code = QStringLiteral("FileNum");
        desc = QStringLiteral("HospNum");
    } else {
        badMode("spRadio_LibrarySearch", kind);
    }
    QVariantList args = scope;
    if (m == "1") {
        const Match e = keyEquals(c, code, text);
        args << e.args;
        return c.open(QStringLiteral("SELECT %1 AS Code, %2 AS Description%3 ").arg(code, desc, names) + from + "AND " +
                          e.sql,
                      args);
    }
    const Match x = anyOf({keyStartsWith(c, code, text), textContains(desc, text)});
    const QString partial = QStringLiteral("AND ") + x.sql;
    args << x.args;
    if (m == "2") return c.open(QStringLiteral("SELECT COUNT(*) AS RecCount ") + from + partial, args);
    if (m == "0")
        return c.open(QStringLiteral("SELECT %2 AS Description, %1 AS Code ").arg(code, desc) + from + partial +
                          QStringLiteral(" ORDER BY 1, 2"),
                      args);
    badMode("spRadio_LibrarySearch", m);
}

// spRadio_LibraryPatientList(kind, current, type, text): out-patient visits
// (OUTPATIENT) or admissions (INPATIENT), current ("1": not discharged) or
// all, by last name starting with the text (type "0") or by admission number
// ("1"). The sixth column is the discharge date (a closed registration).
// Optional page: first row, row count.
Recordset libraryPatientList(Connection& c, const QStringList& a) {
    const QString kind = mode(a, 0).toUpper(), type = mode(a, 2), text = a.value(3);
    const QString table = kind == "INPATIENT" ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient");
    if (kind != "INPATIENT" && kind != "OUTPATIENT") badMode("spRadio_LibraryPatientList", kind);
    QString sql =
        QStringLiteral("SELECT v.IdNum, m.LastName, m.FirstName, m.MiddleName, v.AdmDate, v.DcrDate, m.HospNum, "
                       "m.Sex, m.BirthDate FROM ") +
        table + QStringLiteral(" v JOIN tbMaster m ON m.HospNum = v.HospNum WHERE 1 = 1 ");
    if (mode(a, 1) == "1") sql += QStringLiteral("AND v.DcrDate IS NULL ");
    const Match x = type == "1" ? keyEquals(c, "v.IdNum", text) : keyStartsWith(c, "m.LastName", text);
    sql += QStringLiteral("AND ") + x.sql;
    QVariantList args = x.args;
    sql += QStringLiteral(" ORDER BY ") + searchKey(c, "m.LastName") + QStringLiteral(", m.FirstName, v.IdNum");
    sql += pageClause(a, 4, args);
    return c.open(sql, args);
}

// spRadio_LibraryFileNumList(department, type, text): the department's file
// numbers with their patients (FileNum, LastName, FirstName, MiddleName,
// HospNum), by last name starting with the text (type "0") or by the file
// number itself (type "1").
Recordset libraryFileNumList(Connection& c, const QStringList& a) {
    const QString type = mode(a, 1), text = a.value(2);
    const Match x = type == "1" ? keyEquals(c, "f.FileNum", text) : keyStartsWith(c, "m.LastName", text);
    QVariantList args{mode(a, 0)};
    args << x.args;
    return c.open(QStringLiteral("SELECT f.FileNum, m.LastName, m.FirstName, m.MiddleName, f.HospNum "
                                 "FROM tbRadFileNum f JOIN tbMaster m ON m.HospNum = f.HospNum "
                                 "WHERE f.RevenueID = ? AND ") +
                      x.sql + QStringLiteral(" ORDER BY ") + searchKey(c, "m.LastName") +
                      QStringLiteral(", m.FirstName, f.FileNum, f.HospNum"),
                  args);
}

} // namespace

void registerLookupProcedures() {
    using db::procedures::add;
    add(QStringLiteral("spRadio_SearchRadiologists"), searchRadiologists);
    add(QStringLiteral("spRadio_SearchNucMed"), searchNucMed);
    add(QStringLiteral("spRadio_SearchResidentDoctor"), searchResidentDoctor);
    add(QStringLiteral("spRadio_SearchSonologists"), searchSonologists);
    add(QStringLiteral("spRadio_SelectRadTech"), selectRadTech);
    add(QStringLiteral("spDoctor_Specialization"), doctorSpecialization);
    add(QStringLiteral("spRadio_SearchRevenueCodes"), searchRevenueCodes);
    add(QStringLiteral("spRadio_SearchRevenueCodes_AllSecs"), searchRevenueCodesAllSecs);
    add(QStringLiteral("spCash_SearchRevenueCodes"), cashSearchRevenueCodes);
    add(QStringLiteral("spRadio_LoadExamEntry"), loadExamEntry);
    add(QStringLiteral("spRadio_SearchRequest"), searchRequest);
    add(QStringLiteral("spRadio_SearchRequestCancel_New"), searchRequestCancel);
    add(QStringLiteral("spRadio_SearchRequestFileNum"), searchRequestFileNum);
    add(QStringLiteral("spRadio_GetPatientExamsbyBatch"), examsByBatch);
    add(QStringLiteral("spRadio_PatientInfo"), patientInfo);
    add(QStringLiteral("spRadio_GetHospitalNumber"), getHospitalNumber);
    add(QStringLiteral("Radio_CashAssessmentInfo_WithLastNameSearching"), cashAssessmentInfo);
    add(QStringLiteral("spGlobal_RegisteredOPD"), registeredOPD);
    add(QStringLiteral("spRadio_LastFileNum"), lastFileNum);
    add(QStringLiteral("spRadio_ListFileNum"), listFileNum);
    add(QStringLiteral("spRadio_RequestMaster_New"), requestMaster);
    add(QStringLiteral("spRadio_ResultFile"), resultFile);
    add(QStringLiteral("spRadio_ResultMaster"), resultMaster);
    add(QStringLiteral("spRadio_IsResultVerified"), isResultVerified);
    add(QStringLiteral("spRadio_LibrarySearch"), librarySearch);
    add(QStringLiteral("spRadio_LibraryPatientList"), libraryPatientList);
    add(QStringLiteral("spRadio_LibraryFileNumList"), libraryFileNumList);
    add(QStringLiteral("Nurse_CheckExamStatus"), checkExamStatus);
    add(QStringLiteral("Nurse_CheckExam_Posted"), checkExamPosted);
    add(QStringLiteral("sp_Check_CurrentCharges"), checkCurrentCharges);
    add(QStringLiteral("sp_Adm_ComputePatientsOldAccounts"), oldAccounts);
}

} // namespace server
