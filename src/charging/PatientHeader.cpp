/*
 * Fills a charging window's patient header boxes and reads them back, letting any box be absent.
 * The constructor takes the boxes the window passes and looks up the commonly named ones among its
 * children. `show` writes a look-up result into them, and `header` reads them back into a
 * ChargeHeader. Both go through `put` and `textOf`, so a null box is skipped on write and read as
 * an empty string, and a window without some box still works. Two free helpers serve the doctor
 * code box and the missing-reason message.
 */
#include "PatientHeader.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>

namespace charging {

namespace {
void put(QLineEdit* box, const QString& text) {
    if (box) box->setText(text);
}
QString textOf(const QLineEdit* box) { return box ? box->text() : QString(); }
} // namespace

// Boxes given in `own` are kept; only the boxes left null are looked up.
PatientHeader::PatientHeader(const QWidget& window, PatientHeaderBoxes own) : b_(std::move(own)) {
    // A box already set is not searched for, so a window's own box wins over a child of the same
    // name. The assert stops debug builds when neither source gives the box; in release builds the
    // box stays null and the helpers skip it.
    const auto find = [&window](QLineEdit*& box, const QString& name) {
        if (!box) box = window.findChild<QLineEdit*>(name);
        Q_ASSERT_X(box, "PatientHeader", qPrintable(name));
    };
    find(b_.LastName, QStringLiteral("txtSname"));
    find(b_.FirstName, QStringLiteral("txtFname"));
    find(b_.MiddleName, QStringLiteral("txtMname"));
    find(b_.Age, QStringLiteral("txtAge"));
    find(b_.DoctorID, QStringLiteral("txtDoctorID"));
    find(b_.DoctorName, QStringLiteral("txtDoctor"));
    find(b_.Reason, QStringLiteral("txtReason"));
    // Indexes 0 to 2 fill Emails in order, and `header` reads them back in the same order.
    for (int i = 0; i < 3; ++i) find(b_.Emails[i], ui::arrayName(QStringLiteral("txtEmailAdd"), i));
}

// Only these seven boxes are written; the doctor, reason, history, e-mail and file number boxes
// keep what they hold.
void PatientHeader::show(const PatientFound& p) const {
    put(b_.LastName, p.LastName);
    put(b_.FirstName, p.FirstName);
    put(b_.MiddleName, p.MiddleName);
    put(b_.HospNum, p.HospNum);
    put(b_.IdNum, p.IdNum);
    put(b_.RoomID, p.RoomID);
    put(b_.Age, p.Age);
}

ChargeHeader PatientHeader::header() const {
    ChargeHeader h;
    h.LastName = textOf(b_.LastName);
    h.FirstName = textOf(b_.FirstName);
    h.MiddleName = textOf(b_.MiddleName);
    h.HospNum = textOf(b_.HospNum);
    h.IdNum = textOf(b_.IdNum);
    h.RoomID = textOf(b_.RoomID);
    h.DoctorID = textOf(b_.DoctorID);
    h.DoctorName = textOf(b_.DoctorName);
    h.Reason = textOf(b_.Reason);
    // The history comes from a callback rather than a box; with no callback set, BriefHistory
    // stays empty.
    if (b_.BriefHistory) h.BriefHistory = b_.BriefHistory();
    for (int i = 0; i < 3; ++i) h.Emails[i] = textOf(b_.Emails[i]);
    h.FileNumber = textOf(b_.FileNumber);
    return h;
}

// Every digit types as itself: doctor codes hold zeros. The outside doctor's
// code "0" stands only where outside doctors are allowed; elsewhere Enter
// looks it up as any other code.
void DoctorCodeKeys(QLineEdit* code, std::function<void()> enter) {
    ui::onKeyPress(code, [enter = std::move(enter)](int& k) {
        // Only Enter is changed: `k` becomes 0 before `enter()` runs, and any other key returns
        // with `k` untouched.
        if (k != ui::vbKeyReturn) return;
        k = 0;
        enter();
    });
}

void SayNoReason(QLineEdit* reason, const QString& title) {
    ui::MsgBox(
        QStringLiteral("No chief complaint or purpose of request is indicated. Interpretations can be entered only "
                       "after this information is provided in the request."),
        ui::vbInformation, title);
    // `reason` must not be null: it is used without a check.
    reason->setFocus();
}

} // namespace charging
