/*
 * Lists the current section's discharge notices and returns the one the user picks. Show resets
 * the static IdNum and Valid, shows the window modally and returns Valid; Select sets Valid only
 * after CheckWithPending finds nothing pending. loadList fills the tree from DischargeNotices and
 * marks each row with a drawn open or cleared picture. The section options switch the session's
 * section and reload the list. One function-local hook, installed through setMainWindowNotice,
 * lets this window and frmClearPatient pause the main window's notice while they are loaded.
 */
#include "frmDischargeNotice.h"
#include "TitleBand.h"

#include "DischargeQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace intake {

namespace {

// One hook for the whole program, held in a function-local static; it stays empty until
// setMainWindowNotice installs one.
std::function<void(bool)>& noticeHook() {
    static std::function<void(bool)> hook;
    return hook;
}

// The two status pictures: "open" a red disc, "clear" a green disc with a tick.
QPixmap statusPicture(const QString& key) {
    // A 16 by 16 transparent pixmap; any key other than "clear" gets the red disc with a white
    // dash.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const bool clear = key == QLatin1String("clear");
    g.setBrush(clear ? QColor(0, 150, 60) : QColor(200, 30, 30));
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 14, 14);
    g.setPen(QPen(Qt::white, 2));
    if (clear) g.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 5)}));
    else g.drawLine(5, 8, 11, 8);
    return p;
}

// Reads the column by row index, so the result does not depend on the record set's current
// position.
QString noticeText(const db::Recordset& r, int row, const char* name) {
    return r.textAt(row, QString::fromLatin1(name));
}

} // namespace

// Frameless and discarded on close, so each Show builds a fresh list.
frmDischargeNotice::frmDischargeNotice()
    : Form(QStringLiteral("frmDischargeNotice"), QStringLiteral("Discharge Notice")) {
    setUnloadOnClose(true);
    setWindowFlag(Qt::FramelessWindowHint, true);
}

void frmDischargeNotice::setMainWindowNotice(std::function<void(bool)> hook) { noticeHook() = std::move(hook); }

void frmDischargeNotice::pauseMainWindowNotice(bool paused) {
    // With no hook installed, the call does nothing.
    if (noticeHook()) noticeHook()(paused);
}

// Resetting IdNum and Valid before the modal call means closing the window any way other than
// Select returns false, not an earlier choice.
bool frmDischargeNotice::Show() {
    if (isLoaded()) instance().unloadForm();
    IdNum.clear();
    Valid = false;
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
    return Valid;
}

void frmDischargeNotice::build() {
    auto* root = new QVBoxLayout(this);
    const TitleBand title = AddTitleBand(this, root, QStringLiteral("Discharge Notice"));
    Shape2 = title.band;
    Label6 = title.title;
    Shape2->setFrameShape(QFrame::Box);
    auto* options = new QHBoxLayout;
    // The department options go inside the title band's own layout, which the cast below takes to
    // be a box layout.
    addDepartmentOptions(Shape2, options, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    static_cast<QBoxLayout*>(Shape2->layout())->addLayout(options);

    lvwRequest = ui::make<QTreeWidget>(this, QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setUniformRowHeights(true);
    lvwRequest->setAllColumnsShowFocus(true);
    lvwRequest->setMinimumSize(720, 300);
    root->addWidget(lvwRequest, 1);

    auto* bottom = new QHBoxLayout;
    imgClear = ui::make<QLabel>(this, QStringLiteral("imgClear"));
    imgOpen = ui::make<QLabel>(this, QStringLiteral("imgOpen"));
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    bottom->addWidget(imgClear);
    bottom->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    bottom->addSpacing(12);
    bottom->addWidget(imgOpen);
    bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    bottom->addStretch();
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    ui::setCancelButton(this, cmdClose);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);
    root->addLayout(bottom);

    setScheme({Shape2}, {Label6});
    onClick(cmdSelect, [this] { cmdSelect_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
    // A double-click on a row acts as Select.
    on(lvwRequest, &QTreeWidget::itemDoubleClicked, [this] { cmdSelect_Click(); });
}

void frmDischargeNotice::Form_Load() {
    Session& s = session();
    bool loaded = false;
    // With unified sections the user may pick a section. When one is picked (index 1 or more), its
    // option click loads the list, so loadList is skipped below.
    if (s.DeptSetup.UnifiedSections) {
        const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        if (index >= 1) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
            loaded = true;
        }
    }
    // Paired with Form_Unload, which resumes the notice.
    pauseMainWindowNotice(true);
    if (!loaded) loadList();
}

void frmDischargeNotice::Form_Unload() { pauseMainWindowNotice(false); }

void frmDischargeNotice::loadList() {
    // A reload also drops any earlier choice.
    IdNum.clear();
    Valid = false;
    db::Recordset r = DischargeNotices(session().CurrentRevenueID);
    lvwRequest->clear();
    lvwRequest->setColumnCount(5);
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    const QPixmap open = statusPicture(QStringLiteral("open")), clear = statusPicture(QStringLiteral("clear"));
    for (int row = 0; row < r.rowCount(); ++row) {
        // setPosition moves the record set to the row because generalDate and isNull read the
        // current row, while noticeText reads by index.
        r.setPosition(row);
        auto* item = new QTreeWidgetItem;
        item->setText(0, noticeText(r, row, "PatientName"));
        item->setText(1, noticeText(r, row, "RoomID"));
        item->setText(2, noticeText(r, row, "IdNum"));
        item->setText(3, noticeText(r, row, "DischargeNurse"));
        item->setText(4, generalDate(r, "NoticeDate"));
        // A non-null ClearDate marks the notice cleared; the same key is also kept in the item's
        // user data.
        const bool cleared = !r.isNull(QStringLiteral("ClearDate"));
        const QString key = cleared ? QStringLiteral("clear") : QStringLiteral("open");
        item->setIcon(0, cleared ? clear : open);
        item->setData(0, Qt::UserRole, key);
        lvwRequest->addTopLevelItem(item);
    }
    // The patient and notice-time columns get fixed widths in the units platform::px converts; the
    // other three are sized to their text.
    lvwRequest->setColumnWidth(0, platform::px(3000));
    lvwRequest->setColumnWidth(4, platform::px(2100));
    for (int c : {1, 2, 3}) lvwRequest->resizeColumnToContents(c);
    // The legend reuses the two pixmaps drawn for the rows, so they always match.
    imgClear->setPixmap(clear);
    imgOpen->setPixmap(open);
}

bool frmDischargeNotice::CheckPending(const QString& admission) {
    return CheckWithPending(admission, session().CurrentRevenueID);
}
// Both forward to CheckPending, so all three give the same answer.
bool frmDischargeNotice::CheckPendingCT(const QString& admission) { return CheckPending(admission); }
bool frmDischargeNotice::CheckPendingUL(const QString& admission) { return CheckPending(admission); }

void frmDischargeNotice::cmdSelect_Click() {
    QTreeWidgetItem* item = lvwRequest->currentItem();
    // With nothing selected, the message tells an empty list apart from a list where no row is
    // selected.
    if (!item || !item->isSelected()) {
        ui::MsgBox(lvwRequest->topLevelItemCount() == 0 ? QStringLiteral("There is no discharge notice to select.")
                                                        : QStringLiteral("Please select a discharge notice."),
                   ui::vbInformation);
        return;
    }
    IdNum = item->text(2);
    // A pending admission leaves Valid false and keeps the window open for another choice.
    if (CheckPending(IdNum)) {
        Valid = false;
        ui::MsgBox(QStringLiteral("Sorry, but you cannot clear patient with pending requests.\n"
                                  "Please process the request/s first."),
                   ui::vbInformation, QStringLiteral("With Pending"));
        return;
    }
    // The only path that sets Valid to true; the window then closes and Show returns it.
    Valid = true;
    unloadForm();
}

void frmDischargeNotice::cmdClose_Click() {
    IdNum.clear();
    Valid = false;
    unloadForm();
}

void frmDischargeNotice::optDepartment_Click(int index) {
    // If SelectDepartment refuses the section, nothing is reloaded. Otherwise the section's setup
    // is loaded for the new revenue id before the list is reloaded from it.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(session().CurrentRevenueID);
    loadList();
}

} // namespace intake
