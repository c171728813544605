/*
 * The report window. The window loads, building its buttons and viewer, at the first setCaption()
 * or viewer() call, and Form_Load then enables buttons from ReportPending and TypeReport. Print
 * runs in a fixed order: the ward-request mark, the print, afterPrint, then for "PRINTRESULT" the
 * release and its audit row, stopping at the first step that fails. Export writes the shown report
 * to an .xlsx file chosen through dlgOpen. Unloading writes the exit log and clears ReportPending
 * once, whichever of the destructor, close or done comes first.
 */
#include "frmReport.h"

#include "CommonQueries.h"
#include "clsFunction.h"
#include "modReport.h"

#include <stdexcept>
#include <platform/print/Printer.h>
#include <platform/kit.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QCloseEvent>
#include <QFileDialog>
#include <QPushButton>

using platform::px;

namespace {
// One slot shared by every frmReport, set through setConsignmentWindow; the click handler calls it
// only when it holds a function.
std::function<void()>& consignmentWindow() {
    static std::function<void()> f;
    return f;
}

// Every button gets the same remaining position and size arguments; only the left edge, in twips,
// differs.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int leftTwips) {
    return ui::make<QPushButton>(parent, QLatin1String(name), caption, leftTwips, 180, 1530, 1080);
}
} // namespace

frmReport::frmReport(QWidget* parent) : common::Form(QStringLiteral("frmReport"), QStringLiteral("Report Window")) {
    // Passing windowFlags() keeps the window a top-level dialog under its parent instead of
    // turning it into a child widget.
    if (parent) setParent(parent, windowFlags());
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    // Closing does not delete the window; its owner destroys it, and the destructor runs
    // Form_Unload, which is a no-op after a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    dlgOpen = [this](const QString& start, const QString& filter) {
        return QFileDialog::getSaveFileName(this, QString(), start, filter);
    };
}

frmReport::~frmReport() { Form_Unload(); }

void frmReport::setCaption(const QString& caption) {
    kitLoad();
    setWindowTitle(caption);
}

void frmReport::build() {
    resize(1000, 720);
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"), 210);
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&Print"), 1830);
    cmdExport = button(this, "cmdExport", QStringLiteral("Export to Excel"), 3510);
    cmdCathAddCon = button(this, "cmdCathAddCon", QStringLiteral("Add Consignment"), 3510);
    cmdExport->hide();
    cmdCathAddCon->hide();
    crvReport = ui::make<report::ReportViewer>(this, QStringLiteral("crvReport"));
    setScheme({}, {}, false);
    onClick(cmdClose, [this] { cmdClose_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdExport, [this] { cmdExport_Click(); });
    onClick(cmdCathAddCon, [] {
        if (consignmentWindow()) consignmentWindow()();
    });
    connect(crvReport, &report::ReportViewer::PrintButtonClicked, this, [this](bool* useDefault) {
        // The viewer's own print button prints as Print does, then closes.
        *useDefault = false;
        // When Print is disabled (VIEWRESULTONLY), the viewer's own button does nothing either;
        // close() runs after cmdPrint_Click even when one of its steps failed.
        if (!cmdPrint->isEnabled()) return;
        action([this] {
            cmdPrint_Click();
            close();
        });
    });
    // Fits the viewer to the starting size; later sizes come through resizeEvent.
    layoutViewer();
}

// The viewer exists once the window is loaded; openers call these after setCaption().
void frmReport::setReportSource(std::shared_ptr<report::Report> r) { viewer().setReportSource(std::move(r)); }
// The const accessors do not load the window, so before the first setCaption they give null, 0 or
// empty text.
std::shared_ptr<report::Report> frmReport::reportSource() const {
    return crvReport ? crvReport->reportSource() : nullptr;
}
void frmReport::setDisplayGroupTree(bool on) { viewer().setDisplayGroupTree(on); }
void frmReport::setDisplayToolbar(bool on) { viewer().setDisplayToolbar(on); }
void frmReport::setEnablePrintButton(bool on) { viewer().setEnablePrintButton(on); }
void frmReport::ViewReport() { viewer().ViewReport(); }
int frmReport::pageCount() const { return crvReport ? crvReport->pageCount() : 0; }
QString frmReport::pageText(int index) const { return crvReport ? crvReport->pageText(index) : QString(); }

// kitLoad() runs first so that crvReport exists before it is dereferenced.
report::ReportViewer& frmReport::viewer() {
    kitLoad();
    return *crvReport;
}

void frmReport::offerExport() { cmdExport->setVisible(true); }
void frmReport::offerConsignment() { cmdCathAddCon->setVisible(true); }
void frmReport::setConsignmentWindow(std::function<void()> show) { consignmentWindow() = std::move(show); }

void frmReport::Form_Load() {
    // loaded_ tells Form_Unload that the exit log is due.
    loaded_ = true;
    // A pending report shows and enables Export even without offerExport().
    if (common::ReportPending) {
        cmdExport->setVisible(true);
        cmdExport->setEnabled(true);
    }
    if (TypeReport == QLatin1String("VIEWRESULTONLY")) {
        cmdPrint->setEnabled(false);
        cmdPrint->setToolTip(QStringLiteral("Please notify IT department for result printing access."));
        crvReport->setEnablePrintButton(false);
    }
}

// The viewer fills the width from Close's left edge and sits below the button row, its height
// leaving room for the buttons and a margin.
void frmReport::layoutViewer() {
    if (!crvReport) return; // not loaded yet
    const int left = cmdClose->x();
    const int top = cmdClose->y() + cmdClose->height() + px(100);
    const int w = width() - left;
    const int h = height() - cmdClose->height() - px(300);
    if (w <= 0 || h <= 0) return; // a minimised window keeps the last size
    crvReport->setGeometry(left, top, w, h);
}

void frmReport::resizeEvent(QResizeEvent* e) {
    // The base handler runs first so that width() and height() already hold the new size.
    QDialog::resizeEvent(e);
    layoutViewer();
}

void frmReport::cmdPrint_Click() {
    Session& s = session();
    // The ward-request step runs only under the site rule; a zero count throws before
    // NurseRequestNum is cleared, so marked is false, nothing prints and the next Print tries
    // again, whereas success clears the request so it is marked only once.
    const bool marked = action([&s] {
        if (siteRules().wardRequestMarkedOnPrint) {
            const QString nurseRequest = s.NurseRequestNum;
            if (!nurseRequest.isEmpty()) {
                // Every line of the ward request is marked printed.
                if (common::MarkWardRequestPrinted(nurseRequest) == 0)
                    throw std::runtime_error(
                        QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                       "Requested operation requires a current record.")
                            .toStdString());
                const QString employee = s.currentEmployeeCode();
                // The log row takes seven values: employee code, ward request number, then five
                // empty values.
                ActivityLog().NewLog_Update_LogFile({employee, nurseRequest, {}, {}, {}, {}, {}});
            }
            s.NurseRequestNum.clear();
        }
    });
    if (!marked) return;

    // Print first: a result counts as released only once it was printed.
    if (!action([this] { crvReport->PrintReport(); })) return;
    // A failing afterPrint stops before the release, although the report has already printed.
    if (afterPrint && !action(afterPrint)) return;

    // released_ keeps a second Print of the same window from releasing and logging again.
    if (TypeReport == QLatin1String("PRINTRESULT") && !released_) {
        // If the release fails, released_ stays false, so the next Print retries it.
        if (!common::SetResultReleased(RequestNum, HospNum, REsultTable)) return;
        released_ = true;
        // With RequestNum "R1", HospNum "H1" and IdNum "I1", the remark reads "RELEASED VERIFIED
        // RESULT{R1}; HOSPNUM:H1 ;IDNUM:I1"; a failed log does not undo the release.
        action([this] {
            common::LogUserUpdate(UserID, Form,
                                  QStringLiteral("RELEASED VERIFIED RESULT{") + RequestNum +
                                      QStringLiteral("}; HOSPNUM:") + HospNum + QStringLiteral(" ;IDNUM:") + IdNum);
        });
    }
}

void frmReport::cmdExport_Click() {
    // Any failure, a cancelled dialog included, ends the export silently.
    ui::guardSilent([this] {
        // The dialog starts in the user's private exports folder, offering the
        // report's caption as the name; the file is an .xlsx workbook and is
        // named so (a name without the extension gets it).
        const QString start = platform::os::privateFolder(QStringLiteral("Exports")) + QLatin1Char('/') +
                              platform::print::safeFileName(windowTitle()) + QStringLiteral(".xlsx");
        QString file = dlgOpen(start, QStringLiteral("Microsof Excel (*.xlsx)"));
        if (file.isEmpty()) return;
        // A name such as "lab" becomes "lab.xlsx", while "lab.XLSX" is kept as it is because the
        // check ignores case.
        if (!file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) file += QLatin1String(".xlsx");
        auto r = crvReport->ReportSource();
        // With no report shown, nothing is written.
        if (!r) return;
        r->exportXlsx(file);
    });
}

void frmReport::cmdClose_Click() { close(); }

// Runs from the destructor, closeEvent and done; unloaded_ makes the log and the ReportPending
// reset happen once, and a window that never loaded marks itself unloaded without logging.
void frmReport::Form_Unload() {
    if (unloaded_ || !loaded_) {
        unloaded_ = true;
        return;
    }
    unloaded_ = true;
    common::LogActivity(QStringLiteral("Exit Verification of Result; "));
    common::ReportPending = false;
}

void frmReport::closeEvent(QCloseEvent* e) {
    Form_Unload();
    common::Form::closeEvent(e);
}

void frmReport::done(int r) {
    // Accept and reject end through done() rather than closeEvent, so unloading is needed here as
    // well.
    Form_Unload();
    QDialog::done(r);
}
