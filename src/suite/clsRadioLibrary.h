#pragma once
// The maker's radiology classes library: searchable objects created by name
// (ProgID "Ombrel.clsInterpretation", "Ombrel.clsRadioSection",
// "Ombrel.clsRadioEmployee", "Ombrel.clsOutpatientSearch",
// "Ombrel.clsInpatientSearch", "Ombrel.clsFileNumSearch"). Each knows its
// exact look-up, its count and list statements for a pick window, and fills
// its record fields for a final code.
#include <QString>
#include <QStringList>
#include <memory>

namespace suite {

// A server procedure call; list templates carry "##" (the common search
// list) or "#1", "#2", "#3" (current flag, search type, text: the patient list).
struct ProcCall {
    QString procedure;
    QStringList args;
};

class RadioLibraryObject {
public:
    virtual ~RadioLibraryObject() = default;

    QString RevenueID;
    QString SectionID;
    QString SearchCriteria;

    // True when the criteria identify one record. Throws db::Error.
    virtual bool Validate(const QString& criteria);
    virtual bool ValidatePatient(const QString& criteria);
    // Loads the record of a final code into Code, Description, HospNum,
    // IdNum and the names. Throws db::Error.
    virtual void FillUpProperty(const QString& criteria);
    virtual ProcCall SearchCount() const;
    virtual ProcCall SearchQuery() const;
    virtual QString SearchCaption() const = 0;
    virtual QString CurrentCaption() const { return QString(); }
    // File-number objects: whether a file number exists in RevenueID.
    virtual bool Found(const QString& fileNum);

    // The record filled by FillUpProperty.
    QString Code, Description, HospNum, IdNum, LastName, FirstName, MiddleName;

protected:
    explicit RadioLibraryObject(QString kind) : kind_(std::move(kind)) {}
    QString kind_; // the library procedure's kind argument
};

// The object of a ProgID, or nullptr when the library has no such class.
std::unique_ptr<RadioLibraryObject> CreateRadioLibraryObject(const QString& progId);

} // namespace suite
