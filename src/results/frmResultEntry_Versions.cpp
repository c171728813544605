// The versions of a verified result (the list, one version shown read-only
// with the reason it was edited for) and the reason-of-edit panel that a
// verification of a verified result asks for.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"
#include "storedtext.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/kit.h>
#include <platform/richtext/richtextbox.h>
#include <platform/twips.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace results {

namespace {
// Makes the flat, auto-raised tool buttons of the two panels: the close buttons (caption "X") and
// the reason panel's save button. The tooltip carries the longer wording.
QToolButton* versionImageButton(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* b = ui::make<QToolButton>(parent, QLatin1String(name), caption);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}
} // namespace

// Builds the reason-of-edit panel hidden, then the reader and PACS log-in panels. The panel stays
// hidden until ContinueVerifyPrint centres it or a version's double-click shows it read-only. Its
// save button reruns the pending sequence, and its close button cancels it.
void frmResultEntry::buildVerification() {
    using platform::px;
    // Reason of edit.
    pctReasonEdit = ui::make<QFrame>(this, QStringLiteral("pctReasonEdit"));
    pctReasonEdit->setFrameShape(QFrame::Box);
    pctReasonEdit->setAutoFillBackground(true);
    pctReasonEdit->resize(px(9000), px(3000));
    pctReasonEdit->hide();
    auto* r = new QGridLayout(pctReasonEdit);
    r->addWidget(ui::make<QLabel>(pctReasonEdit, QStringLiteral("lblReasonTitle"),
                                  QStringLiteral("Reason of Editing Verified Results")),
                 0, 0, 1, 3);
    Image12 = versionImageButton(pctReasonEdit, "Image12", QStringLiteral("X"), QStringLiteral("Close"));
    r->addWidget(Image12, 0, 3);
    const QStringList captions{
        QStringLiteral("Typographical Error"), QStringLiteral("After receiving additional clinical information"),
        QStringLiteral("After comparison w/ previous result"), QStringLiteral("Classification 1")};
    // Lays the four boxes two to a row, each spanning two grid columns. For example, i = 3 gives
    // row 1 + 3/2 = 2 and column (3%2)*2 = 2.
    for (int i = 0; i < 4; ++i) {
        chkClassification[size_t(i)] =
            ui::make<QCheckBox>(pctReasonEdit, ui::arrayName(QStringLiteral("chkClassification"), i), captions[i]);
        r->addWidget(chkClassification[size_t(i)], 1 + i / 2, (i % 2) * 2, 1, 2);
    }
    // The fourth box is hidden but still built. GetReasonCategories and SetReasonCategories go
    // through every box, so its state still fills a field of the flag text.
    chkClassification[3]->hide();
    chkOthers = ui::make<QCheckBox>(pctReasonEdit, QStringLiteral("chkOthers"), QStringLiteral("Other Category"));
    r->addWidget(chkOthers, 3, 0);
    // The other-category box is moved into this panel. It stays disabled until "Other Category" is
    // ticked.
    txtOtherCategory->setParent(pctReasonEdit);
    txtOtherCategory->setEnabled(false);
    r->addWidget(txtOtherCategory, 3, 1, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Remarks : "), pctReasonEdit), 4, 0);
    txtReasonEdit = ui::make<QLineEdit>(pctReasonEdit, QStringLiteral("txtReasonEdit"));
    r->addWidget(txtReasonEdit, 4, 1, 1, 2);
    imgSaveReasonEdit = versionImageButton(pctReasonEdit, "imgSaveReasonEdit", QStringLiteral("Save"),
                                           QStringLiteral("Save and Proceed"));
    r->addWidget(imgSaveReasonEdit, 4, 3);

    buildReaderPanel();
    buildPacsLogInPanel();

    connect(imgSaveReasonEdit, &QToolButton::clicked, this, [this] { Guarded([&] { imgSaveReasonEdit_Click(); }); });
    connect(Image12, &QToolButton::clicked, this, [this] { Image12_Click(); });
    connect(chkOthers, &QCheckBox::clicked, this, [this] { chkOthers_Click(); });
    connect(txtOtherCategory, &QLineEdit::editingFinished, this, [this] { txtOtherCategory_Validate(); });
    // A click on any category box brings the reason panel above the other panels of the window.
    for (QCheckBox* c : chkClassification) connect(c, &QCheckBox::clicked, pctReasonEdit, &QWidget::raise);
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
}

// Builds the version list over the window. A click raises the list, and a double-click opens the
// chosen version. It is filled at once from versions_, which may still be empty at this point.
void frmResultEntry::buildVersionListPanel() {
    auto* list = new QVBoxLayout(pctPrevious);
    list->setContentsMargins(2, 2, 2, 2);
    auto* head = new QHBoxLayout;
    head->addWidget(
        ui::make<QLabel>(pctPrevious, QStringLiteral("lblVerifiedResults"), QStringLiteral("Verified Results")), 1);
    imgClosePrevious =
        versionImageButton(pctPrevious, "imgClosePrevious", QStringLiteral("X"), QStringLiteral("Close"));
    head->addWidget(imgClosePrevious);
    list->addLayout(head);
    grdVersions = new grid::FlexGrid(pctPrevious);
    grdVersions->setObjectName(QStringLiteral("grdVersions"));
    grdVersions->setSelectionMode(grid::flexSelectionByRow);
    list->addWidget(grdVersions, 1);
    connect(grdVersions, &grid::FlexGrid::Click, pctPrevious, &QWidget::raise);
    connect(grdVersions, &grid::FlexGrid::DblClick, this, [this] { Guarded([&] { grdVersions_DblClick(); }); });
    connect(imgClosePrevious, &QToolButton::clicked, this, [this] { imgClosePrevious_Click(); });
    fillVersionList();
    watchPanel(pctPrevious);
}

// The version panel shows one stored version's verifier, date and text. All three are read-only or
// locked so nothing typed there can pass for the live result.
void frmResultEntry::buildVersionPanel() {
    auto* v = new QGridLayout(pctResultVersion);
    v->addWidget(new QLabel(QStringLiteral("Verifier :"), pctResultVersion), 0, 0);
    v->addWidget(txtVerifier = ui::make<QLineEdit>(pctResultVersion, QStringLiteral("txtVerifier")), 0, 1);
    v->addWidget(new QLabel(QStringLiteral("Date Verified :"), pctResultVersion), 0, 2);
    v->addWidget(txtDateVerification = ui::make<QLineEdit>(pctResultVersion, QStringLiteral("txtDateVerification")), 0,
                 3);
    txtVerifier->setReadOnly(true);
    txtDateVerification->setReadOnly(true);
    txtPrevResult = ui::make<richtext::RichTextBox>(pctResultVersion, QStringLiteral("txtPrevResult"));
    txtPrevResult->setLocked(true);
    v->addWidget(txtPrevResult, 1, 0, 1, 4);
    auto* vb = new QHBoxLayout;
    vb->addStretch(1);
    vb->addWidget(cmdPrintVersion = ui::make<QPushButton>(pctResultVersion, QStringLiteral("cmdPrintVersion"),
                                                          QStringLiteral("Print Result")));
    vb->addWidget(cmdCloseVersion = ui::make<QPushButton>(pctResultVersion, QStringLiteral("cmdCloseVersion"),
                                                          QStringLiteral("Close")));
    v->addLayout(vb, 2, 0, 1, 4);
    connect(cmdCloseVersion, &QPushButton::clicked, this, [this] { cmdCloseVersion_Click(); });
    connectVersionPrint();
    watchPanel(pctResultVersion);
}

// Centres the panel on the window. For example, a window 800 wide and a panel 300 wide give x =
// 400 - 150 = 250; y is worked out the same way.
void frmResultEntry::showPanelCentred(QWidget* panel) {
    panel->move(width() / 2 - panel->width() / 2, height() / 2 - panel->height() / 2);
    panel->show();
    panel->raise();
}

// ---- Reason of edit -----------------------------------------------------------------------------

QString frmResultEntry::GetReasonCategories(bool Flag) const {
    // With Flag false every category counts as unticked. Otherwise each box gives 1 for ticked, 2
    // for partially ticked and 0 for unticked, joined with '|'. For example, the first and third
    // boxes ticked give "1|0|1|0".
    if (!Flag) return QStringLiteral("0|0|0|0|0");
    QStringList values;
    for (QCheckBox* c : chkClassification)
        values << QString::number(c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0);
    return values.join(QLatin1Char('|'));
}

// A shorter flag text leaves the boxes it has no field for unticked.
void frmResultEntry::SetReasonCategories(const QString& Flags) {
    // An empty flag text leaves the boxes as they are; it does not clear them. Clearing is
    // clearReason's job.
    if (Flags.isEmpty()) return;
    const QStringList fields = Flags.split(QLatin1Char('|'));
    for (size_t i = 0; i < chkClassification.size(); ++i) {
        // Only 1 and 2 tick a box. Any other number, such as "3", leaves the box unticked.
        const int value = int(platform::Val(fields.value(int(i))));
        chkClassification[i]->setCheckState(value == 1   ? Qt::Checked
                                            : value == 2 ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
    }
}

// Unticking "Other Category" also empties its text. A leftover text would otherwise still count as
// a category in imgSaveReasonEdit_Click.
void frmResultEntry::chkOthers_Click() {
    if (chkOthers->isChecked()) {
        txtOtherCategory->setEnabled(true);
        txtOtherCategory->setFocus();
    } else {
        txtOtherCategory->clear();
        txtOtherCategory->setEnabled(false);
    }
}

// Leaving the other-category box empty unticks "Other Category" and runs its click handler, so the
// box is disabled again.
void frmResultEntry::txtOtherCategory_Validate() {
    if (!txtOtherCategory->text().isEmpty()) return;
    chkOthers->setChecked(false);
    chkOthers_Click();
}

// Resets every reason input to blank and unticked. It is used before a version is shown, after one
// is closed, and when the reason panel is cancelled.
void frmResultEntry::clearReason() {
    txtReasonEdit->clear();
    for (QCheckBox* c : chkClassification) c->setCheckState(Qt::Unchecked);
    chkOthers->setChecked(false);
    txtOtherCategory->clear();
    txtOtherCategory->setEnabled(false);
}

void frmResultEntry::imgSaveReasonEdit_Click() {
    // A category is either a non-empty other-category text or a fully ticked box. A partially
    // ticked box does not count.
    bool category = !txtOtherCategory->text().isEmpty();
    for (QCheckBox* c : chkClassification) category = category || c->checkState() == Qt::Checked;
    if (!category) {
        ui::MsgBox(QStringLiteral("Please select a category in the checklist."), ui::vbInformation,
                   QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    if (platform::Trim(txtReasonEdit->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Reason for editting field is blank."), ui::vbInformation,
                   QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    // The entry and the buttons are enabled again before the sequence reruns. A failed save then
    // leaves them usable for another try.
    pctReasonEdit->hide();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
    // A sequence that ran to its end closed the window; one that failed
    // leaves it open with the text and the reason for another try.
    ContinueVerifyPrint(PendingVerify, PendingPrint);
}

// Cancelling clears both pending flags, so a later finger or password Enter continues nothing. The
// reason typed so far is thrown away.
void frmResultEntry::Image12_Click() {
    pctReasonEdit->hide();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
    PendingVerify = PendingPrint = false;
    clearReason();
}

// ---- Versions ------------------------------------------------------------------------------------

void frmResultEntry::LoadVersionList() { showVersionList(ResultVersions(propRequestnum, propRevenueID)); }

// The grid is filled only once it exists; otherwise buildVersionListPanel fills it from versions_
// later. An empty list disables the view button, and nothing here enables it again.
void frmResultEntry::showVersionList(const db::Recordset& versions) {
    versions_ = versions;
    if (grdVersions.made()) fillVersionList();
    if (versions_.isEmpty()) cmdView->setEnabled(false);
}

void frmResultEntry::fillVersionList() {
    const db::Recordset& r = versions_;
    // Fills the grid with three columns: field 0 is Version, 1 is VerifyDate and 2 is VerifiedBy.
    // A date that does not parse leaves its cell empty instead of showing the raw text.
    grdVersions->Load({QStringLiteral("Version"), QStringLiteral("Verify Date"), QStringLiteral("Verified By")},
                      r.rowCount(), [&](int row, int field) {
                          if (field == 1) {
                              const QDateTime d = storedDateTime(r.textAt(row, QStringLiteral("VerifyDate")));
                              return d.isValid() ? platform::Format(d, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
                                                 : QString();
                          }
                          return r.textAt(row, field == 0 ? QStringLiteral("Version") : QStringLiteral("VerifiedBy"));
                      });
    SetVersionColumnWidths();
}

void frmResultEntry::SetVersionColumnWidths() {
    // Four widths are listed, but the loop stops at the grid's column count. A grid with fewer
    // columns takes only the first widths.
    const int widths[4] = {50, 700, 2000, 2500};
    for (int c = 0; c < 4 && c < grdVersions->Cols(); ++c) grdVersions->setColWidth(c, widths[c]);
}

// Toggles the list. When shown, the list sits at the button's x, just above the button bar. For
// example, a bar at y = 500 and a list 200 high put the list at y = 300.
void frmResultEntry::cmdView_Click() {
    if (pctPrevious->isVisible()) {
        pctPrevious->hide();
        cmdView->setText(QStringLiteral("View Versions"));
        return;
    }
    const QPoint at = cmdView->mapTo(this, QPoint(0, 0));
    pctPrevious->move(at.x(), pctButtons->y() - pctPrevious->height());
    pctPrevious->show();
    pctPrevious->raise();
    cmdView->setText(QStringLiteral("Hide Versions"));
}

void frmResultEntry::grdVersions_DblClick() {
    pctPrevious->raise();
    const int row = grdVersions->Row();
    // Row 0 is skipped as the heading. A row outside 1 to Rows-1 gives an empty key, which ends at
    // the "No data selected" message when no version is found for it.
    const QString version = row >= 1 && row < grdVersions->Rows() ? grdVersions->TextMatrix(row, 1) : QString();
    const auto r = ResultVersion(propRequestnum, propRevenueID, version);
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("No data selected."));
        return;
    }
    // Nothing of a version shown before stays on display.
    clearReason();
    // The version's Resident is shown as its verifier. The stored interpretation is un-backticked
    // before it is loaded as rich text.
    txtVerifier->setText(r.text("Resident"));
    const QDateTime d = storedDateTime(r.text("VerifyDate"));
    txtDateVerification->setText(d.isValid() ? platform::Format(d, QStringLiteral("mm/dd/yyyy hh:mm:ss")) : QString());
    txtPrevResult->setTextRTF(platform::Unbackticked(r.text("Interpretation")));
    txtReasonEdit->setText(r.text("Reason"));
    SetReasonCategories(r.text("ReasonCategory"));
    txtOtherCategory->setText(r.text("OtherCategory"));
    chkOthers->setChecked(!r.text("OtherCategory").isEmpty());
    SelectedVersion = version;
    // The save and close buttons are hidden and the reason panel is disabled. The shown reason can
    // then only be read, never saved as the reason of a new edit.
    Image12->hide();
    imgSaveReasonEdit->hide();
    // Places the version panel above the centre, lifted by the list's height and never above the
    // top. For example, with height 800, panel 300 and list 200: 400 - 200 - 200 = 0. The reason
    // panel goes right below it.
    pctResultVersion->move(width() / 2 - pctResultVersion->width() / 2,
                           qMax(0, int(height() / 2 - pctResultVersion->height() / 1.5 - pctPrevious->height())));
    pctReasonEdit->move(width() / 2 - pctReasonEdit->width() / 2, pctResultVersion->y() + pctResultVersion->height());
    pctResultVersion->show();
    pctResultVersion->raise();
    pctReasonEdit->show();
    pctReasonEdit->raise();
    pctReasonEdit->setEnabled(false);
    pctEntry->setEnabled(false);
    pctButtons->setEnabled(false);
}

void frmResultEntry::cmdCloseVersion_Click() {
    // Restores the reason panel for real edits. The entry and the buttons stay disabled here;
    // imgClosePrevious_Click enables them again.
    Image12->show();
    imgSaveReasonEdit->show();
    pctResultVersion->hide();
    pctReasonEdit->hide();
    pctReasonEdit->setEnabled(true);
    txtPrevResult->setText(QString());
    // The version's reason must never pass for the reason of a new edit.
    clearReason();
    cmdView->setText(QStringLiteral("Show Versions"));
}

void frmResultEntry::imgClosePrevious_Click() {
    // Closing the list enables the entry and the buttons again and forgets the chosen version.
    if (pctResultVersion->isVisible()) cmdCloseVersion_Click(); // the version shown goes with the list
    pctPrevious->hide();
    pctEntry->setEnabled(true);
    pctButtons->setEnabled(true);
    SelectedVersion.clear();
    cmdView->setText(QStringLiteral("View Versions"));
}

} // namespace results
