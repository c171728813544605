#pragma once
// The department work-list statement: which requests the list shows under
// the user's filters, with the computed status of each, and the 30 grid
// cells of a listed request.
//
// The statement is built from a WorklistFilter (a plain value the window
// fills from its controls and settings) with every typed text bound as a
// parameter, so that any text is matched literally. The status filter is
// applied to the computed status, then the rows are ordered by the chosen
// sort and only then is a row limit taken, so a limited list holds the
// newest (or first by name) rows that pass every filter.
#include <db/connection.h>
#include <db/recordset.h>
#include <platform/grid/flexgrid.h>

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

namespace worklist {

// Status letters of the list (column 1 of the grid).
inline const QString kPending = QStringLiteral("X");
inline const QString kDraft = QStringLiteral("Y");
inline const QString kVerified = QStringLiteral("V");
inline const QString kCancelled = QStringLiteral("R");
inline const QString kReleased = QStringLiteral("Re");
inline const QString kExamOngoing = QStringLiteral("Ex");
inline const QString kResultOpen = QStringLiteral("ONGOING");

struct WorklistFilter {
    // Dates: without allDates, requests of startDate to endDate (whole days).
    bool allDates = false;
    QDate startDate, endDate;
    // Row limit over all dates: "A" every row, "B" 50, "C" 100.
    QString rowLimit = QStringLiteral("C");

    // Statuses: without allStatuses only the listed letters.
    bool allStatuses = true;
    QStringList statuses;

    // Revenue codes of the sections listed (none listed: no rows).
    QStringList sections;

    // Patient text: a number when it starts with a digit, else
    // "last name, first name" (each a prefix).
    QString patient;
    bool patientNumberIsXrayNum = false; // the site files patients by X-ray number
    QString hospNum, resident, accession;
    QString radiologist, coRadiologist;

    // Exams (only with searchByExam): codes separated by commas, or a part
    // of the exam's name.
    bool searchByExam = false;
    bool examByCode = true;
    QString exams;

    // Report body: the sections (revenue code, result table) whose results
    // are searched for the text; an empty text searches nothing.
    QString reportBody;
    QList<QPair<QString, QString>> reportBodyTables;

    bool statOnly = false; // "Stat/Special" (wins over routine)
    bool routineOnly = false; // "Routine/Regular"
    bool forEmail = false; // verified requests marked for e-mail only
    bool pemeOnly = false;
    bool excludeSupplies = false;
    QString myPatientsDoctor; // non-empty: only this doctor's patients
    bool currentPatientsOnly = false;

    // Numbered settings that change the status column and the image columns.
    bool resultOpenMark = false; // 22: "ONGOING" while a user has the result open
    bool examInProgress = false; // 46: "Ex" while the exam runs
    bool imageAvailability = false; // 25: image columns from the picture archive

    enum SortField { ByTransDate = 0, ByPatientName = 1 };
    SortField sortField = ByPatientName;
    bool descending = true;
};

struct Statement {
    QString sql;
    db::Params params;
};

// "Lastname, Firstname" split at the first comma, each part trimmed.
QPair<QString, QString> SplitPatientName(const QString& text);
// Exam codes of the by-code exam box: separated by commas, blanks trimmed,
// empty pieces dropped.
QStringList SplitExamCodes(const QString& text);
// Row limit of a filter (0: none).
int RowLimit(const WorklistFilter& f);

// The statement; `now` is the server's time (today's requests and results).
// With gridColumns the same rows in the same order, with only the fields the
// grid shows: no separate status code, no procedure date without image
// look-up, and the patient's name as one field (PatientName).
Statement BuildWorklistStatement(const WorklistFilter& f, const QDateTime& now, bool gridColumns = false);
// Runs it on the session's connection. Throws db::Error.
db::Recordset RunWorklist(const WorklistFilter& f);

// The rows of a work-list run as the texts the list reads (a NULL reads as
// an empty text), held compactly: a row's cells in one text of its own
// (where each cell ends, then the cells' texts), so that a list of many
// thousand rows is one allocation a row to make and to free, not one a cell.
class WorklistRows {
public:
    WorklistRows() = default;
    explicit WorklistRows(const db::Recordset& rs);
    int rowCount() const { return int(rows_.size()); }
    int fieldCount() const { return int(fields_.size()); }
    // A field's number, -1 when the rows have no such field.
    int indexOf(const QString& field) const;
    QStringView view(int row, int field) const;
    QString text(int row, int field) const { return view(row, field).toString(); }

    // Adds the rows of a later page of the same run.
    void append(const WorklistRows& more);

private:
    friend WorklistRows ReadWorklist(const WorklistFilter& f);
    friend class WorklistPages;
    void append(const QVariantList& values);
    QStringList fields_;
    std::vector<QString> rows_;
};
// The same run read straight into the compact rows (the grid's list). Throws db::Error.
WorklistRows ReadWorklist(const WorklistFilter& f);

// A work-list run read in pages of the statement's order, so that a window
// shows the first rows before the rest are read: the one statement is read
// forward (db::Cursor) on the session's connection, a page at a time, while
// that connection runs its other statements between the pages; it ends
// when the last row is read, when a read fails, or when the object goes
// (a new search, the window closed).
class WorklistPages {
public:
    explicit WorklistPages(const WorklistFilter& f);
    ~WorklistPages();
    // The next `count` rows (fewer, or none, at the end). Throws db::Error;
    // after a failure the run is at its end.
    WorklistRows next(int count);
    // No rows are left to read.
    bool atEnd() const { return end_; }
    int rowsRead() const { return read_; }
    // The server's time the statement was built with (read once, with the
    // first page; invalid before it).
    const QDateTime& serverNow() const { return now_; }

private:
    WorklistFilter filter_;
    QDateTime now_;
    std::unique_ptr<db::Cursor> cursor_;
    int read_ = 0;
    bool end_ = false;
};

// The grid cells of listed requests (30 per row, in grid column order).
class WorklistRowFormatter {
public:
    // `today` fills the procedure date when images are not looked up;
    // imageFlagInColumn2 puts the image flag into column 2 (image colour
    // coding on); emailDetails fills column 29.
    WorklistRowFormatter(WorklistRows rows, const QDate& today, bool imageAvailability, bool imageFlagInColumn2,
                         bool emailDetails);
    WorklistRowFormatter(const db::Recordset& rs, const QDate& today, bool imageAvailability, bool imageFlagInColumn2,
                         bool emailDetails)
        : WorklistRowFormatter(WorklistRows(rs), today, imageAvailability, imageFlagInColumn2, emailDetails) {}
    int rowCount() const { return rows_.rowCount(); }
    QStringList cells(int row) const;
    // One of them (empty for a column past the last).
    QString cell(int row, int col) const;
    // The same cells joined by tabs.
    QString rowText(int row) const;

    // Text formats of the list (whatever the workstation's locale).
    static QString TransDateCell(const QString& stored); // yyyy/MM/dd HH:mm:ss
    static QString SortingDate(const QString& stored); // yyMMddHHmmss
    static QString TransactionDate(const QString& stored); // "Mar  4 2025  8:05AM"
    static QString DateMDY(const QString& stored); // mm/dd/yyyy
    static QString TimeOf(const QString& stored); // HH:mm:ss
    static QString AgeAt(const QString& birth, const QString& at);

private:
    WorklistRows rows_;
    QString today_;
    bool images_, flagInCol2_, email_;
    int fStatus, fSection, fTransDate, fIdNum, fHospNum, fLast, fFirst, fMiddle, fItem, fDesc, fRoom, fDoctor, fBirth,
        fSex, fRefNum, fRequestNum, fEdited, fTranscribed, fVerifiedBy, fClass, fVerifyDate, fResultDate, fReleased,
        fImage, fProcDate, fEmail, fName;
};

// The work-list grid's rows, read in place from a run's rows: a cell's text
// is made when the grid shows, sorts or reads it. The cells are the
// formatter's, except the status column (2), which holds the status word
// (" + PACS" added when the image flag in that column is set) for a known
// status letter.
class WorklistGridRows : public grid::RowSource {
public:
    WorklistGridRows(WorklistRows rows, const QDate& today, bool imageAvailability, bool imageFlagInColumn2,
                     bool emailDetails);
    WorklistGridRows(const db::Recordset& rows, const QDate& today, bool imageAvailability, bool imageFlagInColumn2,
                     bool emailDetails)
        : WorklistGridRows(WorklistRows(rows), today, imageAvailability, imageFlagInColumn2, emailDetails) {}
    int rowCount() const override { return format_.rowCount(); }
    QString text(int row, int field) const override;

private:
    struct Word {
        QString letter, text, withPacs;
    };
    const WorklistRowFormatter format_;
    std::vector<Word> words_;
};

// The new-request poll: 1 when ward requests are pending for the current
// department (or every section when sections are unified), 0 when none, -1
// when no answer could be had (no open connection, no TotalPending column).
// Throws db::Error when the statement fails.
int PendingWardRequests();

// Status word of a status letter ("Pending", ...; empty for other texts)
// and its colour (invalid for other texts).
QString StatusText(const QString& letter);
QColor StatusColor(const QString& letter);
// A colour number (red + 256 * green + 65536 * blue) as a colour.
QColor ColorFromNumber(qint64 number);
qint64 NumberFromColor(const QColor& c);

// Grid columns read by the row actions.
enum Column {
    colStatusLetter = 1,
    colStatusText = 2,
    colTransDate = 3,
    colAdmission = 4,
    colHospNum = 5,
    colPatient = 6,
    colItemCode = 7,
    colRoom = 10,
    colRequestNum = 16,
    colSection = 17,
    colProcedureDate = 24,
    colReleased = 27,
    colSortingDate = 28,
    colEmail = 29,
    kColumnCount = 30,
};

} // namespace worklist
