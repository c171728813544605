#pragma once
// Opening a listed request for result entry: the checks, the switch to the
// request's department, the being-typed mark and the result window.
//
// Every refusal comes before anything changes: a refused request leaves the
// session's department and the request's mark as they were. A mark is set
// only when a result window really opens (that window clears it when it
// closes); the result-entry library path never marks.
#include <QString>
#include <functional>

namespace worklist {

// What the result window is given (its properties propRequestnum,
// propRevenueID, propGType, PropHospNum, PropRequestStatus, PropProcedureDate).
struct OpenRequest {
    QString requestNum, revenueID, gType, hospNum, status, procedureDate;
};

// The one place that shows a result window for a request. The program
// installs the opener at start-up (a new modeless frmResultEntry with the
// properties above); without one nothing can be opened. The opener answers
// false when no window came up (the request could not be loaded).
using ResultWindowOpener = std::function<bool(const OpenRequest&)>;
void setResultWindowOpener(ResultWindowOpener opener);
bool hasResultWindowOpener();
bool OpenResultWindow(const OpenRequest& request);

// The values of the grid's selected row that the open action reads.
struct ListedRow {
    int row = 0; // 0: the header row
    QString requestNum, hospNum, section, status, itemCode, procedureDate;
};

// The procedure date handed to the result window: the archive's yyyymmdd as
// mm/dd/yyyy when images are looked up, else the column unchanged.
QString ProcedureDateForResult(const QString& column, bool imageAvailability);

enum class OpenOutcome { Nothing, Refused, Declined, Library, Opened, Unavailable };

// The open action on a listed row. Messages go through the UI host. Throws
// db::Error only from the department switch (the caller reports it).
OpenOutcome OpenListedRequest(const ListedRow& row);

} // namespace worklist
