#pragma once
// An exam of the department's price list: its master record (LoadExam), its
// result form format (LoadExam_OtherDEtails) and its fixed-rate flag
// (ISExamFixRate). A load that finds nothing resets what it would have
// filled, so no caller reads another exam's values.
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
    double RateA() const { return rate_[0]; }
    double RateB() const { return rate_[1]; }
    double RateC() const { return rate_[2]; }
    double RateD() const { return rate_[3]; }
    double RateE() const { return rate_[4]; }
    double RateF() const { return rate_[5]; }
    double RateG() const { return rate_[6]; }
    double RateH() const { return rate_[7]; }
    double RateI() const { return 0; }
    double RateJ() const { return 0; }
    double RateK() const { return 0; }
    double RateL() const { return 0; }
    double RateM() const { return 0; }
    double RateN() const { return 0; }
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
    double rate_[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    bool found_ = false, fixRate_ = false;
};

// The session-wide instance.
clsLoadExam& ExamLoader();

} // namespace lookup
