#pragma once
// An exam of the department's price list: its master record (LoadExam), its
// result form format (LoadExam_OtherDEtails) and its fixed-rate flag
// (ISExamFixRate). A load that finds nothing resets what it would have
// filled, so no caller reads another exam's values.
#include <platform/money.h>

#include <QString>

namespace lookup {

class clsLoadExam {
public:
    QString ResultCode() const { return resultCode_; }
    void LoadExam_OtherDEtails(const QString& ExamCode, const QString& RevenueID);
    void LoadExam(const QString& ExamCode);
    QString RevenueID; // stored; the loads use CurrentRevenueID

    QString examid() const { return examid_; }
    QString Exam() const { return exam_; }
    QString SectionID() const { return sectionID_; }
    QString Section() const { return section_; }
    platform::Money RateA() const { return rate_[0]; }
    platform::Money RateB() const { return rate_[1]; }
    platform::Money RateC() const { return rate_[2]; }
    platform::Money RateD() const { return rate_[3]; }
    platform::Money RateE() const { return rate_[4]; }
    platform::Money RateF() const { return rate_[5]; }
    platform::Money RateG() const { return rate_[6]; }
    platform::Money RateH() const { return rate_[7]; }
    platform::Money RateI() const { return {}; }
    platform::Money RateJ() const { return {}; }
    platform::Money RateK() const { return {}; }
    platform::Money RateL() const { return {}; }
    platform::Money RateM() const { return {}; }
    platform::Money RateN() const { return {}; }
    QString Status() const { return status_; }
    QString ReportGroup() const { return reportGroup_; }
    QString ReportGroupName() const { return reportGroupName_; }
    bool Found() const { return found_; }
    QString Classification() const { return classification_; }
    bool FixRate() const { return fixRate_; }

    // True unless the exam's flag is exactly "N" (a missing exam counts as fixed).
    bool ISExamFixRate(const QString& RevenueID, const QString& ExamCode);

private:
    QString resultCode_, examid_, exam_, sectionID_, section_, status_, reportGroup_, reportGroupName_, classification_;
    platform::Money rate_[8];
    bool found_ = false, fixRate_ = false;
};

// The session-wide instance.
clsLoadExam& ExamLoader();

} // namespace lookup
