/*
 * Finds exam requests through one of three stored procedures, chosen by CancelMode and by whether
 * the kind searches by file number. When the typed text finds nothing, it falls back to the shared
 * request pick dialog and re-reads with the dialog's result code. In cancel mode, any row the
 * dialog refuses as paid fails the look-up. The rows then fill a copy that replaces the object
 * only at the end: the joining kinds concatenate every row, and Validate keeps the first. Database
 * errors are shown and return false.
 */
#include "clsRequestSearch.h"

#include "LookupProtocol.h"
#include "frmSearchRequest.h"

#include <db/error.h>
#include <platform/convert.h>

namespace lookup {

namespace {
const QString kRequestProc = QStringLiteral("VIZIVEDUR..spRadio_SearchRequest");
const QString kCancelProc = QStringLiteral("VIZIVEDUR..spRadio_SearchRequestCancel_New");
const QString kFileNumProc = QStringLiteral("VIZIVEDUR..spRadio_SearchRequestFileNum");
} // namespace

bool clsRequestSearch::Validate(const QString& c) { return run(Kind::Request, c); }
bool clsRequestSearch::ValidateORNum(const QString& c) { return run(Kind::RequestOR, c); }
bool clsRequestSearch::ValidateFileNum(const QString& c) { return run(Kind::FileNum, c); }
bool clsRequestSearch::ValidateFileNumOR(const QString& c) { return run(Kind::FileNumOR, c); }

bool clsRequestSearch::run(Kind kind, const QString& criteria) {
    const bool fileNum = kind == Kind::FileNum || kind == Kind::FileNumOR;
    // Example: with CancelMode on, every kind uses the cancel procedure. With it off, FileNum and
    // FileNumOR use the file-number procedure, and Request and RequestOR use the request
    // procedure.
    const QString proc = CancelMode ? kCancelProc : (fileNum ? kFileNumProc : kRequestProc);
    // First-read modes are 1 for FileNum, 3 for FileNumOR and 0 for the other two. The re-read
    // after a pick uses 3 only for FileNumOR, so FileNum reads with 1 but re-reads with 0.
    const QString firstMode = kind == Kind::FileNum     ? QStringLiteral("1")
                              : kind == Kind::FileNumOR ? QStringLiteral("3")
                                                        : QStringLiteral("0");
    const QString rereadMode = kind == Kind::FileNumOR ? QStringLiteral("3") : QStringLiteral("0");
    try {
        db::Recordset rs = Statement(proc, {firstMode, RevenueID, criteria}).run();
        QString picked; // the requests marked in the dialog, when this search opened it
        if (rs.isEmpty()) {
            frmSearchRequest& dlg = frmSearchRequest::instance();
            dlg.CancelMode = CancelMode;
            if (kind == Kind::Request)
                dlg.FormTitle =
                    CancelMode ? QStringLiteral("Request Cancellation") : QStringLiteral("Request for Result Entry");
            else
                dlg.FormTitle = CancelMode ? QStringLiteral("Requests for Cancellation")
                                           : QStringLiteral("Requests for Result Entry");
            dlg.Criteria = criteria;
            // The dialog gets the same procedure choice, with the placeholder arguments @A and @B
            // where the direct read passes the mode and the criteria.
            dlg.Query = Statement(CancelMode ? kCancelProc : (fileNum ? kFileNumProc : kRequestProc),
                                  {QStringLiteral("@A"), RevenueID, QStringLiteral("@B")});
            // Only the plain request kind hands the dialog the procedure name, with a trailing
            // space.
            if (kind == Kind::Request) dlg.SP = (CancelMode ? kCancelProc : kRequestProc) + QLatin1Char(' ');
            dlg.Show();
            // A pick the dialog does not report as valid returns false with the object unchanged.
            if (!dlg.Valid()) return false;
            picked = dlg.RequestNumbers();
            // The department chosen with the dialog's buttons when there is
            // one; else the look-up's own.
            QString dept = RevenueID;
            if (kind == Kind::Request && !dlg.strRevenueID().isEmpty()) dept = dlg.strRevenueID();
            // Re-reads by the dialog's result code under the re-read mode, not the first-read
            // mode.
            rs = Statement(proc, {rereadMode, dept, dlg.ResultCode()}).run();
            // A re-read that finds nothing is no success: nothing changes.
            if (rs.isEmpty()) return false;
        }

        // A paid slip found by its number typed whole is refused as when it
        // is picked from the list.
        if (CancelMode) {
            // Every row is checked, so one paid slip among several refuses the whole set.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                if (frmSearchRequest::refusedAsPaid(rs.text(QStringLiteral("RefNum")))) return false;
        }

        // Filled into a copy, so that a failure half-way changes nothing.
        clsRequestSearch n = *this;
        // Example: rows R1, R2 and R3 under a joining kind give RequestNum "R1|R2|R3", with examid
        // joined by " | " and Exam by " / ". For Kind::Request the loop stops after R1.
        const bool join = kind != Kind::Request;
        QString requestNum, examid, exam;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // The first row alone supplies the single-valued fields; later rows only extend the
            // joined ones.
            if (requestNum.isEmpty()) {
                requestNum = rs.text(QStringLiteral("RequestNum"));
                n.refNum_ = rs.text(QStringLiteral("RefNum"));
                n.hospNum_ = rs.text(QStringLiteral("HospNum"));
                n.idNum_ = rs.text(QStringLiteral("IdNum"));
                examid = rs.text(QStringLiteral("examid"));
                exam = rs.text(QStringLiteral("Exam"));
                n.sectionID_ = rs.text(QStringLiteral("SectionID"));
                n.doctorID_ = rs.text(QStringLiteral("DoctorID"));
                n.status_ = rs.text(QStringLiteral("Status"));
                // A null TransDate clears both date and time rather than keeping the previous
                // request's values.
                if (rs.isNull(QStringLiteral("TransDate"))) {
                    n.transDate_.clear();
                    n.transTime_.clear();
                } else {
                    const QDateTime t = rs.toDateTime(QStringLiteral("TransDate"));
                    n.transDate_ = platform::Format(t, QStringLiteral("mm/dd/yyyy"));
                    n.transTime_ = platform::Format(t, QStringLiteral("hh:nn AM/PM"));
                }
            } else if (join) {
                requestNum += QLatin1Char('|') + rs.text(QStringLiteral("RequestNum"));
                examid += QStringLiteral(" | ") + rs.text(QStringLiteral("examid"));
                exam += QStringLiteral(" / ") + rs.text(QStringLiteral("Exam"));
            } else {
                break;
            }
        }
        n.requestNum_ = requestNum;
        // Stays empty when the first read found the request, because picked is set only on the
        // dialog path.
        n.pickedRequestNumbers_ = picked;
        n.examid_ = examid;
        n.exam_ = exam;
        *this = n;
        return true;
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        return false;
    }
}

} // namespace lookup
