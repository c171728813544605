/*
 * Looks up codes of several listings through the stored procedure spRadio_CodeSearch and fills the
 * record of the chosen listing. SearchListing first tries an exact match on the trimmed criteria.
 * In search mode it then lists partial matches; the choice comes from a single hit, an installed
 * picker or the built-in dialog, and a second exact lookup confirms it. fill copies the matched
 * row into the listing's record. NotFound and Cancelled tell why a search returned false.
 */
#include "clsCodeSearch.h"

#include <db/db.h>
#include <platform/uihost.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace suite {

namespace {

// Process-wide picker; while it is empty, SearchListing falls back to defaultPicker.
clsCodeSearch::Picker& pickerSlot() {
    static clsCodeSearch::Picker p;
    return p;
}

// The library's own pick list: one line per item ("code - name"), OK and
// Cancel; Enter or a double click picks, Escape cancels.
std::optional<QString> defaultPicker(const QString& caption, const db::Recordset& list) {
    // The code travels in each item's UserRole data, so the shown "code - name" text is never
    // parsed back. The first row is preselected, so OK without moving picks it; cancelling or an
    // empty list gives nullopt.
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmCodeList"));
    dlg.setWindowTitle(caption);
    auto* lst = new QListWidget(&dlg);
    lst->setObjectName(QStringLiteral("lstCodes"));
    for (int i = 0; i < list.rowCount(); ++i) {
        auto* item = new QListWidgetItem(list.textAt(i, QStringLiteral("Code")) + QStringLiteral(" - ") +
                                         list.textAt(i, QStringLiteral("Description")));
        item->setData(Qt::UserRole, list.textAt(i, QStringLiteral("Code")));
        lst->addItem(item);
    }
    if (lst->count() > 0) lst->setCurrentRow(0);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dlg);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dlg);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    QObject::connect(lst, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(lst);
    layout->addLayout(buttons);
    dlg.resize(480, 320);
    if (ui::host().showModal(&dlg) != QDialog::Accepted || !lst->currentItem()) return std::nullopt;
    return lst->currentItem()->data(Qt::UserRole).toString();
}

platform::Money rate(const db::Recordset& r, const char* col) {
    return platform::Money::fromVariant(r.value(QLatin1String(col)));
}

// Shared by every exam kind and by other revenue; each kind then adds its own description field.
void fillRates(CodeRates& c, const db::Recordset& r) {
    c.ResultCode = r.text("ResultCode");
    c.RateA = rate(r, "RateA");
    c.RateB = rate(r, "RateB");
    c.RateC = rate(r, "RateC");
    c.RateD = rate(r, "RateD");
    c.RateE = rate(r, "RateE");
    c.RateF = rate(r, "RateF");
    c.RateG = rate(r, "RateG");
    c.RateH = rate(r, "RateH");
    c.RateI = rate(r, "RateI");
    c.RateJ = rate(r, "RateJ");
    c.RateK = rate(r, "RateK");
    c.RateL = rate(r, "RateL");
    c.RateM = rate(r, "RateM");
    c.RateN = rate(r, "RateN");
    c.RateO = rate(r, "RateO");
    c.Classification = r.text("Classification");
}

// The listings SearchListing accepts; any other number returns false before the database is
// called.
bool known(int listing) {
    switch (listing) {
    case ListAddresses:
    case ListDoctors:
    case ListCompanies:
    case ListCTExams:
    case ListDosages:
    case ListNuclearExams:
    case ListOtherRevenue:
    case ListUltrasoundExams:
    case ListXRayExams: return true;
    }
    return false;
}

} // namespace

// Letters A to O map to RateA to RateO: "C" gives index 2 and RateC, while "a" (index 32), "P"
// (index 15) or "AB" (length 2) give a default Money.
platform::Money CodeRates::Rate(const QString& letter) const {
    const platform::Money all[] = {RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH,
                                   RateI, RateJ, RateK, RateL, RateM, RateN, RateO};
    if (letter.size() != 1) return {};
    const int i = letter.at(0).unicode() - 'A';
    return i >= 0 && i < 15 ? all[i] : platform::Money();
}

// Dialog caption per listing; an unknown listing gets "Search".
QString CodeListingCaption(int listing) {
    switch (listing) {
    case ListAddresses: return QStringLiteral("Addresses");
    case ListDoctors: return QStringLiteral("Doctors");
    case ListCompanies: return QStringLiteral("Companies");
    case ListCTExams: return QStringLiteral("CT Scan Exams");
    case ListDosages: return QStringLiteral("Dosages");
    case ListNuclearExams: return QStringLiteral("Nuclear Medicine Exams");
    case ListOtherRevenue: return QStringLiteral("Other Revenue Items");
    case ListUltrasoundExams: return QStringLiteral("Ultrasound Exams");
    case ListXRayExams: return QStringLiteral("X-Ray Exams");
    }
    return QStringLiteral("Search");
}

void clsCodeSearch::setPicker(Picker p) { pickerSlot() = std::move(p); }

// Returns false so callers can end with return notFound(); the message shows only in search mode
// and when ownWords_ is not set.
bool clsCodeSearch::notFound() {
    NotFound = true;
    if (SearchMode && !ownWords_) ui::MsgBox(QString::fromLatin1(kCodeNotFound), ui::vbExclamation);
    return false;
}

bool clsCodeSearch::SearchListing(QString& Criteria, int listing) {
    // Both flags are reset on each call. After a false return, NotFound means no match, Cancelled
    // means the pick was abandoned, and neither flag set means an unknown listing.
    Cancelled = false;
    NotFound = false;
    if (!known(listing)) return false;
    // The object's own Connection when set, otherwise the program's default connection.
    db::Connection& c = Connection ? *Connection : db::connection();
    const QString mode = QString::number(listing);
    auto run = [&](const char* step, const QString& text) {
        return c.call(QStringLiteral("spRadio_CodeSearch"), {mode, QLatin1String(step), text, OtherSectionID});
    };

    // Blank criteria skip the exact step and, in search mode, list with empty text; Criteria
    // itself is rewritten only on success, to the matched ResultCode.
    const QString text = Criteria.trimmed();
    if (!text.isEmpty()) {
        const db::Recordset exact = run("exact", text);
        // Two or more exact rows are not taken as a match; the search goes on as if none were
        // found.
        if (exact.rowCount() == 1) {
            Criteria = exact.text("ResultCode");
            return fill(listing, exact);
        }
    }
    // Outside search mode no list or message is shown; the caller only sees NotFound.
    if (!SearchMode) {
        NotFound = true;
        return false;
    }
    const db::Recordset list = run("list", text);
    if (list.isEmpty()) return notFound();
    // One partial match is the item; several are offered in the pick list.
    const Picker& p = pickerSlot();
    const std::optional<QString> picked = list.rowCount() == 1
                                              ? std::optional<QString>(list.textAt(0, QStringLiteral("Code")))
                                          : p ? p(CodeListingCaption(listing), list)
                                              : defaultPicker(CodeListingCaption(listing), list);
    if (!picked) {
        Cancelled = true;
        return false;
    }
    // The picked code is looked up exactly again, so the record always comes from an exact row; a
    // code that no longer gives exactly one row counts as not found.
    const db::Recordset again = run("exact", *picked);
    if (again.rowCount() != 1) return notFound();
    Criteria = again.text("ResultCode");
    return fill(listing, again);
}

// Returns true for every listing that known accepts; the final false is reached only for other
// numbers, which SearchListing filters out beforehand.
bool clsCodeSearch::fill(int listing, const db::Recordset& r) {
    switch (listing) {
    case ListAddresses: AddressRecord = {r.text("ResultCode"), r.text("Town"), r.text("Province")}; return true;
    case ListDoctors:
        DoctorRecord = {r.text("ResultCode"), r.text("LastName"), r.text("FirstName"), r.text("MiddleName")};
        return true;
    case ListCompanies: CompanyRecord = {r.text("ResultCode"), r.text("CompanyName")}; return true;
    case ListDosages: DosageRecord = {r.text("ResultCode"), r.text("Dosage"), r.text("Frequency")}; return true;
    case ListCTExams: {
        CTExamRecordType x;
        fillRates(x, r);
        x.CTExam = r.text("Description");
        CTExamRecord = x;
        return true;
    }
    case ListXRayExams: {
        XRayExamRecordType x;
        fillRates(x, r);
        x.XRAYExam = r.text("Description");
        XRayExamRecord = x;
        return true;
    }
    case ListUltrasoundExams: {
        UltraSoundRecordType x;
        fillRates(x, r);
        x.ULTRAExam = r.text("Description");
        UltraSoundRecord = x;
        return true;
    }
    case ListNuclearExams: {
        NuclearExamRecordType x;
        fillRates(x, r);
        x.NuclearExam = r.text("Description");
        NuclearExamRecord = x;
        return true;
    }
    case ListOtherRevenue: {
        OtherRevenueRecordType x;
        fillRates(x, r);
        x.otherrevenue = r.text("Description");
        x.OtherSectionID = r.text("SectionCode");
        OtherRevenueRecord = x;
        return true;
    }
    }
    return false;
}

} // namespace suite
