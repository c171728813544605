#pragma once
// An exam request of one department by request number, or picked in the
// request pick dialog when the number finds nothing. One or more rows of the
// first statement count as found; the joining methods join every row's
// request number, exam code and exam.
#include <QString>

namespace lookup {

class clsRequestSearch {
public:
    bool ValidateORNum(const QString& Criteria);
    bool Validate(const QString& Criteria);
    bool ValidateFileNumOR(const QString& Criteria);
    bool ValidateFileNum(const QString& Criteria);

    QString RevenueID;
    bool CancelMode = false;

    QString RequestNum() const { return requestNum_; }
    QString RefNum() const { return refNum_; }
    QString HospNum() const { return hospNum_; }
    QString IdNum() const { return idNum_; }
    QString examid() const { return examid_; }
    QString Exam() const { return exam_; }
    QString SectionID() const { return sectionID_; }
    QString DoctorID() const { return doctorID_; }
    QString Status() const { return status_; }
    QString TransDate() const { return transDate_; } // "mm/dd/yyyy"
    QString TransTime() const { return transTime_; } // "hh:nn AM/PM"
    // The request numbers marked in the pick dialog ("|"-joined) when this
    // search opened it; empty when the first statement found the request.
    QString PickedRequestNumbers() const { return pickedRequestNumbers_; }

private:
    enum class Kind { Request, RequestOR, FileNum, FileNumOR };
    bool run(Kind kind, const QString& criteria);

    QString requestNum_, refNum_, hospNum_, idNum_, examid_, exam_, sectionID_, doctorID_, status_, transDate_,
        transTime_, pickedRequestNumbers_;
};

} // namespace lookup
