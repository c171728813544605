/*
 * Shows a modal patient pick list whose rows come from a statement template supplied by the opener
 * in PatientQuery. Show resets the result, offers a last-name or admission-number search, applies
 * ListCaption and CurrentCaption, searches at once with the text given to setPatientRecord, then
 * opens modally. rows() fills the template's "#1", "#2" and "#3" with the current-registration
 * flag, the search-type index and the trimmed search text. A pick stores column 1 as ResultCode
 * and sets Valid; closing clears Valid.
 */
#include "frmPatientListOPD.h"
#include "PatientRegistration.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lookup {

// A function-local static, so the whole program shares one string; openers set it through the
// returned reference, and formatList reads it on each listing.
QString& PatientListRevenueID() {
    static QString id;
    return id;
}

frmPatientListOPD::frmPatientListOPD()
    : PickList(QStringLiteral("frmPatientListOPD"), QStringLiteral("Registered Outpatients"),
               {.title = QStringLiteral("Registered Outpatients"),
                .titleName = QStringLiteral("Label6"),
                .gridName = QStringLiteral("grdTable"),
                .gridFrame = QStringLiteral("Patient List"),
                .upperCase = true,
                .width = 820,
                .height = 480}) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

// The three placeholders are replaced in turn: current "1", type "0" and criteria "SMITH" turn the
// template's #1, #2 and #3 into 1, 0 and SMITH.
Statement frmPatientListOPD::spPatientList(const QString& current, const QString& type, const QString& criteria) const {
    return PatientQuery.replaced(QStringLiteral("#1"), current)
        .replaced(QStringLiteral("#2"), type)
        .replaced(QStringLiteral("#3"), criteria);
}

void frmPatientListOPD::buildSearchRow(QHBoxLayout* row) {
    lblSearch = ui::make<QLabel>(this, QStringLiteral("lblSearch"));
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    row->addWidget(lblSearch);
    row->addWidget(cmbSearch);
}

void frmPatientListOPD::buildAfterSearch(QHBoxLayout* row) {
    chkCurrent = ui::make<QCheckBox>(this, QStringLiteral("chkCurrent"), QStringLiteral("Current Registration Only"));
    row->addWidget(chkCurrent);
    // Each click searches again, so the list follows the box without pressing Enter.
    on(chkCurrent, &QCheckBox::clicked, [this] { Search(); });
}

void frmPatientListOPD::buildButtonRow(QHBoxLayout* row) {
    auto* legend = ui::make<QGroupBox>(this, QStringLiteral("fraLegend"), QStringLiteral("Legend"));
    auto* ll = new QHBoxLayout(legend);
    auto* open = ui::make<QLabel>(legend, QStringLiteral("lblOpen"), QStringLiteral("- Open"));
    ui::setForeColor(open, Qt::darkGray);
    auto* closed = ui::make<QLabel>(legend, QStringLiteral("lblClosed"), QStringLiteral("- Closed"));
    ui::setForeColor(closed, QColor(0, 0, 255));
    ll->addWidget(open);
    ll->addWidget(closed);
    // Index 0 puts the colour legend before the row's other buttons.
    row->insertWidget(0, legend);
    cmdRegister = ui::make<QPushButton>(this, QStringLiteral("cmdRegister"), QStringLiteral("Register New Patient"));
    row->addWidget(cmdRegister);
    // The new registration starts from whatever is typed in the search box.
    onClick(cmdRegister, [this] { RegisterNewPatient(SearchText(), ui::vbOKOnly); });
}

void frmPatientListOPD::Show() {
    applyScheme();
    // Cleared on every showing, so a list closed without a pick never returns the previous
    // showing's code.
    resultCode_.clear();
    valid_ = false;
    cmbSearch->clear();
    // Index 0 is Last Name and 1 is Admission #; rows() sends this index as the "#2" search type.
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    setWindowTitle(ListCaption);
    lblSearch->setText(QStringLiteral("    ") + ListCaption);
    // With no CurrentCaption the box is hidden and unchecked, and rows() sends "0" for it in any
    // case.
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    if (!CurrentCaption.isEmpty()) chkCurrent->setText(CurrentCaption);
    else chkCurrent->setChecked(false);
    txtSearch->setText(patientRecord_);
    Search();
    // Only the exact caption "Confined Patients" hides the register button.
    cmdRegister->setVisible(ListCaption != QLatin1String("Confined Patients"));
    ui::host().showModal(this);
}

frmPatientListOPD::Rows frmPatientListOPD::rows() {
    // "1" only when a caption is set and the box is ticked; otherwise "0".
    const QString current =
        !CurrentCaption.isEmpty() && chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return spPatientList(current, QString::number(cmbSearch->currentIndex()), platform::Trim(Backticked(SearchText())))
        .run();
}

void frmPatientListOPD::formatList() {
    list().setCols(10);
    // Columns 6 to 9 get width 1, so they stay in the grid for formatList to read but are all but
    // hidden.
    static const int widths[10] = {200, 1000, 2000, 2000, 2000, 1500, 1, 1, 1, 1};
    for (int c = 0; c < 10; ++c) list().setColWidth(c, widths[c]);
    static const QStringList colouring{"XR", "MI", "US", "WC", "MM", "NU", "CT"};
    // Only for the listed departments: each data row (row 0 is the header) with text in column 6
    // gets blue text in columns 1 to 9, the colour the legend calls Closed.
    if (colouring.contains(PatientListRevenueID()))
        for (int r = 1; r < list().Rows(); ++r)
            if (!list().TextMatrix(r, 6).isEmpty())
                for (int c = 1; c <= 9; ++c) list().setCellForeColor(r, c, QColor(0, 0, 255));
}

void frmPatientListOPD::pick(int r) {
    valid_ = true;
    // Column 1 is the code handed back through ResultCode().
    resultCode_ = list().TextMatrix(r, 1);
    accept();
}

void frmPatientListOPD::closeList() {
    valid_ = false;
    reject();
}

} // namespace lookup
