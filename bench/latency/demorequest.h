#pragma once
// The demo's out-patient REYES, ANTONIO (D0010, doctor LD01) asking for ten
// exams: the request the benchmarks save (one line builder for all of them).
#include <charging/ChargeSave.h>

#include <functional>

namespace bench {

struct DemoExam {
    QString department, code, name, amount;
};

// Ten lines, line i (from 0) the exam `examOf(i)` gives, one of each.
inline charging::ChargeRequest demoOutPatientRequest(const std::function<DemoExam(int)>& examOf) {
    charging::ChargeRequest in;
    in.Header.HospNum = QStringLiteral("D0010");
    in.Header.IdNum = QStringLiteral("910010B");
    in.Header.LastName = QStringLiteral("REYES");
    in.Header.FirstName = QStringLiteral("ANTONIO");
    in.Header.DoctorID = QStringLiteral("LD01");
    for (int i = 0; i < 10; ++i) {
        const DemoExam e = examOf(i);
        charging::RequestItem l;
        l.Row = i + 1;
        l.Department = e.department;
        l.Code = e.code;
        l.Exam = e.name;
        l.Quantity = QStringLiteral("1");
        l.Amount = e.amount;
        in.Lines << l;
    }
    return in;
}

} // namespace bench
