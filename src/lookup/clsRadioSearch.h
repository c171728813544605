#pragma once
// The search facade over the radiology classes library: a general look-up
// through one library object (with the common search list) and a patient
// look-up (with the facade's patient list). The six library objects are
// shared by every facade instance and live while at least one does. The
// windows search through the session's one facade, `Searcher`, which the
// start-up makes and initialises (SessionSearcher()).
#include <suite/clsRadioLibrary.h>

#include <QString>
#include <memory>

namespace lookup {

class clsRadioSearch {
public:
    clsRadioSearch();
    ~clsRadioSearch();
    clsRadioSearch(const clsRadioSearch&) = delete;
    clsRadioSearch& operator=(const clsRadioSearch&) = delete;

    // Kinds 201 to 206. False for another kind or when the library fails.
    bool SearchListing(const QString& SearchCriteria, qint32 SearchType, qint16 ViewMode);
    bool PatientListing(const QString& SearchCriteria, qint32 SearchType, qint16 ViewMode);
    bool FileNumFound(const QString& FileNum);
    void setHospital(const QString& name);
    void Initialize_Classes();
    QString RevenueID;
    QString SectionID;

    suite::RadioLibraryObject* Interpretation() const;
    suite::RadioLibraryObject* Section() const;
    suite::RadioLibraryObject* Employee() const;
    suite::RadioLibraryObject* Outpatient() const;
    suite::RadioLibraryObject* Inpatient() const;
    suite::RadioLibraryObject* FileNum() const;

    struct Library;

private:
    suite::RadioLibraryObject* slot(qint32 kind) const;
    std::shared_ptr<Library> library_;
};

// The session's search object, with its library objects: the one the
// start-up made, or, for a window opened without the main window's start,
// one made and kept in the session the same way.
clsRadioSearch& SessionSearcher();

} // namespace lookup
