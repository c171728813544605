#pragma once
// The two renderers of the section boxes: into the preview window's pages,
// and onto the printer (or a PDF printer, at the user's choice).
#include "PageLayout.h"
#include "ResultPrint.h"

namespace printing {

// What the preview window's Print button prints and releases again.
struct PreviewRequest {
    QString hospNum, admNum, requestNum, revenueID, requestStatus, userID, groupType;
    QString caption;
};

// Lays the sections out on A4 portrait pages of the preview window (layout
// mode "0" of the department) and shows it modeless. Reports a missing
// layout or a layout that takes no text and returns false.
bool RenderRichTextPreview(const ResultSections& s, const Margins& m, int orientation, const QString& revenueID,
                           const QString& requestNum, const PreviewRequest& request);

// Prints the sections on the current printer (layout mode "1"), after asking
// whether to print to PDF; a PDF printer chosen so is used for this job only.
// Every page ends with "Page n of m". Returns true when the job was handed to
// the printer; a cancelled choice, a missing layout or a printer failure is
// reported (or, for a cancel, not) and gives false.
bool PrintRichTextPages(const ResultSections& s, const Margins& m, const QString& revenueID, const QString& requestNum);

// The printer job without the PDF question (tests and benchmarks measure it):
// the layout row given, the sheet of the current printer; `leftAtLayoutColumn`
// as for printerGeometry, `pageLineLow` puts every page's page line as low as
// the last page's.
int printSections(const ResultSections& s, const LayoutRow& row, const Margins& m, bool leftAtLayoutColumn,
                  bool pageLineLow);

} // namespace printing
