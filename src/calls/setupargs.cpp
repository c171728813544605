/*
 * Converts the set-up saves between named fields and the positional text values of their calls.
 * Each fromArgs first checks the count with expect, then reads the places in the same order that
 * its toArgs writes them.
 */
#include "setupargs.h"

#include "callreader.h"

namespace calls {

QStringList ExamBuildArgs::toArgs() const {
    QStringList a{RevenueID, ExamID, Name, SectionID};
    // The class values sit on both sides of the four fixed values. In the 16-value form, classes A
    // to E (5) come first and F to H follow the film. In the 22-value form all 14 come first, and
    // the final loop adds none because first already equals classCount().
    const int first = ClassesAToH ? 5 : 14;
    for (int i = 0; i < first; ++i) a << Classes[i];
    a << Status << BuildType << FormatID << FilmID;
    for (int i = first; i < classCount(); ++i) a << Classes[i];
    return a;
}

ExamBuildArgs ExamBuildArgs::fromArgs(const QStringList& a) {
    expect(a, {16, 22}, "spRadio_SaveExamBuild");
    Reader r(a);
    ExamBuildArgs x;
    // The count alone picks the form; expect has already refused anything but 16 or 22.
    x.ClassesAToH = a.size() == 16;
    r.read({&x.RevenueID, &x.ExamID, &x.Name, &x.SectionID});
    const int first = x.ClassesAToH ? 5 : 14;
    for (int i = 0; i < first; ++i) x.Classes[i] = r.next();
    r.read({&x.Status, &x.BuildType, &x.FormatID, &x.FilmID});
    for (int i = first; i < x.classCount(); ++i) x.Classes[i] = r.next();
    return x;
}

QStringList SectionArgs::toArgs() const {
    return {TypeID, Description, RevenueID, Form, DepartmentCode, SectionName, Suffix, Active, Common, LocationID};
}

SectionArgs SectionArgs::fromArgs(const QStringList& a) {
    expect(a, {10}, "Vizivedur_SaveRevenues");
    Reader r(a);
    SectionArgs x;
    r.read({&x.TypeID, &x.Description, &x.RevenueID, &x.Form, &x.DepartmentCode, &x.SectionName, &x.Suffix, &x.Active,
            &x.Common, &x.LocationID});
    return x;
}

} // namespace calls
