/*
 * Lists emergency-room requests in a tree widget. build lays out a heading band, a name criterion,
 * two date pickers and the list. Form_Load sets both dates to the server's date and runs one
 * search. cmdSearch_Click queries AdmittedER and refills the list column by column from
 * kAdmittedColumns. The button and Enter in the criterion or either date all lead to that same
 * search.
 */
#include "frmAdmittedER.h"

#include "LedgerQueries.h"

#include <common/ModFunc_Lookups.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/money.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports {

namespace {
// The list's columns: heading, width in twips, result column.
struct AdmittedColumn {
    const char* heading;
    int width;
    const char* field;
};
// The array order is the list's column order. cmdSearch_Click indexes it by column number for the
// widths, so each heading, width and field must stay in the same entry.
const AdmittedColumn kAdmittedColumns[] = {{"Patient", 3000, "PatientName"},
                                           {"ID #", 900, "Admission #"},
                                           {"ER Number", 1500, "ERNum"},
                                           {"Description", 3000, "Itemdesc"},
                                           {"Req. Date", 1000, "DateRequest"},
                                           {"Amount", 900, "Amount"},
                                           {"Req. Doctor", 2000, "DRName"},
                                           {"Admission Date", 900, "AdmDate"},
                                           {"Room", 750, "RoomID"},
                                           {"Stat", 850, "Stat"}};
} // namespace

frmAdmittedER::frmAdmittedER() : Form(QStringLiteral("frmAdmittedER"), QStringLiteral("Form1")) {}

void frmAdmittedER::Show() {
    // Unloading before the modal run means the window shown is not one left over from an earlier
    // opening. Unloading after it drops the closed window.
    Unload();
    ui::host().showModal(&instance());
    Unload();
}

void frmAdmittedER::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QWidget>(this, QStringLiteral("Shape2"));
    // Without auto-fill the band would not paint its own palette background and would show the
    // form's background behind the heading.
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Professional Fees"));
    QFont heading = Label6->font();
    heading.setBold(true);
    // The heading is bold and four points larger than the label's default font.
    heading.setPointSize(heading.pointSize() + 4);
    Label6->setFont(heading);
    band->addWidget(Label6);
    lblUser = ui::make<QLabel>(Shape2, QStringLiteral("lblUser"));
    // A stretch factor of 1 with right alignment pushes lblUser to the far end of the band,
    // opposite the heading.
    band->addWidget(lblUser, 1, Qt::AlignRight);
    root->addWidget(Shape2);

    auto* criteria = new QHBoxLayout;
    lblCriteria = ui::make<QLabel>(this, QStringLiteral("lblCriteria"),
                                   QStringLiteral("Search Criteria Format: Lastname, Firstname M."));
    txtCriteria = ui::make<QLineEdit>(this, QStringLiteral("txtCriteria"));
    criteria->addWidget(lblCriteria);
    criteria->addWidget(txtCriteria, 1);
    root->addLayout(criteria);
    auto* dates = new QHBoxLayout;
    lblStart = ui::make<QLabel>(this, QStringLiteral("lblStart"), QStringLiteral("Start Date : "));
    dtStart = ui::make<QDateEdit>(this, QStringLiteral("dtStart"));
    lblEnd = ui::make<QLabel>(this, QStringLiteral("lblEnd"), QStringLiteral("End Date : "));
    dtEnd = ui::make<QDateEdit>(this, QStringLiteral("dtEnd"));
    // Both pickers show and read dates as MM/dd/yyyy, the same order the list uses for its date
    // cells.
    for (QDateEdit* d : {dtStart, dtEnd}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("SEARCH"));
    dates->addWidget(lblStart);
    dates->addWidget(dtStart);
    dates->addWidget(lblEnd);
    dates->addWidget(dtEnd);
    dates->addStretch();
    dates->addWidget(cmdSearch);
    root->addLayout(dates);
    lvwRequest = ui::make<QTreeWidget>(this, QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setUniformRowHeights(true);
    root->addWidget(lvwRequest, 1);

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    // The casts give the initializer list one element type so a single loop can register Enter on
    // a line edit and two date edits.
    for (QWidget* w :
         {static_cast<QWidget*>(txtCriteria), static_cast<QWidget*>(dtStart), static_cast<QWidget*>(dtEnd)})
        ui::onEnter(w, [this] { action([this] { cmdSearch_Click(); }); });
    setScheme({Shape2}, {Label6, lblCriteria, lblStart, lblEnd});
}

void frmAdmittedER::Form_Load() {
    // The dates come from the server's clock, not the workstation's. The immediate search makes
    // the form open on today's requests.
    const QDate today = common::GetServerDate().date();
    dtStart->setDate(today);
    dtEnd->setDate(today);
    cmdSearch_Click();
}

void frmAdmittedER::cmdSearch_Click() {
    const Session& s = session();
    // A typed apostrophe goes as a backtick, the system's convention.
    const QString criteria = platform::Backticked(txtCriteria->text());
    // With unified sections an empty revenue ID is passed. Otherwise the session's current revenue
    // ID goes to AdmittedER.
    const db::Recordset r = AdmittedER(criteria, dtStart->date(), dtEnd->date(),
                                       s.DeptSetup.UnifiedSections ? QString() : s.CurrentRevenueID);
    // Clearing first means each search replaces the list rather than appending to the previous
    // results. Headings and widths are set again every time.
    lvwRequest->clear();
    QStringList headings;
    for (const AdmittedColumn& c : kAdmittedColumns) headings << QString::fromLatin1(c.heading);
    lvwRequest->setColumnCount(headings.size());
    lvwRequest->setHeaderLabels(headings);
    // Widths are stored in twips and converted to pixels here, so the table keeps its twip values.
    for (int c = 0; c < headings.size(); ++c) lvwRequest->setColumnWidth(c, platform::px(kAdmittedColumns[c].width));
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (const AdmittedColumn& c : kAdmittedColumns) {
            // Each cell is read by result-column name. For example, the second column reads
            // "Admission #", space and sign included.
            const QString text = r.textAt(i, QLatin1String(c.field));
            const QLatin1String field(c.field);
            // An empty value stays empty, so Money and CDate never see an empty amount or date.
            // Amounts show with two decimals, and both date columns show as mm/dd/yyyy.
            if (text.isEmpty()) cells << text;
            else if (field == QLatin1String("Amount"))
                cells << platform::Money::fromText(text).format(QStringLiteral("0.00"));
            else if (field == QLatin1String("DateRequest") || field == QLatin1String("AdmDate"))
                cells << platform::Format(platform::CDate(text), QStringLiteral("mm/dd/yyyy"));
            else cells << text;
        }
        // Items are appended in the recordset's row order, one per result row.
        lvwRequest->addTopLevelItem(new QTreeWidgetItem(cells));
    }
}

} // namespace reports
