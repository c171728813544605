/*
 * Builds and runs the work-list query and holds its rows compactly for the grid and the print
 * list. BuildWorklistStatement turns a WorklistFilter into one parameterised SQL text, appending
 * each value to the parameter list in the order its placeholder appears. RunWorklist, ReadWorklist
 * and WorklistPages run that statement whole, row by row, or page by page from one cursor.
 * WorklistRows packs each row into a single string, WorklistRowFormatter derives the grid's cell
 * texts from it, and WorklistGridRows adds the status words. One table of status letters serves
 * StatusText and StatusColor.
 */
#include "WorklistQuery.h"

#include <db/like.h>

#include <common/StoredProcs.h>
#include <db/db.h>
#include <results/ResultQueries.h>

#include <QRegularExpression>

namespace worklist {

namespace {

// Report-body table names are pasted into the SQL text. Only names of letters, digits and
// underscores that do not start with a digit are accepted; the others are skipped by the caller.
bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// The computed status letter of a request row A: a cancelled request is
// cancelled whatever its result state; any release flag but empty or "0"
// counts as released.
QString statusExpression(const WorklistFilter& f) {
    // A cancel flag of C wins over every status. With examInProgress, a pending request whose exam
    // has started but not ended gets Ex before it could become X. Status V without a verify date
    // matches no branch and shows X, and so does Y with a verify date.
    QString s = QStringLiteral("CASE WHEN A.swfin = 'C' THEN 'R' ");
    if (f.examInProgress)
        s += QStringLiteral("WHEN A.Status = 'X' AND A.ExamStart IS NOT NULL AND A.ExamEnd IS NULL THEN 'Ex' ");
    s += QStringLiteral(
        "WHEN A.Status = 'X' THEN 'X' "
        "WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL AND COALESCE(A.isReleased, '') IN ('', '0') THEN 'V' "
        "WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL THEN 'Re' "
        "WHEN A.Status = 'Y' AND A.VerifyDate IS NULL THEN 'Y' "
        "ELSE 'X' END");
    return s;
}

// A date-time column the list only shows, as text made by the server.
QString shownDateTime(const QString& column, const QString& name) {
    // Without a connection the raw column is used, so a statement can still be built.
    const QString text = db::hasConnection() ? db::connection().dialect().dateTimeText(column) : column;
    return text + QStringLiteral(" AS ") + name;
}

// An IdNum ending in a digit is an admission; any other is an out-patient visit.
const QString kIsAdmission = QStringLiteral("SUBSTR(A.IdNum, LENGTH(A.IdNum), 1) BETWEEN '0' AND '9'");

} // namespace

// Only the first two comma pieces count: "ABC , DE, F" gives last "ABC" and first "DE". With no
// comma, the whole trimmed text is the last name and the first name is empty.
QPair<QString, QString> SplitPatientName(const QString& text) {
    const QString t = text.trimmed();
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma < 0) return {t, QString()};
    const int next = t.indexOf(QLatin1Char(','), comma + 1);
    const QString first = next < 0 ? t.mid(comma + 1) : t.mid(comma + 1, next - comma - 1);
    return {t.left(comma).trimmed(), first.trimmed()};
}

// Empty pieces are dropped, so " A1, ,B2," gives A1 and B2; a blank text gives an empty list.
QStringList SplitExamCodes(const QString& text) {
    QStringList codes;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString code = piece.trimmed();
        if (!code.isEmpty()) codes << code;
    }
    return codes;
}

// A limit applies only to an all-dates search. rowLimit B gives 50 rows, C gives 100, and anything
// else gives 0, which means no limit.
int RowLimit(const WorklistFilter& f) {
    if (!f.allDates) return 0;
    if (f.rowLimit == QLatin1String("B")) return 50;
    if (f.rowLimit == QLatin1String("C")) return 100;
    return 0;
}

Statement BuildWorklistStatement(const WorklistFilter& f, const QDateTime& now, bool gridColumns) {
    Statement st;
    db::Params& p = st.params;
    const QString code = statusExpression(f);
    // With resultOpenMark, a request being typed shows ONGOING in Status. StatusCode keeps its
    // letter for the status filter and for colouring.
    const QString display =
        f.resultOpenMark
            ? QStringLiteral("CASE WHEN COALESCE(A.isResultOngoing, '') <> '' THEN 'ONGOING' ELSE %1 END").arg(code)
            : code;
    // Today's bounds come from the given time, which in the run functions is the server's time,
    // not this machine's.
    const QDateTime todayStart(now.date(), QTime(0, 0));
    const QDateTime tomorrow = todayStart.addDays(1);

    // The date-times come as texts: the list only shows them (and orders by
    // them, which their fixed-width text does alike).
    QString sql =
        QStringLiteral("SELECT x.* FROM (SELECT ") + code + QStringLiteral(" AS StatusCode, ") + display +
        QStringLiteral(" AS Status, A.RevenueID AS Section, ") +
        shownDateTime(QStringLiteral("A.TransDate"), QStringLiteral("TransDate")) +
        QStringLiteral(", A.IdNum, A.HospNum, "
                       "M.LastName, M.FirstName, M.MiddleName, A.ItemID, A.Description, "
                       "CASE WHEN A.RoomID = 'OPD' THEN CASE WHEN B.ERNum IS NOT NULL THEN 'OPD/ER' ELSE 'OPD' END "
                       "ELSE A.RoomID END AS RoomID, A.RequestDoctorCode, ") +
        shownDateTime(QStringLiteral("M.BirthDate"), QStringLiteral("BirthDate")) +
        QStringLiteral(", M.Sex, A.RefNum, A.RequestNum, A.EditedBy, A.TranscribedBy, "
                       "A.VerifiedBy, A.MSSClassification, ") +
        shownDateTime(QStringLiteral("A.VerifyDate"), QStringLiteral("VerifyDate")) + QStringLiteral(", ") +
        shownDateTime(QStringLiteral("A.ResultDate"), QStringLiteral("ResultDate")) +
        QStringLiteral(", A.isReleased, ");
    // With image look-up, the image status and procedure date come from the exam list joined by
    // StudyUID. Otherwise they come from the request, with an empty procedure date.
    if (f.imageAvailability)
        sql += QStringLiteral("E.ImageStatus AS isImageAvailable, E.Procedure_Date AS ProcedureDate, ");
    else sql += QStringLiteral("A.isImageAvailable, '' AS ProcedureDate, ");
    sql += QStringLiteral(
        "CASE WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL AND A.EmailResult = '1' THEN '1' ELSE '0' END "
        "AS EmailFlag");
    sql += QStringLiteral(" FROM tbVizivedurRequests A "
                          "LEFT OUTER JOIN tbMaster M ON M.HospNum = A.HospNum "
                          "LEFT OUTER JOIN tbOutPatient B ON B.IdNum = A.IdNum AND B.HospNum = A.HospNum ");
    // tbPatient is joined only for the current-patients test, which reads its DcrDate.
    if (f.currentPatientsOnly) sql += QStringLiteral("LEFT OUTER JOIN tbPatient P ON P.IdNum = A.IdNum ");
    if (f.imageAvailability) sql += QStringLiteral("LEFT OUTER JOIN tbRIS_ExamList E ON E.StudyUID = A.StudyUID ");
    // The e-mail service fee is charged under a request of its own, which is
    // no exam to read: the work-list leaves it out.
    sql += QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM tbBillExamListing L WHERE L.RevenueID = A.RevenueID AND "
                          "L.ItemID = A.ItemID AND L.isEmailCharge = '1')");

    // My patients.
    if (!f.myPatientsDoctor.isEmpty()) {
        // The same code is bound twice, once for each placeholder: the requesting doctor or the
        // reading one.
        sql += QStringLiteral(" AND (A.RequestDoctorCode = ? OR A.RadCode = ?)");
        p << f.myPatientsDoctor << f.myPatientsDoctor;
    }
    // Dates: whole days, the end day included.
    if (!f.allDates) {
        sql += QStringLiteral(" AND A.TransDate >= ? AND A.TransDate < ?");
        // The end bound is midnight after endDate and is excluded. A range of 03/01 to 03/04
        // therefore runs up to 03/05 00:00.
        p << QDateTime(f.startDate, QTime(0, 0)) << QDateTime(f.endDate.addDays(1), QTime(0, 0));
    }
    // Patient: a number, or last name and first name prefixes.
    const QString patient = f.patient;
    // A patient text starting with a digit is a number, matched against XrayNum or IdNum. The test
    // reads the untrimmed text, so a leading space turns it into a name search.
    if (!patient.isEmpty() && patient.at(0).isDigit()) {
        sql += f.patientNumberIsXrayNum ? QStringLiteral(" AND A.XrayNum = ?") : QStringLiteral(" AND A.IdNum = ?");
        p << patient.trimmed();
    } else if (!patient.trimmed().isEmpty()) {
        const auto [last, first] = SplitPatientName(patient);
        // Typed names under the typed-text rule (case, apostrophes and backticks aside).
        for (const auto& [column, typed] :
             {std::pair{QStringLiteral("M.LastName"), last}, std::pair{QStringLiteral("M.FirstName"), first}}) {
            // Each non-empty name part adds its own condition and value from typedMatch. A text
            // such as ",ABC" therefore searches the first name only.
            if (typed.isEmpty()) continue;
            const db::TypedMatch m = db::typedMatch(column, typed);
            sql += QStringLiteral(" AND ") + m.condition;
            p << m.value;
        }
    }
    if (!f.hospNum.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.HospNum = ?");
        p << f.hospNum.trimmed();
    }
    if (!f.resident.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.Resident = ?");
        p << f.resident.trimmed();
    }
    if (!f.accession.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.RequestNum = ?");
        p << f.accession.trimmed();
    }
    // Current patients: an undischarged admission, a visit of today, a
    // request still pending, or a result of an undischarged admission or of today.
    if (f.currentPatientsOnly) {
        // Four values follow in placeholder order: today's start and tomorrow for visits, then the
        // same pair again for results.
        sql += QStringLiteral(" AND ((") + kIsAdmission + QStringLiteral(" AND P.DcrDate IS NULL) OR (NOT (") +
               kIsAdmission +
               QStringLiteral(") AND A.TransDate >= ? AND A.TransDate < ?) OR COALESCE(A.Status, 'X') = 'X' "
                              "OR (A.ResultDate IS NOT NULL AND ((") +
               kIsAdmission + QStringLiteral(" AND P.DcrDate IS NULL) OR (NOT (") + kIsAdmission +
               QStringLiteral(") AND A.ResultDate >= ? AND A.ResultDate < ?))))");
        p << todayStart << tomorrow << todayStart << tomorrow;
    }
    if (f.pemeOnly) sql += QStringLiteral(" AND A.isPeme = '1'");
    // Sections.
    if (f.sections.isEmpty()) {
        // With no section selected no row passes; 1 = 0 keeps the statement valid.
        sql += QStringLiteral(" AND 1 = 0");
    } else {
        // bindList supplies the placeholders for the sections, and the values join p in the same
        // order.
        sql += QStringLiteral(" AND A.RevenueID IN (") + db::bindList(f.sections, p) + QStringLiteral(")");
    }
    // statOnly wins when both flags are set, and a request with no isStat counts as routine.
    if (f.statOnly) sql += QStringLiteral(" AND A.isStat = '1'");
    else if (f.routineOnly) sql += QStringLiteral(" AND COALESCE(A.isStat, '0') = '0'");
    if (f.forEmail) sql += QStringLiteral(" AND A.EmailResult = '1'");
    if (f.searchByExam) {
        if (f.examByCode) {
            const QStringList codes = SplitExamCodes(f.exams);
            // An empty code list adds no condition, so every exam passes.
            if (!codes.isEmpty()) {
                sql += QStringLiteral(" AND A.ItemID IN (") + db::bindList(codes, p) + QStringLiteral(")");
            }
        } else {
            // The typed text and the description are both uppercased, so the match ignores case.
            sql += QStringLiteral(" AND UPPER(A.Description) LIKE ? ") + QLatin1String(db::kLikeEscape);
            p << db::likePattern(f.exams.trimmed().toUpper(), db::LikeMatch::Contains);
        }
    }
    if (f.excludeSupplies) sql += QStringLiteral(" AND COALESCE(A.isSupply, '0') = '0'");
    // Report body: the plain text of the result of the request's own section
    // (its rich text holds markup, which no search may find).
    if (!f.reportBody.trimmed().isEmpty()) {
        // One alternative is built for each section's result table, binding the section and then
        // the pattern. When every table name is refused, no row passes.
        QStringList alternatives;
        const QString pattern = db::likePattern(f.reportBody.trimmed().toUpper(), db::LikeMatch::Contains);
        for (const auto& [revenue, table] : f.reportBodyTables) {
            if (!isPlainIdentifier(table)) continue;
            alternatives << QStringLiteral("(A.RevenueID = ? AND EXISTS (SELECT 1 FROM %1 R WHERE R.RequestNum = "
                                           "A.RequestNum AND UPPER(R.InterpretationText) LIKE ? %2))")
                                .arg(table, QLatin1String(db::kLikeEscape));
            p << revenue << pattern;
        }
        sql += alternatives.isEmpty()
                   ? QStringLiteral(" AND 1 = 0")
                   : QStringLiteral(" AND (") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    // Radiologists: the reading radiologist, or either co-radiologist.
    const QString rad = f.radiologist.trimmed(), co = f.coRadiologist.trimmed();
    if (!rad.isEmpty() && !co.isEmpty()) {
        // When both are given, a request passes if rad read it or co co-read it. Values follow
        // placeholder order: co, co, rad.
        sql += QStringLiteral(" AND (A.CoRadiologist1 = ? OR A.CoRadiologist2 = ? OR A.RadCode = ?)");
        p << co << co << rad;
    } else if (!rad.isEmpty()) {
        sql += QStringLiteral(" AND A.RadCode = ?");
        p << rad;
    } else if (!co.isEmpty()) {
        sql += QStringLiteral(" AND (A.CoRadiologist1 = ? OR A.CoRadiologist2 = ?)");
        p << co << co;
    }
    // Closing the inner query as x lets the outer WHERE test the computed StatusCode by name.
    sql += QStringLiteral(") x");

    // Status filter on the computed letter (the "ONGOING" overlay does not hide a row).
    if (!f.allStatuses) {
        // Empty and repeated letters are dropped; when no letter is left, the filter selects no
        // row.
        QStringList letters;
        for (const QString& s : f.statuses)
            if (!s.isEmpty() && !letters.contains(s)) letters << s;
        if (letters.isEmpty()) {
            sql += QStringLiteral(" WHERE 1 = 0");
        } else {
            sql += QStringLiteral(" WHERE x.StatusCode IN (") + db::bindList(letters, p) + QStringLiteral(")");
        }
    }
    // A limited list holds the newest requests that pass every filter, in the chosen order.
    const int limit = RowLimit(f);
    // The inner ORDER BY keeps the newest rows by date and then request number. The outer ORDER BY
    // then puts those rows in the chosen order. The limit is always the last parameter.
    if (limit > 0) {
        sql = QStringLiteral("SELECT y.* FROM (") + sql +
              QStringLiteral(" ORDER BY x.TransDate DESC, x.RequestNum DESC LIMIT ?) y");
        p << limit;
    }
    // Order and grid columns are named through the outermost alias: y when limited, else x.
    const QString t = limit > 0 ? QStringLiteral("y.") : QStringLiteral("x.");
    const QString dir = f.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // A name order breaks ties by date and then by request number, and null names sort as empty
    // texts.
    if (f.sortField == WorklistFilter::ByTransDate)
        sql += QStringLiteral(" ORDER BY ") + t + QStringLiteral("TransDate") + dir + QStringLiteral(", ") + t +
               QStringLiteral("RequestNum") + dir;
    else
        sql += QStringLiteral(" ORDER BY COALESCE(") + t + QStringLiteral("LastName, '')") + dir +
               QStringLiteral(", COALESCE(") + t + QStringLiteral("FirstName, '')") + dir + QStringLiteral(", ") + t +
               QStringLiteral("TransDate") + dir + QStringLiteral(", ") + t + QStringLiteral("RequestNum") + dir;
    // The outermost "SELECT x.*" (or "y.*") names the grid's fields only.
    QStringList shown;
    // Grid mode replaces the star with the grid's fields and joins the name parts on the server.
    // Last ABC, first DE and middle F give "ABC, DE F".
    if (gridColumns) {
        for (const char* field : {"Status", "Section", "TransDate", "IdNum", "HospNum"})
            shown << t + QLatin1String(field);
        shown << QStringLiteral("COALESCE(%1LastName, '') || ', ' || COALESCE(%1FirstName, '') || ' ' || "
                                "COALESCE(%1MiddleName, '') AS PatientName")
                     .arg(t);
        for (const char* field : {"ItemID", "Description", "RoomID", "RequestDoctorCode", "BirthDate", "Sex", "RefNum",
                                  "RequestNum", "EditedBy", "TranscribedBy", "VerifiedBy", "MSSClassification",
                                  "VerifyDate", "ResultDate", "isReleased", "isImageAvailable"})
            shown << t + QLatin1String(field);
        if (f.imageAvailability) shown << t + QStringLiteral("ProcedureDate");
        shown << t + QStringLiteral("EmailFlag");
    }
    if (!shown.isEmpty()) {
        const QString all = QStringLiteral("SELECT ") + t + QStringLiteral("* ");
        // The replacement relies on the statement beginning exactly "SELECT x.* " or "SELECT y.*
        // ", which both branches above produce.
        Q_ASSERT(sql.startsWith(all));
        sql.replace(0, all.size(), QStringLiteral("SELECT ") + shown.join(QStringLiteral(", ")) + QLatin1Char(' '));
    }
    st.sql = sql;
    return st;
}

namespace {
// The report-body search reads the results' plain texts: rows stored
// without one get it first.
void prepareReportBodySearch(const WorklistFilter& f) {
    // Nothing runs when no body text is typed. Otherwise every listed table gets its plain texts
    // filled before the search reads them, including tables whose names the statement later skips.
    if (f.reportBody.trimmed().isEmpty()) return;
    for (const auto& table : f.reportBodyTables) results::FillResultPlainTexts(table.second);
}
} // namespace

db::Recordset RunWorklist(const WorklistFilter& f) {
    prepareReportBodySearch(f);
    // The server's time sets today's bounds for the current-patients test.
    const Statement st = BuildWorklistStatement(f, db::serverNow());
    return db::open(st.sql, st.params);
}

WorklistRows ReadWorklist(const WorklistFilter& f) {
    prepareReportBodySearch(f);
    const Statement st = BuildWorklistStatement(f, db::serverNow(), true);
    WorklistRows rows;
    // Rows are packed as they stream from the server, and the field names come from what
    // forEachRow returns.
    rows.fields_ = db::forEachRow(st.sql, st.params, [&](const QVariantList& values) { rows.append(values); });
    return rows;
}

WorklistPages::WorklistPages(const WorklistFilter& f) : filter_(f) {}

WorklistPages::~WorklistPages() = default;

// Returns an empty page once the end has been reached or a read has failed.
WorklistRows WorklistPages::next(int count) {
    WorklistRows rows;
    if (end_) return rows;
    try {
        if (!cursor_) {
            // One statement, read forward as the pages are asked for: every
            // page is the next rows of the same result, in the list's order.
            // Its first page and one row more come as it opens, so that a
            // list that fits its first page ends there.
            prepareReportBodySearch(filter_);
            // now_ keeps the server time the statement was built with, for every page of this
            // list.
            now_ = db::serverNow();
            const Statement st = BuildWorklistStatement(filter_, now_, true);
            // The cursor opens on the first call only, with that call's page size; later calls
            // read on from it.
            cursor_ = db::connection().openCursor(st.sql, st.params, count);
        }
        cursor_->next(count, [&](const QVariantList& values) { rows.append(values); });
        rows.fields_ = cursor_->fields();
    } catch (...) {
        // Any failure ends the pages and drops the cursor before rethrowing, so a failed list is
        // not read further.
        end_ = true;
        cursor_.reset();
        throw;
    }
    // read_ counts every row handed out so far.
    read_ += rows.rowCount();
    // The cursor is dropped as soon as it reports its end, even after a page that holds rows.
    if (cursor_->atEnd()) {
        end_ = true;
        cursor_.reset();
    }
    return rows;
}

// --- Compact rows -------------------------------------------------------------

WorklistRows::WorklistRows(const db::Recordset& rs) : fields_(rs.fieldNames()) {
    // Each recordset row is packed the same way as streamed rows.
    for (const QVariantList& values : rs.rows()) append(values);
}

// A row's text: for each cell where its text ends (32 bits in two
// characters), then the cells' texts one after the other.
void WorklistRows::append(const WorklistRows& more) {
    // An empty set takes the other set's field names; the names of two non-empty sets are not
    // compared.
    if (fields_.isEmpty()) fields_ = more.fields_;
    rows_.insert(rows_.end(), more.rows_.begin(), more.rows_.end());
}

void WorklistRows::append(const QVariantList& values) {
    // Texts of other types are made once; the row's text is sized before it is filled.
    QStringList others;
    // Each cell takes two header characters, and each cell's text adds its length.
    qsizetype size = 2 * values.size();
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::QString) {
            size += static_cast<const QString*>(v.constData())->size();
        } else {
            others << db::Recordset::textOf(v);
            size += others.back().size();
        }
    }
    // The row is allocated once at its final size and filled in place, with no copy.
    QString row(size, Qt::Uninitialized);
    QChar* out = row.data();
    // Example: for cells "AB" and "C", the header stores end offsets 2 and 3, each as low and then
    // high 16 bits. The row is four header characters followed by "ABC".
    QChar* header = out;
    out += 2 * values.size();
    int other = 0;
    quint32 end = 0;
    for (const QVariant& v : values) {
        const QString& text =
            v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : others.at(other++);
        std::copy(text.cbegin(), text.cend(), out);
        out += text.size();
        end += quint32(text.size());
        *header++ = QChar(char16_t(end & 0xFFFF));
        *header++ = QChar(char16_t(end >> 16));
    }
    rows_.push_back(std::move(row));
}

// Compares case-insensitively and gives -1 when the field is missing.
int WorklistRows::indexOf(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringView WorklistRows::view(int row, int field) const {
    // An out-of-range row or field, including -1 from indexOf, gives an empty view.
    if (field < 0 || field >= fields_.size() || row < 0 || row >= rowCount()) return {};
    const QString& text = rows_[size_t(row)];
    auto endOf = [&](int f) { return quint32(text.at(2 * f).unicode()) | quint32(text.at(2 * f + 1).unicode()) << 16; };
    // A cell starts where the previous one ended, counted after the header. In the example above,
    // cell 1 spans offsets 2 to 3, which is one character at index 6 of the row.
    const quint32 begin = field == 0 ? 0 : endOf(field - 1);
    return QStringView(text).mid(2 * fields_.size() + begin, endOf(field) - begin);
}

// --- Cells -------------------------------------------------------------------

WorklistRowFormatter::WorklistRowFormatter(WorklistRows rows, const QDate& today, bool imageAvailability,
                                           bool imageFlagInColumn2, bool emailDetails)
    : rows_(std::move(rows)), today_(today.toString(QStringLiteral("MM/dd/yyyy"))), images_(imageAvailability),
      flagInCol2_(imageFlagInColumn2), email_(emailDetails) {
    // Field positions are looked up once by name; a field the statement did not select stays -1.
    fStatus = rows_.indexOf(QStringLiteral("Status"));
    fSection = rows_.indexOf(QStringLiteral("Section"));
    fTransDate = rows_.indexOf(QStringLiteral("TransDate"));
    fIdNum = rows_.indexOf(QStringLiteral("IdNum"));
    fHospNum = rows_.indexOf(QStringLiteral("HospNum"));
    fLast = rows_.indexOf(QStringLiteral("LastName"));
    fFirst = rows_.indexOf(QStringLiteral("FirstName"));
    fMiddle = rows_.indexOf(QStringLiteral("MiddleName"));
    fItem = rows_.indexOf(QStringLiteral("ItemID"));
    fDesc = rows_.indexOf(QStringLiteral("Description"));
    fRoom = rows_.indexOf(QStringLiteral("RoomID"));
    fDoctor = rows_.indexOf(QStringLiteral("RequestDoctorCode"));
    fBirth = rows_.indexOf(QStringLiteral("BirthDate"));
    fSex = rows_.indexOf(QStringLiteral("Sex"));
    fRefNum = rows_.indexOf(QStringLiteral("RefNum"));
    fRequestNum = rows_.indexOf(QStringLiteral("RequestNum"));
    fEdited = rows_.indexOf(QStringLiteral("EditedBy"));
    fTranscribed = rows_.indexOf(QStringLiteral("TranscribedBy"));
    fVerifiedBy = rows_.indexOf(QStringLiteral("VerifiedBy"));
    fClass = rows_.indexOf(QStringLiteral("MSSClassification"));
    fVerifyDate = rows_.indexOf(QStringLiteral("VerifyDate"));
    fResultDate = rows_.indexOf(QStringLiteral("ResultDate"));
    fReleased = rows_.indexOf(QStringLiteral("isReleased"));
    fImage = rows_.indexOf(QStringLiteral("isImageAvailable"));
    fProcDate = rows_.indexOf(QStringLiteral("ProcedureDate"));
    fEmail = rows_.indexOf(QStringLiteral("EmailFlag"));
    fName = rows_.indexOf(QStringLiteral("PatientName"));
}

QStringList WorklistRowFormatter::cells(int row) const {
    QStringList c;
    c.reserve(kColumnCount);
    for (int col = 0; col < kColumnCount; ++col) c << cell(row, col);
    return c;
}

QString WorklistRowFormatter::cell(int row, int col) const {
    // One cell of a row of the recordset, read in place: the row's texts and
    // the few derived from the stored date-times.
    auto t = [&](int field) { return rows_.text(row, field); };
    switch (col) {
    case 0:
    case 1: return t(fStatus);
    // Column 2 shows the image flag when flagInCol2_ is set, and the status again otherwise.
    case 2: return flagInCol2_ ? t(fImage) : t(fStatus);
    case 3: return TransDateCell(t(fTransDate));
    // The IdNum cell begins with a space.
    case 4: return QLatin1Char(' ') + t(fIdNum);
    case 5: return t(fHospNum);
    case 6: {
        // Grid statements already carry PatientName. Other rows are joined here as "last, first
        // middle".
        if (fName >= 0) return t(fName);
        const QString last = t(fLast), first = t(fFirst), middle = t(fMiddle);
        QString name;
        name.reserve(last.size() + first.size() + middle.size() + 3);
        name += last;
        name += QLatin1String(", ");
        name += first;
        name += QLatin1Char(' ');
        name += middle;
        return name;
    }
    case 7: return t(fItem);
    case 8: return t(fDesc);
    // Column 9 is the readable date, while column 3 is the sortable slash form of the same time.
    case 9: return TransactionDate(t(fTransDate));
    case 10: return t(fRoom);
    case 11: return t(fDoctor);
    case 12: return DateMDY(t(fBirth));
    case 13: return AgeAt(t(fBirth), t(fTransDate));
    case 14: return t(fSex);
    case 15: return t(fRefNum);
    case 16:
    case 21: return t(fRequestNum);
    case 17: return t(fSection);
    case 18: return t(fTranscribed);
    case 19: return t(fEdited);
    case 20: return t(fVerifiedBy);
    case 22: return t(fClass);
    // Column 24 holds the procedure date with image look-up, and otherwise today's date as
    // MM/dd/yyyy.
    case 24: return images_ ? t(fProcDate) : today_;
    case 25: return TimeOf(t(fVerifyDate));
    case 26: return TimeOf(t(fResultDate));
    case 27: {
        const QString released = t(fReleased).trimmed();
        // Released reads "0" for an empty or "0" flag and "1" for any other value, matching the
        // status expression.
        return released.isEmpty() || released == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    }
    case 28: return SortingDate(t(fTransDate));
    // Column 29 is empty unless e-mail details are shown.
    case 29: return email_ ? t(fEmail) : QString();
    // Column 23, and any column outside the switch, gives an empty text.
    default: return {};
    }
}

QString WorklistRowFormatter::rowText(int row) const { return cells(row).join(QLatin1Char('\t')); }

// Stored date-times read back as "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd").
QString WorklistRowFormatter::TransDateCell(const QString& s) {
    // "2025-03-04 08:05:00" becomes "2025/03/04 08:05:00", and a date alone gets 00:00:00. Texts
    // shorter than ten characters pass unchanged.
    if (s.size() < 10) return s;
    const QStringView v(s);
    QString out;
    out.reserve(19);
    out += v.left(4);
    out += QLatin1Char('/');
    out += v.mid(5, 2);
    out += QLatin1Char('/');
    out += v.mid(8, 2);
    out += QLatin1Char(' ');
    if (s.size() >= 19) out += v.mid(11, 8);
    else out += QLatin1String("00:00:00");
    return out;
}

// "2025-03-04 08:05:09" becomes "250304080509". The year comes first, so these texts sort in time
// order within one century.
QString WorklistRowFormatter::SortingDate(const QString& s) {
    if (s.size() < 10) return s;
    const QStringView v(s);
    QString out;
    out.reserve(12);
    out += v.mid(2, 2);
    out += v.mid(5, 2);
    out += v.mid(8, 2);
    if (s.size() >= 19) {
        out += v.mid(11, 2);
        out += v.mid(14, 2);
        out += v.mid(17, 2);
    } else {
        out += QLatin1String("000000");
    }
    return out;
}

QString WorklistRowFormatter::TransactionDate(const QString& s) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (s.size() < 10) return s;
    const QStringView v(s);
    const int month = v.mid(5, 2).toInt();
    // A non-numeric month reads as 0 and, like 13, returns the text unchanged.
    if (month < 1 || month > 12) return s;
    const int day = v.mid(8, 2).toInt();
    const int hour = s.size() >= 16 ? v.mid(11, 2).toInt() : 0;
    // Hour 0 shows as 12AM, 12 as 12PM and 13 as 1PM.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    // "Mar  4 2025  8:05AM": day and hour right-aligned in two places.
    QString out;
    out.reserve(20);
    out += QLatin1String(months[month - 1]);
    out += QLatin1Char(' ');
    if (day < 10) out += QLatin1Char(' ');
    out += QString::number(day);
    out += QLatin1Char(' ');
    out += v.left(4);
    out += QLatin1Char(' ');
    if (h12 < 10) out += QLatin1Char(' ');
    out += QString::number(h12);
    out += QLatin1Char(':');
    // A text shorter than sixteen characters has no time and shows 12:00AM.
    if (s.size() >= 16) out += v.mid(14, 2);
    else out += QLatin1String("00");
    out += hour < 12 ? QLatin1String("AM") : QLatin1String("PM");
    return out;
}

// "2025-03-04" becomes "03/04/2025"; shorter texts pass unchanged.
QString WorklistRowFormatter::DateMDY(const QString& s) {
    if (s.size() < 10) return s;
    const QStringView v(s);
    QString out;
    out.reserve(10);
    out += v.mid(5, 2);
    out += QLatin1Char('/');
    out += v.mid(8, 2);
    out += QLatin1Char('/');
    out += v.left(4);
    return out;
}

// A text with seconds gives "HH:mm:ss"; anything shorter gives an empty text.
QString WorklistRowFormatter::TimeOf(const QString& s) { return s.size() >= 19 ? s.mid(11, 8) : QString(); }

namespace {
// The date of a stored "yyyy-MM-dd..." text; invalid when it is none.
QDate storedDate(const QString& s) {
    const QStringView v(s);
    // Needs dashes at positions 4 and 7 and three numeric parts. An impossible date, such as month
    // 13, gives an invalid QDate.
    if (v.size() < 10 || v.at(4) != QLatin1Char('-') || v.at(7) != QLatin1Char('-')) return {};
    bool y = false, m = false, d = false;
    const QDate date(v.left(4).toInt(&y), v.mid(5, 2).toInt(&m), v.mid(8, 2).toInt(&d));
    return y && m && d ? date : QDate();
}
} // namespace

// Gives whole years when there is at least one, else whole months with " mo", else days with " d".
// Born 2025-01-20: seen 2025-03-04 gives "1 mo", and seen 2025-02-10 gives "21 d". A birth after
// the date gives an empty text.
QString WorklistRowFormatter::AgeAt(const QString& birth, const QString& at) {
    if (birth.size() < 10 || at.size() < 10) return QString();
    const QDate b = storedDate(birth);
    const QDate a = storedDate(at);
    if (!b.isValid() || !a.isValid() || a < b) return QString();
    int years = a.year() - b.year();
    if (a.month() < b.month() || (a.month() == b.month() && a.day() < b.day())) --years;
    if (years >= 1) return QString::number(years);
    int months = (a.year() - b.year()) * 12 + a.month() - b.month();
    if (a.day() < b.day()) --months;
    if (months >= 1) return QString::number(months) + QStringLiteral(" mo");
    return QString::number(b.daysTo(a)) + QStringLiteral(" d");
}

WorklistGridRows::WorklistGridRows(WorklistRows rows, const QDate& today, bool imageAvailability,
                                   bool imageFlagInColumn2, bool emailDetails)
    : format_(std::move(rows), today, imageAvailability, imageFlagInColumn2, emailDetails) {
    // The few status letters' words, made once for every row.
    for (const QString& letter : {kCancelled, kPending, kDraft, kVerified, kReleased, kExamOngoing}) {
        const QString word = StatusText(letter);
        words_.push_back({letter, word, word + QStringLiteral(" + PACS")});
    }
}

QString WorklistGridRows::text(int row, int field) const {
    // Only the status-text column is replaced; every other column is the formatter's cell.
    if (field != colStatusText) return format_.cell(row, field);
    const QString flag = format_.cell(row, colStatusText);
    const QString letter = format_.cell(row, colStatusLetter).trimmed();
    for (const Word& w : words_)
        if (w.letter == letter)
            return flag == QLatin1String("True") || flag == QLatin1String("1") ? w.withPacs : w.text;
    return flag;
}

// Answers -1 when there is no open connection, no row or no TotalPending field. It answers 0 for a
// null or non-positive total and 1 when the total is above zero.
int PendingWardRequests() {
    if (!db::hasConnection() || !db::connection().isOpen()) return -1;
    const db::Recordset rs = common::GetCheckPendingSQL().run();
    if (rs.isEmpty() || !rs.hasField(QStringLiteral("TotalPending"))) return -1;
    if (rs.isNull(QStringLiteral("TotalPending"))) return 0;
    return rs.text(QStringLiteral("TotalPending")).toDouble() > 0 ? 1 : 0;
}

// --- Status words and colours ---------------------------------------------------

namespace {
struct StatusEntry {
    const char* letter;
    const char* text;
    qint64 color;
};
// The colour numbers keep red in the low byte, as ColorFromNumber reads them.
const StatusEntry kStatuses[] = {
    {"R", "Cancelled", 8438015}, {"X", "Pending", 16761024},   {"Y", "Draft", 16744703},
    {"V", "Verified", 8454016},  {"Re", "Released", 16776960}, {"Ex", "Ongoing Exam", 8454143},
};
// Matches letters exactly, so "re" or " R" finds nothing and gives an empty word and an invalid
// colour.
const StatusEntry* findStatus(const QString& letter) {
    for (const StatusEntry& e : kStatuses)
        if (letter == QLatin1String(e.letter)) return &e;
    return nullptr;
}
} // namespace

QString StatusText(const QString& letter) {
    const StatusEntry* e = findStatus(letter);
    return e ? QString::fromLatin1(e->text) : QString();
}

QColor StatusColor(const QString& letter) {
    const StatusEntry* e = findStatus(letter);
    return e ? ColorFromNumber(e->color) : QColor();
}

QColor ColorFromNumber(qint64 n) {
    // Negative numbers and numbers above 0xFFFFFF give an invalid colour.
    if (n < 0 || n > 0xFFFFFF) return QColor();
    // The low byte is red, then green, then blue: 0x0000FF is pure red and 0xFF0000 is pure blue.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The inverse of ColorFromNumber: red 255 gives 255, and blue 1 gives 65536.
qint64 NumberFromColor(const QColor& c) { return c.red() + 256 * c.green() + 65536 * qint64(c.blue()); }

} // namespace worklist
