/*
 * Chains two modal pickers: the requests master list chooses a patient, and that choice feeds
 * either the results window or the registered request-file callback. The callback lives in one
 * process-wide slot, so SearchRequestFile can return a key only once a result window has
 * registered it.
 */
#include "modSearchFiles.h"

#include "frmRequestMaster.h"
#include "frmResultsFile.h"
#include <platform/processstate.h>

namespace lookup {

namespace {
RequestFileWindow& requestFileWindow() { return platform::processWide<RequestFileWindow>(); }
} // namespace

QString SearchResultFile(const QString& Criteria) {
    // Nothing gives the two windows a title of their own.
    const QString caption;
    frmRequestMaster& master = frmRequestMaster::instance();
    master.SearchCriteria = Criteria;
    // With caption always empty, the master list gets its fixed title and the results window an
    // empty one.
    master.setWindowTitle(caption.isEmpty() ? QStringLiteral("Requests Master File") : caption);
    master.Show();
    // Cancelling the first picker ends the chain before the second window opens.
    if (!master.Valid()) return QString();
    frmResultsFile& results = frmResultsFile::instance();
    results.HospNum = master.ResultCode();
    results.PatientName = master.RecordName();
    results.RadCode = master.RadCode();
    results.FormTitle = caption;
    results.Show();
    return results.Valid() ? results.ResultCode() : QString();
}

void SetRequestFileWindow(RequestFileWindow window) { requestFileWindow() = std::move(window); }
bool HasRequestFileWindow() { return bool(requestFileWindow()); }

QString SearchRequestFile() {
    frmRequestMaster& master = frmRequestMaster::instance();
    master.Show();
    // With no callback registered, the master list is still shown, but the answer is empty.
    if (!master.Valid() || !requestFileWindow()) return QString();
    return requestFileWindow()(master.ResultCode(), master.RecordName());
}

} // namespace lookup
