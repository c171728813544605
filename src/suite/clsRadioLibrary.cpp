/*
 * Builds the radiology library's searchable objects from a ProgID and runs their server look-ups.
 * The base class answers code look-ups through the common search procedure with its kind, a use
 * argument and RevenueID. Patient objects use the patient-list procedure, and file-number objects
 * use the file-number procedure scoped to RevenueID. Each object offers an exact check, a record
 * load into its public fields, and count and list templates for a pick window. A check counts as a
 * match only when exactly one row comes back.
 */
#include "clsRadioLibrary.h"

#include <db/db.h>

namespace suite {

namespace {

// The common search procedure's second argument selects the use: "1" for the exact look-up, "2"
// for the count and "0" for the list.
const QString kSearch = QStringLiteral("Vizivedur..spRadio_LibrarySearch");
const QString kPatients = QStringLiteral("Vizivedur..spRadio_LibraryPatientList");
const QString kFileNums = QStringLiteral("Vizivedur..spRadio_LibraryFileNumList");

class CodeObject : public RadioLibraryObject {
public:
    // Code objects (interpretations, sections, employees) differ only in kind and caption and
    // inherit the common look-ups.
    CodeObject(const char* kind, const char* caption)
        : RadioLibraryObject(QLatin1String(kind)), caption_(QLatin1String(caption)) {}
    QString SearchCaption() const override { return caption_; }

private:
    QString caption_;
};

class PatientObject : public RadioLibraryObject {
public:
    PatientObject(const char* kind, const char* caption, const char* current)
        : RadioLibraryObject(QLatin1String(kind)), caption_(QLatin1String(caption)), current_(QLatin1String(current)) {}
    QString SearchCaption() const override { return caption_; }
    QString CurrentCaption() const override { return current_; }
    // Valid only with exactly one row, so two patients matching the criteria make it false.
    bool ValidatePatient(const QString& criteria) override {
        return db::call(kPatients, {kind_, QStringLiteral("1"), QStringLiteral("1"), criteria}).rowCount() == 1;
    }
    void FillUpProperty(const QString& criteria) override {
        // Passes "0" as the current flag, so the record is looked up beyond current registrations
        // or admissions.
        const db::Recordset r = db::call(kPatients, {kind_, QStringLiteral("0"), QStringLiteral("1"), criteria});
        // No row leaves the earlier record's fields as they were.
        if (r.isEmpty()) return;
        IdNum = r.text(QStringLiteral("IdNum"));
        HospNum = r.text(QStringLiteral("HospNum"));
        LastName = r.text(QStringLiteral("LastName"));
        FirstName = r.text(QStringLiteral("FirstName"));
        MiddleName = r.text(QStringLiteral("MiddleName"));
        // Code is the patient's IdNum, and Description joins the names: last name A and first name
        // B give "A, B".
        Code = IdNum;
        Description = LastName + QStringLiteral(", ") + FirstName;
    }
    // Leaves all three patient-list placeholders after the kind.
    ProcCall SearchQuery() const override {
        return {kPatients, {kind_, QStringLiteral("#1"), QStringLiteral("#2"), QStringLiteral("#3")}};
    }

private:
    QString caption_, current_;
};

// The section's file numbers, found by the patient's last name: one patient
// of that name is found at once, others are chosen from the patient list
// (by last name, or by the number itself).
class FileNumObject : public RadioLibraryObject {
public:
    FileNumObject() : RadioLibraryObject(QStringLiteral("FILENUM")) {}
    QString SearchCaption() const override { return QStringLiteral("File Numbers"); }
    bool ValidatePatient(const QString& criteria) override { return list("0", criteria).rowCount() == 1; }
    // `criteria` is a number chosen from the list, or the last name of the
    // one patient found at once.
    void FillUpProperty(const QString& criteria) override {
        // Tries type "1" first, then type "0" (the look-up ValidatePatient uses), so either form
        // of the criteria loads a record.
        db::Recordset r = list("1", criteria);
        if (r.isEmpty()) r = list("0", criteria);
        if (r.isEmpty()) return;
        Code = r.text(QStringLiteral("FileNum"));
        HospNum = r.text(QStringLiteral("HospNum"));
        // For file numbers, Description carries the hospital number.
        Description = HospNum;
        LastName = r.text(QStringLiteral("LastName"));
        FirstName = r.text(QStringLiteral("FirstName"));
        MiddleName = r.text(QStringLiteral("MiddleName"));
    }
    ProcCall SearchQuery() const override {
        // Only the search type and text are placeholders; the section is bound from RevenueID when
        // the template is made.
        return {kFileNums, {RevenueID, QStringLiteral("#2"), QStringLiteral("#3")}};
    }

private:
    // Both file-number look-ups are scoped to RevenueID.
    db::Recordset list(const char* type, const QString& text) const {
        return db::call(kFileNums, {RevenueID, QLatin1String(type), text});
    }
};

} // namespace

bool RadioLibraryObject::Validate(const QString& criteria) {
    return db::call(kSearch, {kind_, QStringLiteral("1"), RevenueID, criteria}).rowCount() == 1;
}

// Code objects treat a patient check like a plain one.
bool RadioLibraryObject::ValidatePatient(const QString& criteria) { return Validate(criteria); }

// Runs the same exact look-up as Validate; with no row the fields keep their earlier values.
void RadioLibraryObject::FillUpProperty(const QString& criteria) {
    const db::Recordset r = db::call(kSearch, {kind_, QStringLiteral("1"), RevenueID, criteria});
    if (r.isEmpty()) return;
    Code = r.text(QStringLiteral("Code"));
    Description = r.text(QStringLiteral("Description"));
    // An employee's record names the person.
    if (r.hasField(QStringLiteral("LastName"))) {
        LastName = r.text(QStringLiteral("LastName"));
        FirstName = r.text(QStringLiteral("FirstName"));
        MiddleName = r.text(QStringLiteral("MiddleName"));
    }
}

// Counts with the current SearchCriteria, using "2".
ProcCall RadioLibraryObject::SearchCount() const {
    return {kSearch, {kind_, QStringLiteral("2"), RevenueID, SearchCriteria}};
}

ProcCall RadioLibraryObject::SearchQuery() const {
    // The "##" placeholder marks where the common search list's text goes.
    return {kSearch, {kind_, QStringLiteral("0"), RevenueID, QStringLiteral("##")}};
}

// Delegates to Validate, which FileNumObject does not override, so this runs the common search
// with kind FILENUM.
bool RadioLibraryObject::Found(const QString& fileNum) { return Validate(fileNum); }

std::unique_ptr<RadioLibraryObject> CreateRadioLibraryObject(const QString& progId) {
    const QString id = progId.trimmed();
    // The match ignores case and blanks around the ID: " ombrel.clsradiosection " yields the
    // section object.
    auto is = [&id](const char* name) { return id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("Ombrel.clsInterpretation")) return std::make_unique<CodeObject>("INTERPRETATION", "Coded Interpretation");
    if (is("Ombrel.clsRadioSection")) return std::make_unique<CodeObject>("SECTION", "Sections");
    if (is("Ombrel.clsRadioEmployee")) return std::make_unique<CodeObject>("EMPLOYEE", "Employees");
    if (is("Ombrel.clsOutpatientSearch"))
        return std::make_unique<PatientObject>("OUTPATIENT", "Registered Outpatients", "Current Registration Only");
    if (is("Ombrel.clsInpatientSearch"))
        return std::make_unique<PatientObject>("INPATIENT", "Confined Patients", "Current Admissions Only");
    if (is("Ombrel.clsFileNumSearch")) return std::make_unique<FileNumObject>();
    // An unknown ProgID gives nullptr, so callers must check the result before use.
    return nullptr;
}

} // namespace suite
