#pragma once
// The two-step pickers behind the main window's result inquiry and the film
// commands: a patient's request from the requests master list, then one of
// the patient's results or request files.
#include <QString>
#include <functional>

namespace lookup {

// The requests master list (empty search text and caption given), then the
// chosen patient's results; the chosen result's request number, or empty.
QString SearchResultFile(const QString& Criteria);

// The request-file list of the result windows: shown modally for a hospital
// number and patient name; answers the chosen request's key, or empty.
using RequestFileWindow = std::function<QString(const QString& HospNum, const QString& PatientName)>;
// The result windows register their request-file list here.
void SetRequestFileWindow(RequestFileWindow window);
bool HasRequestFileWindow();

// The requests master list, then the request-file list; the chosen request's
// key, or empty (also while no request-file list is registered).
QString SearchRequestFile();

} // namespace lookup
