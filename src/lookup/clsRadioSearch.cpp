/*
 * Wraps six library objects, made by name and addressed by the kinds 201 to 206, behind one
 * facade. Its two listing methods validate typed text, open a pick dialog when the text fails and
 * the caller allows one, and then fill the object from the chosen code. The objects sit in a
 * Library that each facade holds through a shared_ptr. A static weak_ptr lets a new facade find
 * the set an older one made, so the objects are made once and freed with the last facade. Database
 * errors in the listings and in FileNumFound are shown and returned as false. SessionSearcher
 * makes the session's facade on first use.
 */
#include "clsRadioSearch.h"

#include "LookupProtocol.h"
#include "frmPatientListOPD.h"
#include "frmSearch.h"

#include <db/error.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <array>
#include <platform/processstate.h>

namespace lookup {

namespace {

struct SearchHospitalTag;
// A process-wide string kept under this tag type; setHospital writes it.
QString& searchHospitalName() { return platform::processWide<QString, SearchHospitalTag>(); }

// Turns the library's procedure-and-arguments pair into a Statement the caller can run.
Statement fromCall(const suite::ProcCall& call) { return Statement(call.procedure, call.args); }

} // namespace

// The six library objects, kinds 201 to 206. Every facade instance holds
// them, so they live while one does and go with the last, whatever order the
// program releases its objects in; no facade reaches them once they are gone.
struct clsRadioSearch::Library {
    // Index i holds kind 201 + i, in the order Initialize_Classes names them.
    std::array<std::unique_ptr<suite::RadioLibraryObject>, 6> objects;
};

namespace {
// The weak pointer does not keep the library alive. lock() on it gives null once no facade holds
// the library, so the next constructor starts a fresh one.
std::weak_ptr<clsRadioSearch::Library>& sharedLibrary() {
    static std::weak_ptr<clsRadioSearch::Library> library;
    return library;
}
} // namespace

// The first search object makes the library's objects and the last one
// releases them, so that every look-up finds them, whatever opened it.
clsRadioSearch::clsRadioSearch() : library_(sharedLibrary().lock()) {
    // No live facade exists, so a new library is made and published for later facades to share.
    if (!library_) {
        library_ = std::make_shared<Library>();
        sharedLibrary() = library_;
    }
    // Objects are created only while the first slot is empty, so a facade that joins a filled
    // library does not replace objects other facades use.
    if (!library_->objects[0]) Initialize_Classes();
}

// Dropping library_ frees the objects only when this facade is the last one holding them.
clsRadioSearch::~clsRadioSearch() = default;

suite::RadioLibraryObject* clsRadioSearch::slot(qint32 kind) const {
    // Example: kind 204 maps to index 3, the Outpatient object. Kind 200 or 207 gives null, which
    // every caller in this file turns into false.
    if (kind < 201 || kind > 206) return nullptr;
    return library_->objects[kind - 201].get();
}

void clsRadioSearch::setHospital(const QString& name) { searchHospitalName() = name; }

void clsRadioSearch::Initialize_Classes() {
    static const char* ids[6] = {"Ombrel.clsInterpretation",   "Ombrel.clsRadioSection",    "Ombrel.clsRadioEmployee",
                                 "Ombrel.clsOutpatientSearch", "Ombrel.clsInpatientSearch", "Ombrel.clsFileNumSearch"};
    // Assigning to a slot destroys any object already there, and the change is seen by every
    // facade sharing this library.
    for (int i = 0; i < 6; ++i) library_->objects[i] = suite::CreateRadioLibraryObject(QLatin1String(ids[i]));
}

suite::RadioLibraryObject* clsRadioSearch::Interpretation() const { return slot(201); }
suite::RadioLibraryObject* clsRadioSearch::Section() const { return slot(202); }
suite::RadioLibraryObject* clsRadioSearch::Employee() const { return slot(203); }
suite::RadioLibraryObject* clsRadioSearch::Outpatient() const { return slot(204); }
suite::RadioLibraryObject* clsRadioSearch::Inpatient() const { return slot(205); }
suite::RadioLibraryObject* clsRadioSearch::FileNum() const { return slot(206); }

bool clsRadioSearch::SearchListing(const QString& SearchCriteria, qint32 SearchType, qint16 ViewMode) {
    suite::RadioLibraryObject* obj = slot(SearchType);
    if (!obj) return false;
    QString criteria = SearchCriteria;
    try {
        // Before validating, the employee object (203) gets no revenue ID and only the
        // interpretation object (201) gets the section ID.
        if (SearchType != 203) obj->RevenueID = RevenueID;
        if (SearchType == 201) obj->SectionID = SectionID;
        bool valid = obj->Validate(criteria);
        // With ViewMode 0 the call only validates: a failed text returns false without a count or
        // a dialog.
        if (ViewMode != 0 && !valid) {
            obj->SearchCriteria = criteria;
            // The object's own count statement decides between the message and the dialog. A
            // missing row or a RecCount that is not above zero counts as no match.
            const db::Recordset count = fromCall(obj->SearchCount()).run();
            // A text that matches nothing is said so, as every look-up says it.
            if (count.isEmpty() || !(platform::Val(count.text(QStringLiteral("RecCount"))) > 0)) {
                ui::MsgBox(QString::fromLatin1(kItemNotFound), ui::vbExclamation);
            } else {
                // The shared search dialog gets the caption, the criteria and the list statement.
                // A valid pick replaces the typed text with the picked code, and that code is what
                // FillUpProperty receives.
                frmSearch& d = frmSearch::instance();
                d.SearchCaption = obj->SearchCaption();
                d.Criteria = obj->SearchCriteria;
                d.Query = fromCall(obj->SearchQuery());
                d.Show();
                valid = d.Valid();
                if (valid) criteria = d.ResultCode();
            }
        }
        // FillUpProperty gets the typed text when it validated directly, or the dialog's code when
        // it came from the list.
        if (valid) obj->FillUpProperty(criteria);
        return valid;
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        return false;
    }
}

bool clsRadioSearch::PatientListing(const QString& SearchCriteria, qint32 SearchType, qint16 ViewMode) {
    // Stored before the kind check, so even an unknown kind leaves the facade's revenue ID for the
    // patient list.
    PatientListRevenueID() = RevenueID;
    suite::RadioLibraryObject* obj = slot(SearchType);
    if (!obj) return false;
    QString criteria = SearchCriteria;
    try {
        // Only the file-number object (206) gets the revenue ID here.
        if (SearchType == 206) obj->RevenueID = RevenueID;
        bool valid = obj->ValidatePatient(criteria);
        // Unlike SearchListing, no count runs first: with a non-zero ViewMode, every failed
        // validation opens the patient list.
        if (ViewMode != 0 && !valid) {
            obj->SearchCriteria = criteria;
            frmPatientListOPD& d = frmPatientListOPD::instance();
            d.ListCaption = obj->SearchCaption();
            d.CurrentCaption = obj->CurrentCaption();
            d.setPatientRecord(obj->SearchCriteria);
            d.PatientQuery = fromCall(obj->SearchQuery());
            d.Show();
            valid = d.Valid();
            if (valid) criteria = d.ResultCode();
        }
        if (valid) obj->FillUpProperty(criteria);
        return valid;
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        return false;
    }
}

clsRadioSearch& SessionSearcher() {
    Session& s = session();
    // Made on first use and kept in the session, so later calls return the same facade.
    if (!s.Searcher) s.Searcher = std::make_shared<clsRadioSearch>();
    // Fills the library when the file-number slot is empty, a case the constructor's check of the
    // first slot alone does not cover.
    if (!s.Searcher->FileNum()) s.Searcher->Initialize_Classes();
    return *s.Searcher;
}

bool clsRadioSearch::FileNumFound(const QString& fileNum) {
    suite::RadioLibraryObject* obj = slot(206);
    if (!obj) return false;
    try {
        // Uses the session's current revenue ID, not the facade's RevenueID member.
        obj->RevenueID = session().CurrentRevenueID;
        return obj->Found(fileNum);
    } catch (const db::Error& e) {
        ShowDbError(e.description());
        return false;
    }
}

} // namespace lookup
