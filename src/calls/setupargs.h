#pragma once
// The arguments of the set-up saves, by name. As with the charging saves
// (saveargs.h), each call keeps its positional text values on the wire, and
// fromArgs refuses a call with another number of values.
#include <QString>
#include <QStringList>
#include <array>

namespace calls {

// The price list's class values, classes A to N.
using ClassValues = std::array<QString, 14>;

// spRadio_SaveExamBuild: an exam of a section's price list. 22 values:
// revenue code, exam code ("NEW" for a new one), name, section code, the
// class values A to N, status, build-type letter, format code, default film.
// The site that prices classes A to H only sends 16: A to E, the status,
// type, format and film, then F, G and H; I to N are not sent.
struct ExamBuildArgs {
    QString RevenueID, ExamID, Name, SectionID;
    ClassValues Classes;
    QString Status, BuildType, FormatID, FilmID;
    bool ClassesAToH = false; // the 16-value form

    // The number of classes the call carries: 8 or 14.
    int classCount() const { return ClassesAToH ? 8 : 14; }

    QStringList toArgs() const;
    static ExamBuildArgs fromArgs(const QStringList& a);
    bool operator==(const ExamBuildArgs&) const = default;
};

// Vizivedur_SaveRevenues (10 values): a section of the department: type ID,
// description, revenue ID, form keyword, department code, section name,
// suffix of its request numbers, active and common ("1"/"0"), location.
struct SectionArgs {
    QString TypeID, Description, RevenueID, Form, DepartmentCode, SectionName, Suffix, Active, Common, LocationID;

    QStringList toArgs() const;
    static SectionArgs fromArgs(const QStringList& a);
    bool operator==(const SectionArgs&) const = default;
};

} // namespace calls
