/*
 * Builds the user-logs window: a search by user text and date range fills the grid of login
 * sessions, and clicking or arrowing to a row rechecks that session with the database and copies
 * its grid columns into the read-only detail boxes. A section filter from the option buttons (all,
 * communication, or the session's current revenue ID) goes with both searches and with printing.
 * The PRINT button only reveals the print options group; that group's own PRINT runs one of three
 * report modes, then hides the group and resets the dates. Each showing of the window resets the
 * column widths and both dates to today.
 */
#include "frmUserLogs.h"
#include "SecurityQueries.h"
#include "modSecurity.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <common/modInputFilters.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QButtonGroup>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using security::logRemark;

// Date box whose mask takes exactly two, two and four digits with the slashes fixed; unfilled
// places show as spaces, and the mm/dd/yyyy text that Form_Activate writes fits it exactly.
QLineEdit* dateBox(QWidget* parent, const char* name) {
    auto* box = ui::make<QLineEdit>(parent, QLatin1String(name));
    box->setInputMask(QStringLiteral("99/99/9999; "));
    return box;
}
} // namespace

frmUserLogs::frmUserLogs() : Form(QStringLiteral("frmUserLogs"), QStringLiteral("User Logs Viewer")) {}

void frmUserLogs::build() {
    auto* title = ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("User Logs Viewer"));

    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(20);
    txtStartDate = dateBox(this, "txtStartDate");
    txtEndDate = dateBox(this, "txtEndDate");
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("SEARCH"));
    cmdClear = ui::make<QPushButton>(this, QStringLiteral("cmdClear"), QStringLiteral("CLEAR"));

    // One button group makes the all, communication and department buttons mutually exclusive, so
    // SectionFilter sees at most one of them checked.
    filterGroup_ = new QButtonGroup(this);
    optAllDept = ui::make<QRadioButton>(this, QStringLiteral("optAllDept"), QStringLiteral("[ALL]"));
    optCommu = ui::make<QRadioButton>(this, QStringLiteral("optCommu"), QStringLiteral("Communication"));
    filterGroup_->addButton(optAllDept);
    filterGroup_->addButton(optCommu);
    auto* options = new QHBoxLayout;
    options->addWidget(optAllDept);
    options->addWidget(optCommu);
    // Slot 0 stays null so the department buttons are indexed 1 to 10, the numbers
    // ShowDepartmentOptions and optDepartment_Click use; each button starts hidden and its lambda
    // captures its own index.
    optDepartment[0] = nullptr;
    for (int i = 1; i <= 10; ++i) {
        optDepartment[i] = ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optDepartment"), i));
        optDepartment[i]->setVisible(false);
        filterGroup_->addButton(optDepartment[i]);
        options->addWidget(optDepartment[i]);
        onClick(optDepartment[i], [this, i] { optDepartment_Click(i); });
    }
    options->addStretch();

    gridLog = ui::make<grid::FlexGrid>(this, QStringLiteral("gridLog"));
    // Seven columns with one fixed: ShowSession reads columns 1 to 6 and refuses a grid with fewer
    // than 7.
    gridLog->setCols(7);
    gridLog->setFixedCols(1);
    gridLog->setSelectionMode(grid::flexSelectionByRow);

    txtUserID = ui::make<QLineEdit>(this, QStringLiteral("txtUserID"));
    txtName = ui::make<QLineEdit>(this, QStringLiteral("txtName"));
    txtLogin = ui::make<QLineEdit>(this, QStringLiteral("txtLogin"));
    txtLogout = ui::make<QLineEdit>(this, QStringLiteral("txtLogout"));
    txtActivities = ui::make<QPlainTextEdit>(this, QStringLiteral("txtActivities"));
    for (QLineEdit* b : {txtUserID, txtName, txtLogin, txtLogout}) b->setReadOnly(true);
    txtActivities->setReadOnly(true);

    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("PRINT"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("CANCEL"));

    frPrint = ui::make<QGroupBox>(this, QStringLiteral("frPrint"), QStringLiteral("PRINTING OPTIONS"));
    optSelect = ui::make<QRadioButton>(frPrint, QStringLiteral("optSelect"), QStringLiteral("Print Selected User Log"));
    optAll = ui::make<QRadioButton>(frPrint, QStringLiteral("optAll"), QStringLiteral("Print All User's Logs"));
    optUser = ui::make<QRadioButton>(frPrint, QStringLiteral("optUser"), QStringLiteral("Print User's Logs w/ date"));
    cmdPrint1 = ui::make<QPushButton>(frPrint, QStringLiteral("cmdPrint1"), QStringLiteral("PRINT"));
    cmdCancel = ui::make<QPushButton>(frPrint, QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));
    auto* lp = new QVBoxLayout(frPrint);
    lp->addWidget(optSelect);
    lp->addWidget(optAll);
    lp->addWidget(optUser);
    auto* lpb = new QHBoxLayout;
    lpb->addWidget(cmdPrint1);
    lpb->addWidget(cmdCancel);
    lp->addLayout(lpb);
    // The print options stay hidden until the PRINT button shows them; printing and both of its
    // error paths hide them again.
    frPrint->setVisible(false);

    auto* top = new QGridLayout;
    top->addWidget(ui::make<QLabel>(this, QStringLiteral("lblUserID"), QStringLiteral("USER I.D.")), 0, 0);
    top->addWidget(txtSearch, 0, 1);
    top->addWidget(ui::make<QLabel>(this, QStringLiteral("lblDateRange"), QStringLiteral("DATE RANGE")), 0, 2);
    top->addWidget(txtStartDate, 0, 3);
    top->addWidget(txtEndDate, 0, 4);
    top->addWidget(cmdSearch, 0, 5);
    top->addWidget(cmdClear, 0, 6);
    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("User ID"), txtUserID);
    details->addRow(QStringLiteral("User Name"), txtName);
    details->addRow(QStringLiteral("Login Date"), txtLogin);
    details->addRow(QStringLiteral("Logout Date"), txtLogout);
    details->addRow(QStringLiteral("Activities"), txtActivities);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addWidget(ui::make<QLabel>(this, QStringLiteral("lblHint"),
                                       QStringLiteral("To view details of the user logs, click on the item below.")));
    layout->addWidget(gridLog, 2);
    layout->addLayout(details, 1);
    layout->addWidget(frPrint);
    layout->addLayout(buttons);
    resize(900, 640);

    onClick(cmdSearch, [this] { Search_Log(); });
    onClick(cmdClear, [this] { Clear_Fields(); });
    onClick(cmdPrint, [this] { frPrint->setVisible(true); });
    onClick(cmdCancel, [this] { frPrint->setVisible(false); });
    onClick(cmdPrint1, [this] { cmdPrint1_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    // A click on a row shows that row's details.
    on(gridLog, &grid::FlexGrid::Click, [this] { ShowSession(); });
    // The arrow keys show the row they moved to (after the move).
    connect(gridLog, &grid::FlexGrid::KeyUp, this, [this](int& key, int) {
        if (key == ui::vbKeyUp || key == ui::vbKeyDown) action([this] { ShowSession(); });
    });
    // Only a left-button release on the header row (row 0) over a non-fixed column sorts by that
    // column; releases on data rows or on fixed column 0 do nothing here.
    connect(gridLog, &grid::FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 1 && gridLog->MouseRow() == 0 && gridLog->MouseCol() >= gridLog->FixedCols())
            action([this] { common::SortGridColumn(gridLog->MouseCol(), *gridLog); });
    });
    common::HighlightField(txtSearch);
    // Every key down in the search box reruns Search_Log; the key value itself is not changed
    // here.
    ui::onKeyDown(txtSearch, [this](int&, int) { action([this] { Search_Log(); }); });
    // Key presses are filtered and used to jump to a matching row; see txtSearch_KeyPress.
    ui::onKeyPress(txtSearch, [this](int& key) { txtSearch_KeyPress(key); });
    setScheme({}, {title});
}

void frmUserLogs::Form_Load() {
    Session& s = session();
    // Department buttons appear only when the session's department setup has unified sections;
    // ShowDepartmentOptions gets the count 10 and an accessor for buttons 1 to 10, and an index of
    // 1 or more is checked and run through optDepartment_Click as if clicked, while 0 or less
    // leaves every department button unchecked.
    if (s.DeptSetup.UnifiedSections) {
        const int index = common::ShowDepartmentOptions(10, [this](int i) { return optDepartment[i]; });
        if (index >= 1) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
        }
    }
    // The opening is written to the activity log once per load, whether or not departments were
    // shown.
    logRemark(QStringLiteral("Open User Logs;"));
}

void frmUserLogs::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs Form_Activate on every show, not only the first, so reopening the window resets the
    // widths and dates.
    Form_Activate();
}

void frmUserLogs::Form_Activate() {
    SetGridWidths();
    // Both dates start as today, so a search right after opening covers a single day.
    const QString today = platform::Format(QDate::currentDate(), QStringLiteral("mm/dd/yyyy"));
    txtStartDate->setText(today);
    txtEndDate->setText(today);
}

void frmUserLogs::SetGridWidths() {
    // Widths for columns 0 to 5; a width of 0 hides columns 0, 4 and 5, leaving 1, 2 and 3 visible
    // at 1500, 4000 and 4500. Column 6 is never touched, and on a narrower grid the loop stops at
    // its last column, e.g. 3 columns get only 0, 1500 and 4000.
    const int widths[] = {0, 1500, 4000, 4500, 0, 0};
    for (int c = 0; c < 6 && c < gridLog->Cols(); ++c) gridLog->setColWidth(c, widths[c]);
}

// Resets the grid to three titled columns over two rows; each ^ in the format string centres its
// title.
void frmUserLogs::Ini_Grid() {
    gridLog->Clear();
    gridLog->setRows(2);
    gridLog->setCols(3);
    gridLog->setFormatString(QStringLiteral("^User ID |^Name |^LoginDate "));
    gridLog->setColWidth(0, 1500);
    gridLog->setColWidth(1, 5000);
    gridLog->setColWidth(2, 5000);
}

void frmUserLogs::Clear_Fields() {
    txtUserID->clear();
    txtName->clear();
    txtLogin->clear();
    txtLogout->clear();
    txtActivities->clear();
}

// Communication takes precedence over [ALL]; with a department button or nothing checked, the
// filter is the session's current revenue ID as read at call time.
QString frmUserLogs::SectionFilter() const {
    if (optCommu->isChecked()) return QStringLiteral("COMMU_MOD");
    if (optAllDept->isChecked()) return QString();
    return session().CurrentRevenueID;
}

void frmUserLogs::optDepartment_Click(int index) {
    // The button's tag holds its revenue ID; an untagged button does nothing.
    const QString revenueID = ui::Tag(optDepartment[index]);
    if (revenueID.isEmpty()) return;
    action([&] {
        common::SelectDepartment(revenueID);
        common::LoadRadioSetup(revenueID);
    });
}

void frmUserLogs::Search_Log() {
    // The grid is emptied down to its fixed rows first, so an empty result or a failed query
    // leaves no rows from the previous search.
    gridLog->Clear();
    gridLog->setRows(gridLog->FixedRows());
    ui::guard(
        messageTitle(),
        [this] {
            // Mode "1" is the list search: trimmed user text, both date texts as typed, no session
            // key, and the current section filter.
            const auto r =
                security::SearchUserLogs(QStringLiteral("1"), platform::Trim(txtSearch->text()), txtStartDate->text(),
                                         txtEndDate->text(), QString(), SectionFilter());
            // No rows: the grid stays empty and no message shows.
            if (r.isEmpty()) return;
            common::BindRecordset(*gridLog, r);
            // Widths are reapplied to the freshly bound columns.
            SetGridWidths();
        },
        QStringLiteral("Unable to search the user logs"));
}

void frmUserLogs::ShowSession() {
    // Details are cleared first, so any early return or failed query leaves them blank rather than
    // showing the previous row.
    Clear_Fields();
    const int row = gridLog->Row();
    // Only a data row of a grid with at least 7 columns is read, because the details come from
    // columns 1 to 6.
    if (row < gridLog->FixedRows() || row >= gridLog->Rows() || gridLog->Cols() < 7) return;
    bool found = false;
    ui::guard(
        messageTitle(),
        [&] {
            // Mode "2" rechecks the one session: user ID from column 2 and session key from column
            // 1, with the same dates and filter. Only whether it returns rows is used; the detail
            // text below is taken from the grid row, not from this result.
            found = !security::SearchUserLogs(QStringLiteral("2"), platform::Trim(gridLog->TextMatrix(row, 2)),
                                              txtStartDate->text(), txtEndDate->text(),
                                              platform::Trim(gridLog->TextMatrix(row, 1)), SectionFilter())
                         .isEmpty();
        },
        QStringLiteral("Unable to read the session"));
    // A missing session or a query failure (reported by guard) leaves the details empty.
    if (!found) return;
    txtUserID->setText(gridLog->TextMatrix(row, 2));
    // Communication rows give the name in column 4 and fill no login or logout times; other rows
    // give name, login and logout from columns 3, 4 and 5.
    if (optCommu->isChecked()) {
        txtName->setText(gridLog->TextMatrix(row, 4));
    } else {
        txtName->setText(gridLog->TextMatrix(row, 3));
        txtLogin->setText(gridLog->TextMatrix(row, 4));
        txtLogout->setText(gridLog->TextMatrix(row, 5));
    }
    txtActivities->setPlainText(gridLog->TextMatrix(row, 6));
}

void frmUserLogs::txtSearch_KeyPress(int& keyAscii) {
    // Keys outside digits, letters and , . - / and space become 0, then FilterNameKey gets a
    // second say given the current text; a 0 means the key was dropped.
    keyAscii = common::FilterKey(common::Digits() + common::Letters() + QStringLiteral(",.-/ "), keyAscii);
    keyAscii = common::FilterNameKey(txtSearch->text(), keyAscii);
    if (keyAscii == 0 || keyAscii == ui::vbKeyReturn) return;
    // The key is not yet in the box, so a letter, digit, hyphen, space, period or comma is
    // appended to search ahead: text "SM" plus "I" looks for "SMI". Any other surviving key, e.g.
    // "/", uses the text as it is, or goes back to the first data row when fewer than 2 non-blank
    // characters remain.
    const QChar c(keyAscii);
    if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(' ') || c == QLatin1Char('.') ||
        c == QLatin1Char(',')) {
        LocateRow(txtSearch->text() + c);
    } else if (platform::Trim(txtSearch->text()).size() < 2) {
        if (gridLog->Rows() > gridLog->FixedRows()) gridLog->setRow(gridLog->FixedRows());
    } else {
        LocateRow(txtSearch->text());
    }
}

// Moves to the first data row whose column 1, trimmed and upper-cased, starts with the prefix,
// selects that row across all non-fixed columns and scrolls it to the top; with no match the
// current row stays as it was.
void frmUserLogs::LocateRow(const QString& prefix) {
    for (int row = gridLog->FixedRows(); row < gridLog->Rows(); ++row) {
        if (common::UpperTrim(gridLog->TextMatrix(row, 1)).startsWith(prefix)) {
            gridLog->setRow(row);
            gridLog->setCol(gridLog->FixedCols());
            gridLog->setColSel(gridLog->Cols() - 1);
            gridLog->setTopRow(row);
            return;
        }
    }
}

// Each branch sends the report eight values: mode, user, start date, end date, module, session
// key, company and first address line; "COMMU" goes as module only under the communication filter.
void frmUserLogs::cmdPrint1_Click() {
    logRemark(QStringLiteral(" Print User Logs;"));
    const Session& s = session();
    const QString module = optCommu->isChecked() ? QStringLiteral("COMMU") : QString();
    const QString report = common::ReportsFolder() + QStringLiteral("listuserlogs.rpt");
    // Mode "3" sends the search text with no dates, so the date range does not apply to this
    // print.
    if (optAll->isChecked()) {
        logRemark(QStringLiteral("Click print ALL User Logs;"));
        common::PrintReportDirect(report, QStringLiteral("Vizivedur"),
                                  {QStringLiteral("3"), txtSearch->text(), QString(), QString(), module, QString(),
                                   s.HospitalInfo.Company, s.HospitalInfo.Address1});
    } else if (optUser->isChecked()) {
        // Mode "1" needs a user; without one it says so, focuses the search box, hides the options
        // and prints nothing.
        if (txtSearch->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Cannot Print Your Request because the User ID is blank."), ui::vbOKOnly,
                       QStringLiteral("Message"));
            txtSearch->setFocus();
            frPrint->setVisible(false);
            return;
        }
        logRemark(QStringLiteral("Click print User Logs;"));
        common::PrintReportDirect(report, QStringLiteral("Vizivedur"),
                                  {QStringLiteral("1"), txtSearch->text(), txtStartDate->text(), txtEndDate->text(),
                                   module, QString(), s.HospitalInfo.Company, s.HospitalInfo.Address1});
    } else {
        // The session shown in the details: its user and its key (column 1).
        const int row = gridLog->Row();
        // Selected log, also taken when neither other option is checked, needs shown details and a
        // data row current in the grid; the user ID comes from the detail box and the key from
        // column 1 of that row.
        if (txtUserID->text().isEmpty() || row < gridLog->FixedRows() || row >= gridLog->Rows()) {
            ui::MsgBox(QStringLiteral("Please select the user log to print."), ui::vbOKOnly, QStringLiteral("Message"));
            frPrint->setVisible(false);
            return;
        }
        logRemark(QStringLiteral("Click print Selected User Log;"));
        common::PrintReportDirect(report, QStringLiteral("Vizivedur"),
                                  {QStringLiteral("2"), txtUserID->text(), txtStartDate->text(), txtEndDate->text(),
                                   module, platform::Trim(gridLog->TextMatrix(row, 1)), s.HospitalInfo.Company,
                                   s.HospitalInfo.Address1});
    }
    // The report is shown only after one branch has sent its parameters; the early returns above
    // skip it.
    action([] {
        common::ShowReport(false, QStringLiteral("User Logs"), false, 1, QString(), QString(), QString(), QString(),
                           QString());
    });
    frPrint->setVisible(false);
    // Form_Activate resets the widths and puts both dates back to today, so the next search after
    // printing starts from today.
    Form_Activate();
}

void frmUserLogs::cmdClose_Click() {
    logRemark(QStringLiteral(" Cancel;"));
    closeForm();
}

// Every close, including Escape and the close box through reject, ends the dialog as Accepted and
// then unloads the shared form.
void frmUserLogs::closeForm() {
    done(QDialog::Accepted);
    unloadForm();
}

void frmUserLogs::reject() { closeForm(); }
