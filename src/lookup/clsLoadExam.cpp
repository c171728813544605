/*
 * LoadExam reads an exam of the session's CurrentRevenueID into a copy and assigns the copy back
 * only at the end. LoadExam_OtherDEtails sets only the result form code. ISExamFixRate picks its
 * table from the revenue ID it is given. ExamLoader hands out one shared instance, so results of
 * one load stay visible to later readers.
 */
#include "clsLoadExam.h"

#include "Statement.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <platform/processstate.h>

namespace lookup {

void clsLoadExam::LoadExam(const QString& code) {
    const db::Recordset r =
        Statement(QStringLiteral("VIZIVEDUR..spRadio_LoadExamEntry"), {session().CurrentRevenueID, code}).run();
    // Works on a copy, so if reading a column throws, *this still holds the previous exam.
    clsLoadExam n = *this;
    n.found_ = !r.isEmpty();
    if (r.isEmpty()) {
        // Nothing of an earlier exam is left to be read as this one's.
        n.examid_.clear();
        n.exam_.clear();
        n.sectionID_.clear();
        n.section_.clear();
        for (platform::Money& v : n.rate_) v = {};
        n.status_.clear();
        // These are the same defaults a found row gets with a null Classification or a FixRate
        // other than "N".
        n.classification_ = QStringLiteral("A");
        n.fixRate_ = true;
        n.reportGroupName_.clear();
        n.reportGroup_.clear();
    } else {
        n.examid_ = r.text(QStringLiteral("examid"));
        n.exam_ = r.text(QStringLiteral("Exam"));
        n.sectionID_ = r.text(QStringLiteral("SectionID"));
        n.section_ = r.text(QStringLiteral("Section"));
        static const char* rates[8] = {"RateA", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"};
        // The eight columns fill rate_[0] to rate_[7], behind RateA to RateH; RateI to RateN are
        // always zero.
        for (int i = 0; i < 8; ++i) n.rate_[i] = platform::Money::fromVariant(r.value(QLatin1String(rates[i])));
        n.status_ = r.text(QStringLiteral("Status"));
        n.classification_ =
            r.isNull(QStringLiteral("Classification")) ? QStringLiteral("A") : r.text(QStringLiteral("Classification"));
        // Only the exact text "N" turns fixing off. An empty or null flag reads as fixed.
        n.fixRate_ = r.text(QStringLiteral("FixRate")) != QLatin1String("N");
        n.reportGroupName_ = r.text(QStringLiteral("ReportGroupName"));
        n.reportGroup_ = r.text(QStringLiteral("ReportGroup"));
    }
    *this = n;
}

void clsLoadExam::LoadExam_OtherDEtails(const QString& code, const QString& revenueID) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT FORMTYPE FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"), {revenueID, code});
    // No price-list row: no form format, so the ordinary result window opens.
    resultCode_ = r.isEmpty() ? QString() : r.text(QStringLiteral("FORMTYPE"));
}

bool clsLoadExam::ISExamFixRate(const QString& revenueID, const QString& code) {
    ui::host().doEvents();
    QString sql;
    db::Params params{code};
    // CT, XR, US and NU each query their own exam table by code alone. Any other ID, for example
    // "MR", uses the price list with the session's CurrentRevenueID as the second parameter, not
    // the RevenueID passed in.
    if (revenueID == QLatin1String("CT")) sql = QStringLiteral("SELECT FixRate FROM tbCoCTExam WHERE CTExamID = ?");
    else if (revenueID == QLatin1String("XR"))
        sql = QStringLiteral("SELECT FixRate FROM tbCoXrayExam WHERE XrayExamID = ?");
    else if (revenueID == QLatin1String("US"))
        sql = QStringLiteral("SELECT FixRate FROM tbCoUltraExam WHERE UltraExamID = ?");
    else if (revenueID == QLatin1String("NU"))
        sql = QStringLiteral("SELECT FixRate FROM tbCoNucExam WHERE UltraExamID = ?");
    else {
        sql = QStringLiteral("SELECT FixRate FROM tbBillExamListing WHERE ItemID = ? AND RevenueID = ?");
        params << session().CurrentRevenueID;
    }
    const db::Recordset r = db::open(sql, params);
    // With no row the answer is true. A flag of "Y" or "" is true, and "N" is false.
    const bool answer = r.isEmpty() || r.text(QStringLiteral("FixRate")) != QLatin1String("N");
    ui::host().doEvents();
    return answer;
}

clsLoadExam& ExamLoader() { return platform::processWide<clsLoadExam>(); }

} // namespace lookup
