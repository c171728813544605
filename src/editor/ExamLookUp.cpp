/*
 * Runs the session's shared code search in search mode for one exam kind and turns the record that
 * the listing filled into a code and name pair, or into nothing when the search reports no pick.
 */
#include "ExamLookUp.h"

#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <memory>

namespace editor {

std::optional<PickedExam> PickExam(int kind, const QString& text) {
    Session& s = session();
    // The code search is created on first use and kept in the session, so later look-ups reuse the
    // same object and its settings.
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    suite::clsCodeSearch& cs = *s.CodeSearch;
    cs.SearchMode = true;
    if (kind == suite::ListOtherRevenue) cs.OtherSectionID = s.CurrentRevenueID;
    QString criteria = text;
    if (!cs.SearchListing(criteria, kind)) return std::nullopt;
    // Any kind not named below reads the other-revenue record.
    switch (kind) {
    case suite::ListCTExams: return PickedExam{cs.CTExamRecord.ResultCode, cs.CTExamRecord.CTExam};
    case suite::ListXRayExams: return PickedExam{cs.XRayExamRecord.ResultCode, cs.XRayExamRecord.XRAYExam};
    case suite::ListUltrasoundExams: return PickedExam{cs.UltraSoundRecord.ResultCode, cs.UltraSoundRecord.ULTRAExam};
    case suite::ListNuclearExams: return PickedExam{cs.NuclearExamRecord.ResultCode, cs.NuclearExamRecord.NuclearExam};
    default: return PickedExam{cs.OtherRevenueRecord.ResultCode, cs.OtherRevenueRecord.otherrevenue};
    }
}

} // namespace editor
