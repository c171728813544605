/*
 * Shows professional-fee census lines for a date range and the session's revenue ID, and lets the
 * user record, update or delete a manual fee payment against one line. SearchList fills
 * lvwRequest, and opening the details fills the charges and payments lists through selectedIdNum,
 * which throws when no line is current and is caught by ui::guardAs. The manual-bill panel floats
 * over the window: Insert ORNum fills it from the census line, Update fills it from the chosen
 * payment, and lblUpdatePF_Click validates it before SaveManualBill writes it. Delete goes through
 * the same SaveManualBill with deleteFlag_ raised and sequenceNum_ taken from the payment, and
 * refresh reloads both fee lists after each write.
 */
#include "frmPFStat.h"

#include "BillingControls.h"
#include "ProfessionalFees.h"

#include <common/ModFunc_Lookups.h>
#include <common/modScreenFit.h>
#include <lookup/clsRadiologist.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/money.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QDateEdit>
#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace billing {

using platform::Trim;

namespace {

// One list column: its header text and a width that platform::px converts before it is applied.
struct PFColumn {
    const char* header;
    int width;
};
// Eleven census columns, in the order SearchList fills indices 0 to 10.
const PFColumn kRequestColumns[] = {{"Patient", 3000},          {"IDNum", 1000},  {"Description", 4000},
                                    {"Transaction Date", 2000}, {"RefNum", 1100}, {"ORNum", 1100},
                                    {"Date Settled", 2000},     {"Charge", 750},  {"Payment", 850},
                                    {"Payment Type", 1500},     {"Section", 2000}};
// Charges use the first seven columns. Payments add Sequence (7) and Code (8), which
// Load_PaymentInfo reads back as the sequence number and doctor ID.
const PFColumn kChargeColumns[] = {{"Patient", 3000},          {"IDNum", 1000},   {"Description", 4000},
                                   {"Transaction Date", 2000}, {"RefNum", 1100},  {"Amount", 1100},
                                   {"Department", 1500},       {"Sequence", 500}, {"Code", 500}};

// Clears a list's columns and items and adds the columns again.
void setColumns(QTreeWidget* list, const PFColumn* columns, int count) {
    // clear() also drops every item, so the list is refilled from scratch; count must not exceed
    // the length of the array passed.
    list->clear();
    QStringList headers;
    for (int i = 0; i < count; ++i) headers << QString::fromLatin1(columns[i].header);
    list->setColumnCount(count);
    list->setHeaderLabels(headers);
    for (int i = 0; i < count; ++i) list->setColumnWidth(i, platform::px(columns[i].width));
}

// The field is looked up by name on each call. A null value gives an empty string, and anything
// else is converted to a date-time and formatted with the m/d/yyyy pattern.
QString shownDate(const db::Recordset& r, int row, const char* field) {
    const QVariant v = r.valueAt(row, r.indexOf(QLatin1String(field)));
    if (v.isNull()) return {};
    return platform::Format(v.toDateTime(), QStringLiteral("m/d/yyyy"));
}

// Only CT, US and XR have names; any other section ID leaves the Section column blank.
QString sectionName(const QString& id) {
    if (id == QLatin1String("CT")) return QStringLiteral("CT SCAN");
    if (id == QLatin1String("US")) return QStringLiteral("ULTRASOUND");
    if (id == QLatin1String("XR")) return QStringLiteral("XRAY");
    return {};
}

// The fee lists: the charges' columns, and for payments the sequence and code.
void fillFees(QTreeWidget* list, const db::Recordset& r, bool payments) {
    // The payments list gets all nine columns, the charges list the first seven.
    setColumns(list, kChargeColumns, payments ? 9 : 7);
    for (int i = 0; i < r.rowCount(); ++i) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, r.textAt(i, "Name"));
        item->setText(1, r.textAt(i, "IdNum"));
        // Load_PaymentInfo strips this prefix again to recover the doctor's name, so the two
        // strings must match.
        item->setText(2, QStringLiteral("PROFESSIONAL FEE - ") + r.textAt(i, "DoctorsName"));
        item->setText(3, shownDate(r, i, "TransDate"));
        item->setText(4, r.textAt(i, "RefNum"));
        // The amount goes through Money and is shown with two decimals.
        item->setText(5, platform::Money::fromVariant(r.valueAt(i, r.indexOf("Amount"))).format("0.00"));
        item->setText(6, r.textAt(i, "DepartmentName"));
        if (payments) {
            item->setText(7, r.textAt(i, "SequenceNum"));
            item->setText(8, r.textAt(i, "ItemID"));
        }
        list->addTopLevelItem(item);
    }
}

// Flat push buttons stand in for clickable captions on the two panels.
QPushButton* labelButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = ui::make<QPushButton>(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    b->setFlat(true);
    return b;
}

} // namespace

frmPFStat::frmPFStat() : Form(QStringLiteral("frmPFStat"), QStringLiteral("Professional Fees")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
    setCloseOnEscape();
}

void frmPFStat::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(ui::make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("Professional Fees")));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Start Date : "), this));
    dtStart = ui::make<QDateEdit>(this, QStringLiteral("dtStart"));
    dtStart->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    search->addWidget(dtStart);
    search->addWidget(new QLabel(QStringLiteral("End Date : "), this));
    dtEnd = ui::make<QDateEdit>(this, QStringLiteral("dtEnd"));
    dtEnd->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    search->addWidget(dtEnd);
    txtCriteria = ui::make<QLineEdit>(this, QStringLiteral("txtCriteria"));
    txtCriteria->setPlaceholderText(QStringLiteral("Search Criteria Format: Lastname, Firstname M."));
    search->addWidget(txtCriteria, 1);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("SEARCH"));
    search->addWidget(cmdSearch);
    root->addLayout(search);
    lvwRequest = ui::make<QTreeWidget>(this, QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    root->addWidget(lvwRequest, 1);
    auto* cmds = new QHBoxLayout;
    cmdShowDetails =
        ui::make<QPushButton>(this, QStringLiteral("cmdShowDetails"), QStringLiteral("Show Detailed Transactions"));
    cmdRefresh = ui::make<QPushButton>(this, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"));
    cmdInsertOR = ui::make<QPushButton>(this, QStringLiteral("cmdInsertOR"), QStringLiteral("Insert ORNum"));
    cmds->addWidget(cmdShowDetails);
    cmds->addStretch(1);
    cmds->addWidget(cmdRefresh);
    cmds->addWidget(cmdInsertOR);
    root->addLayout(cmds);

    // The details frame sits in the layout but starts hidden; toggleDetails shows it and grows the
    // window.
    fraDetails = new QWidget(this);
    auto* dl = new QHBoxLayout(fraDetails);
    dl->setContentsMargins(0, 0, 0, 0);
    auto* charges =
        ui::make<QGroupBox>(fraDetails, QStringLiteral("fraCharges"), QStringLiteral("Professional Fee Charges"));
    auto* cl = new QVBoxLayout(charges);
    lvwProfCharge = ui::make<QTreeWidget>(charges, QStringLiteral("lvwProfCharge"));
    lvwProfCharge->setRootIsDecorated(false);
    cl->addWidget(lvwProfCharge);
    auto* payments = ui::make<QGroupBox>(fraDetails, QStringLiteral("fraPayments"), QStringLiteral("Payments"));
    auto* pl = new QVBoxLayout(payments);
    lvwProfPayment = ui::make<QTreeWidget>(payments, QStringLiteral("lvwProfPayment"));
    lvwProfPayment->setRootIsDecorated(false);
    pl->addWidget(lvwProfPayment);
    dl->addWidget(charges);
    dl->addWidget(payments);
    root->addWidget(fraDetails, 1);
    fraDetails->hide();

    fraManualBill = ui::make<QGroupBox>(this, QStringLiteral("fraManualBill"), QStringLiteral("PF Fees"));
    auto* mg = new QGridLayout(fraManualBill);
    // Every box of this panel passes false as CaptionedBox's last argument through this lambda.
    const auto box = [&](const char* name, const char* caption, int row, int col) {
        return CaptionedBox(mg, fraManualBill, name, caption, row, col, false);
    };
    txtName = box("txtName", "Name", 0, 0);
    txtIDNum = box("txtIDNum", "IDNum", 0, 2);
    txtDoctorID = box("txtDoctorID", "Doctor", 1, 0);
    // The doctor's name box has no caption of its own; it sits beside the Doctor box, with the
    // "..." picker after it.
    txtDoctorName = ui::make<QLineEdit>(fraManualBill, QStringLiteral("txtDoctorName"));
    mg->addWidget(txtDoctorName, 1, 2);
    lblDoctor = labelButton(fraManualBill, "lblDoctor", "...");
    mg->addWidget(lblDoctor, 1, 3);
    txtAmount = box("txtAmount", "Amount Paid", 2, 0);
    txtORNum = box("txtORNum", "OR Number", 2, 2);
    txtEncoder = box("txtEncoder", "Encoded by", 3, 0);
    // Encoded by is filled from the logged-in user and cannot be edited.
    txtEncoder->setReadOnly(true);
    mg->addWidget(new QLabel(QStringLiteral("Date Settled"), fraManualBill), 3, 2);
    dtTransDate = ui::make<QDateEdit>(fraManualBill, QStringLiteral("dtTransDate"));
    dtTransDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    mg->addWidget(dtTransDate, 3, 3);
    lblUpdatePF = labelButton(fraManualBill, "lblUpdatePF", "Insert");
    Label2 = labelButton(fraManualBill, "Label2", "Exit");
    mg->addWidget(lblUpdatePF, 4, 2);
    mg->addWidget(Label2, 4, 3);
    // The panel lies over the census list, near the window's top left corner,
    // rather than below the lists: the window keeps its height (the lists
    // with their details would take the panel below a 1366 x 768 screen).
    fraManualBill->setAutoFillBackground(true);
    // The panel is a child of the window but is never added to a layout. It therefore keeps this
    // fixed position and is raised before each showing to stay above the lists it overlaps.
    fraManualBill->move(platform::px(150), platform::px(420));
    fraManualBill->adjustSize();
    fraManualBill->hide();

    fraOROptions = ui::make<QGroupBox>(this, QStringLiteral("fraOROptions"));
    auto* ol = new QHBoxLayout(fraOROptions);
    lblDel = labelButton(fraOROptions, "lblDel", "Delete");
    lblUpd = labelButton(fraOROptions, "lblUpd", "Update");
    lblEx = labelButton(fraOROptions, "lblEx", "Exit");
    ol->addWidget(lblDel);
    ol->addWidget(lblUpd);
    ol->addWidget(lblEx);
    root->addWidget(fraOROptions);
    fraOROptions->hide();
    // This is the collapsed size; toggleDetails restores this height when the details are hidden.
    resize(platform::px(14000), platform::px(4695));

    onClick(cmdSearch, [this] { SearchList(); });
    // Enter in the criteria box also empties both fee lists, which belonged to the previous census
    // line; the SEARCH button leaves them as they are.
    ui::onEnter(txtCriteria, [this] {
        action([this] {
            SearchList();
            lvwProfCharge->clear();
            lvwProfPayment->clear();
        });
    });
    onClick(cmdShowDetails, [this] { toggleDetails(); });
    // Double-clicking a census line toggles the details the same way the button does.
    on(lvwRequest, &QTreeWidget::itemDoubleClicked, [this] { toggleDetails(); });
    onClick(cmdRefresh, [this] { refresh(); });
    onClick(cmdInsertOR, [this] { cmdInsertOR_Click(); });
    onClick(lblDoctor, [this] { pickDoctor(); });
    // Enter in the Doctor box ignores what was typed and opens the same picker as the "..."
    // button.
    ui::onEnter(txtDoctorID, [this] { action([this] { pickDoctor(); }); });
    onClick(lblUpdatePF, [this] { lblUpdatePF_Click(); });
    onClick(Label2, [this] { Label2_Click(); });
    // Double-clicking a payment only shows the Delete/Update/Exit options; the payment acted on is
    // whichever one is current when an option is clicked.
    on(lvwProfPayment, &QTreeWidget::itemDoubleClicked, [this] { fraOROptions->show(); });
    onClick(lblUpd, [this] { lblUpd_Click(); });
    onClick(lblDel, [this] { lblDel_Click(); });
    onClick(lblEx, [this] { fraOROptions->hide(); });
}

void frmPFStat::Show() { ui::host().showModal(&instance()); }

void frmPFStat::Form_Load() {
    // Both ends of the range start at the server's date, not the workstation's.
    const QDate today = common::GetServerDate().date();
    dtStart->setDate(today);
    dtEnd->setDate(today);
}

void frmPFStat::SearchList() {
    // The census is filtered by the two dates, the session's current revenue ID and the criteria
    // text, and the list is rebuilt from scratch each time.
    const db::Recordset r = CensusPF(dtStart->date(), dtEnd->date(), session().CurrentRevenueID, txtCriteria->text());
    setColumns(lvwRequest, kRequestColumns, 11);
    for (int i = 0; i < r.rowCount(); ++i) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, r.textAt(i, "Name"));
        item->setText(1, r.textAt(i, "IdNum"));
        item->setText(2, r.textAt(i, "Description") + QStringLiteral(" - ") + r.textAt(i, "DoctorsName"));
        item->setText(3, shownDate(r, i, "TransDate"));
        item->setText(4, r.textAt(i, "RefNum"));
        item->setText(5, r.textAt(i, "ORNum"));
        const QString settled = shownDate(r, i, "DateSettled");
        // A settled date that formats to this fixed value is shown blank, as is a null one, which
        // shownDate already turns into an empty string.
        item->setText(6, settled == QLatin1String("1/1/1900") ? QString() : settled);
        item->setText(7, platform::Money::fromVariant(r.valueAt(i, r.indexOf("ItemPrice"))).format("0.00"));
        const QVariant paid = r.valueAt(i, r.indexOf("ProfFee"));
        // A null fee leaves Payment blank, so it can be told apart from a fee of 0.00.
        item->setText(8, paid.isNull() ? QString() : platform::Money::fromVariant(paid).format("0.00"));
        item->setText(9, r.textAt(i, "PaymentType"));
        item->setText(10, sectionName(r.textAt(i, "SectionID")));
        lvwRequest->addTopLevelItem(item);
    }
}

// The ID number is column 1 of the current census line. With no line current this throws
// db::Error, which every caller leaves to ui::guardAs to report.
QString frmPFStat::selectedIdNum() const {
    const QTreeWidgetItem* item = lvwRequest->currentItem();
    if (!item) throw db::Error(db::Error::Statement, QStringLiteral("No census line is selected."));
    return item->text(1);
}

// Each list reports its own failure and keeps what it had.
void frmPFStat::SearchPFCharges() {
    // fillFees runs only if PFCharges returns, so a failed query or a missing line leaves the
    // list's old columns and items.
    ui::guardAs(QString(), ui::vbOKOnly, QString(), QString(),
                [this] { fillFees(lvwProfCharge, PFCharges(selectedIdNum()), false); });
}

void frmPFStat::SearchPFPayments() {
    ui::guardAs(QString(), ui::vbOKOnly, QString(), QString(),
                [this] { fillFees(lvwProfPayment, PFPayments(selectedIdNum()), true); });
}

// selectedIdNum runs only for its check: the guard reports a missing line, and its result is taken
// as whether a line is chosen.
bool frmPFStat::censusLineChosen() {
    return ui::guardAs(QString(), ui::vbOKOnly, QString(), QString(), [this] { selectedIdNum(); });
}

void frmPFStat::refresh() {
    // With no census line chosen both lists would report it: it is said once.
    if (!censusLineChosen()) return;
    SearchPFCharges();
    SearchPFPayments();
}

// The button's caption is the toggle's only state, so both branches compare and set exactly these
// two strings.
void frmPFStat::toggleDetails() {
    if (cmdShowDetails->text() == QLatin1String("Show Detailed Transactions")) {
        // Without a census line there is nothing to detail: the message, and nothing opens.
        if (!censusLineChosen()) return;
        cmdShowDetails->setText(QStringLiteral("Hide Detailed Transactions"));
        fraDetails->show();
        // Taller, and moved up where the taller window would reach below the screen.
        common::FitToScreen(this, QSize(width(), platform::px(9195)));
        // The fee lists are reloaded every time the details open, for whatever census line is
        // current.
        refresh();
    } else {
        cmdShowDetails->setText(QStringLiteral("Show Detailed Transactions"));
        fraDetails->hide();
        // The width is kept, and the height returns to the collapsed size set in build.
        resize(width(), platform::px(4695));
    }
}

// Amount returns to "0.00", not blank; the settled date and the remembered transaction date are
// left as they were.
void frmPFStat::Clear_fraManualBill() {
    txtAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit* e : {txtName, txtIDNum, txtEncoder, txtDoctorID, txtDoctorName, txtORNum}) e->clear();
}

// With no census line current nothing is filled, and the panel still opens with whatever it held.
// The transaction date is kept as the list's m/d/yyyy text and parsed again in SaveManualBill.
void frmPFStat::Load_fraManualBill() {
    const QTreeWidgetItem* item = lvwRequest->currentItem();
    if (!item) return;
    txtName->setText(item->text(0));
    txtIDNum->setText(item->text(1));
    dtTransDate->setDate(common::GetServerDate().date());
    txtEncoder->setText(session().CurrentUser ? session().CurrentUser->employeename() : QString());
    transDate_ = item->text(3);
}

// A new bill: nothing of an earlier payment or question goes with it.
void frmPFStat::cmdInsertOR_Click() {
    sequenceNum_.clear();
    insertAnew_.clear();
    Load_fraManualBill();
    // raise() puts the floating panel above the lists it overlaps.
    fraManualBill->raise();
    fraManualBill->show();
}

// Fills the panel from the current payment row: the sequence (7) into sequenceNum_, the code (8)
// as doctor ID, the description without its fee prefix as doctor name, the amount (5), and column
// 4 as OR number. With no payment current nothing changes.
void frmPFStat::Load_PaymentInfo() {
    const QTreeWidgetItem* item = lvwProfPayment->currentItem();
    if (!item) return;
    sequenceNum_ = item->text(7);
    txtName->setText(item->text(0));
    txtIDNum->setText(item->text(1));
    dtTransDate->setDate(common::GetServerDate().date());
    txtEncoder->setText(session().CurrentUser ? session().CurrentUser->employeename() : QString());
    transDate_ = item->text(3);
    txtDoctorID->setText(item->text(8));
    txtDoctorName->setText(QString(item->text(2)).remove(QStringLiteral("PROFESSIONAL FEE - ")));
    txtAmount->setText(item->text(5));
    txtORNum->setText(item->text(4));
}

// A thin wrapper over DoctorExists, used by the save checks.
bool frmPFStat::LookupDoctor(const QString& doctorID) { return DoctorExists(doctorID); }

// The picker opens without a starting ID; if Validate returns false, both doctor boxes keep their
// text.
void frmPFStat::pickDoctor() {
    lookup::clsRadiologist doctor;
    if (!doctor.Validate(QString())) return;
    txtDoctorID->setText(doctor.DoctorID);
    txtDoctorName->setText(doctor.FirstName + QStringLiteral(" ") + doctor.LastName);
}

// The checks run in this order and stop at the first failure, whose message is shown and whose box
// gets focus: a doctor is given, the doctor is known, the amount is a number, and an OR number is
// given.
void frmPFStat::lblUpdatePF_Click() {
    const auto refuse = [](const QString& text, QLineEdit* box) {
        ui::MsgBox(text, ui::vbOKOnly);
        box->setFocus();
    };
    if (txtDoctorID->text().isEmpty())
        return refuse(QStringLiteral("Please specify data in doctor text field."), txtDoctorID);
    if (!LookupDoctor(txtDoctorID->text()))
        return refuse(QStringLiteral("The DoctorID specified is not recognised in our database. Please try again."),
                      txtDoctorID);
    // The amount is read exactly ("1e3" and the like are no amount).
    if (!platform::Money::parse(txtAmount->text()))
        return refuse(QStringLiteral("Amount Paid is not a numerical value."), txtAmount);
    if (txtORNum->text().isEmpty())
        return refuse(QStringLiteral("ORNum text field has no data. Please input ORNum."), txtORNum);
    // insertAnew_ is set to "1" or "0" only when the ID and OR pair already exists; otherwise it
    // keeps its value, which Insert ORNum clears.
    if (ManualBillPairExists(txtIDNum->text(), txtORNum->text()))
        insertAnew_ = ui::MsgBox(QStringLiteral("IDNum and ORNum exist in the database. Insert new?"),
                                 ui::vbYesNo | ui::vbQuestion, QStringLiteral("Message")) == ui::vbYes
                          ? QStringLiteral("1")
                          : QStringLiteral("0");
    // The save is followed by a reload of both fee lists, which also reports when no census line
    // is current.
    SaveManualBill();
    refresh();
}

// Gathers the panel and the three flags into one ManualBill. The amount goes as the typed text,
// which the update path has already checked.
void frmPFStat::SaveManualBill() {
    ManualBill b;
    b.IDNum = txtIDNum->text();
    b.DoctorID = txtDoctorID->text();
    b.ORNum = txtORNum->text();
    b.Amount = txtAmount->text();
    // A remembered date text that does not parse becomes a null QDate.
    b.TransDate = platform::IsDate(transDate_) ? platform::CDate(transDate_).date() : QDate();
    b.DateSettled = dtTransDate->date();
    b.SequenceNum = sequenceNum_;
    b.InsertAnew = insertAnew_;
    b.Delete = deleteFlag_;
    billing::SaveManualBill(b);
    // This message shows only after billing::SaveManualBill returns; if it throws, the message is
    // skipped.
    ui::MsgBox(QStringLiteral("Database updated."), ui::vbOKOnly);
}

// Exit asks first; on yes the panel hides and its boxes are cleared for the next use.
void frmPFStat::Label2_Click() {
    if (ui::MsgBox(QStringLiteral("Do you want to exit?"), ui::vbYesNo | ui::vbQuestion, QStringLiteral("Message")) !=
        ui::vbYes)
        return;
    fraManualBill->hide();
    Clear_fraManualBill();
}

void frmPFStat::lblUpd_Click() {
    fraOROptions->hide();
    fraManualBill->raise();
    fraManualBill->show();
    // The panel is filled after showing, from the payment that is current when Update is clicked.
    Load_PaymentInfo();
}

// Deleting needs a chosen payment and a confirmation.
void frmPFStat::lblDel_Click() {
    // The options panel hides whatever the outcome; vbDefaultButton2 below makes No the default
    // answer.
    fraOROptions->hide();
    if (!lvwProfPayment->currentItem()) {
        ui::MsgBox(QStringLiteral("Please choose the payment to delete."), ui::vbOKOnly);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Delete the payment of OR ") + lvwProfPayment->currentItem()->text(4) +
                       QStringLiteral("?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Message")) != ui::vbYes)
        return;
    deleteFlag_ = QStringLiteral("1");
    // The flag goes back however the deletion ends, so no later save deletes.
    const std::shared_ptr<void> reset(nullptr, [this](void*) {
        deleteFlag_ = QStringLiteral("0");
        sequenceNum_.clear();
    });
    // The payment's sequence number, loaded here, travels in the bill alongside the raised Delete
    // flag.
    Load_PaymentInfo();
    SaveManualBill();
    refresh();
}

} // namespace billing
