/*
 * Builds and drives the films-released window for one request. Open stores the request number,
 * section number and department keyword on the shared instance, falling back to the session's
 * current ones, and then shows it. loadRequest fills the release date and time, technologist,
 * receiver and procedure-type boxes from the request's row, or from the server clock and the
 * logged-in user when no release is recorded. Save asks for a protected-action confirmation,
 * gathers the controls into a FilmRelease for UpdateFilmsReleased, logs the click and unloads the
 * window. Close clears Valid and unloads. loadRequest writes into controls that build creates, so
 * build must have run first.
 */
#include "frmFilmsReleased.h"

#include "FilmQueries.h"

#include <db/db.h>
#include <lookup/frmSearchRadTech.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace films {

// Only passes the form's object name and captions to FilmForm; the controls themselves are created
// in build.
frmFilmsReleased::frmFilmsReleased()
    : FilmForm(QStringLiteral("frmFilmsReleased"), QStringLiteral("Film Inventory "), QStringLiteral("Films Released"),
               QStringLiteral("Film Released Form")) {}

void frmFilmsReleased::build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(titleBand(QStringLiteral("Films Released")));
    auto* frames = new QHBoxLayout;
    frames->addWidget(patientFrame());
    frames->addWidget(fileFrame(true, {}, nullptr));
    root->addLayout(frames);

    root->addWidget(radTechFrame(QStringLiteral("fraReleasedBy"), QStringLiteral("Released by"),
                                 QStringLiteral("frmFilmsReleased"), &RadTech));
    root->addWidget(dateTimeFrame(QStringLiteral("fraFilmsReleased"), QStringLiteral("Films Released"),
                                  QStringLiteral("dtFilmsDate"), QStringLiteral("dtFilmsTime"), &dtFilmsDate,
                                  &dtFilmsTime));

    auto* received = ui::make<QGroupBox>(this, QStringLiteral("fraReceivedBy"), QStringLiteral("Received by"));
    auto* rl = new QHBoxLayout(received);
    txtReceivedBy = ui::make<QLineEdit>(received, QStringLiteral("txtReceivedBy"));
    // Typing in the receiver's name stops at 1000 characters.
    txtReceivedBy->setMaxLength(1000);
    rl->addWidget(txtReceivedBy);
    root->addWidget(received);

    auto* kind = ui::make<QGroupBox>(this, QStringLiteral("fraProcedureType"), QStringLiteral("Procedure Type"));
    auto* kl = new QHBoxLayout(kind);
    // The three boxes are not exclusive: any combination can be ticked, and each is saved as its
    // own flag.
    chkFilmOnly = ui::make<QCheckBox>(kind, QStringLiteral("chkFilmOnly"), QStringLiteral("Film Only"));
    chkResultOnly = ui::make<QCheckBox>(kind, QStringLiteral("chkResultOnly"), QStringLiteral("Result Only"));
    chkFilmResult = ui::make<QCheckBox>(kind, QStringLiteral("chkFilmResult"), QStringLiteral("Film and Result"));
    kl->addWidget(chkFilmOnly);
    kl->addWidget(chkResultOnly);
    kl->addWidget(chkFilmResult);
    root->addWidget(kind);

    // buttonRow sets cmdSave and cmdClose through the pointers it is given, so the click wiring
    // below must come after it.
    root->addLayout(buttonRow(this, {{&cmdSave, "cmdSave", "&Save"}, {&cmdClose, "cmdClose", "&Close"}}));
    resize(620, 520);

    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmFilmsReleased::Open(const QString& request, const QString& gtype, const QString& deptForm) {
    auto& w = instance();
    w.RequestNum = request;
    // An empty argument means the session's current section (and, below, its current department
    // form).
    w.gtype_ = gtype.isEmpty() ? session().CurrentGtype : gtype;
    w.deptForm_ = deptForm.isEmpty() ? session().CurrentDeptForm : deptForm;
    w.Show();
}

void frmFilmsReleased::Show() {
    // The request is loaded through showAfterLoading rather than directly, so its fields are
    // filled as part of showing the window.
    showAfterLoading([this] { loadRequest(); });
}

void frmFilmsReleased::loadRequest() {
    const Session& s = session();
    const db::Recordset q = LoadRequestWaste(gtype_, RequestNum);
    // Stored values are shown only when the row exists and the department is XRAY or CTSCAN. A row
    // found for any other department still enables Save, but leaves the defaults in place.
    const bool shown = !q.isEmpty() && (deptForm_ == QLatin1String("XRAY") || deptForm_ == QLatin1String("CTSCAN"));
    // A new release (no row, or no release recorded yet) starts at the
    // server's date and time with the logged-in user as the technologist.
    QDateTime released = shown && !q.isNull(QStringLiteral("FilmsReleased"))
                             ? q.toDateTime(QStringLiteral("FilmsReleased"))
                             : QDateTime();
    // An invalid date-time, from a null field or a hidden row, means no release is recorded yet.
    const bool recorded = released.isValid();
    if (!recorded) released = db::serverNow();
    dtFilmsDate->setDate(released.date());
    dtFilmsTime->setTime(released.time());
    const QString userCode = s.currentEmployeeCode();
    // With no current user the name label is left empty while the code is still filled.
    const QString userName = s.CurrentUser ? s.CurrentUser->employeename() : QString();
    txtRadCode->setText(userCode);
    lblRadTech->setText(userName);
    // Save depends only on the row existing, not on the department.
    cmdSave->setEnabled(!q.isEmpty());
    if (shown) {
        showRequest(q);
        showField(lblChargeSlip, q, QStringLiteral("RefNum"));
        // The stored technologist replaces the logged-in user only for a recorded release with a
        // non-empty user code.
        if (recorded && !q.text("filmsusercode").isEmpty()) {
            txtRadCode->setText(q.text("filmsusercode"));
            lblRadTech->setText(q.text("filmsuser"));
        }
        // An unrecorded release always starts with an empty receiver, even if the row holds one.
        txtReceivedBy->setText(recorded ? q.text("FilmsReceivedBy") : QString());
        // Each flag is ticked only when its field reads exactly "1"; null, "0" or any other text
        // leaves it unticked.
        chkFilmOnly->setChecked(q.text("FilmOnly") == QLatin1String("1"));
        chkResultOnly->setChecked(q.text("ResultOnly") == QLatin1String("1"));
        chkFilmResult->setChecked(q.text("FilmResult") == QLatin1String("1"));
    }
    // The date and time of a release whose receiver is recorded stay as they are.
    const bool locked = !txtReceivedBy->text().isEmpty();
    // With a receiver filled in, both the date and the time are disabled, so the stored release
    // moment is saved back unchanged.
    dtFilmsDate->setEnabled(!locked);
    dtFilmsTime->setEnabled(!locked);
}

void frmFilmsReleased::cmdSave_Click() {
    // Nothing is required: a release is recorded as it stands, an empty
    // receiver, technologist or kind included.
    QString acting;
    // Declining the confirmation returns at once: nothing is written and the window stays open.
    if (!security::ConfirmProtectedAction(&acting)) return;
    FilmRelease r;
    r.gtype = gtype_;
    r.request = RequestNum;
    // The separate date and time controls are joined into one moment before StatementDateTime
    // prepares it for the statement.
    r.released = StatementDateTime(QDateTime(dtFilmsDate->date(), dtFilmsTime->time()));
    r.radTech = txtRadCode->text();
    r.receivedBy = txtReceivedBy->text();
    r.filmOnly = chkFilmOnly->isChecked();
    r.resultOnly = chkResultOnly->isChecked();
    r.filmResult = chkFilmResult->isChecked();
    UpdateFilmsReleased(r);
    common::LogActivity(QStringLiteral("Click Save and Exit Film Released Form; "));
    // The window unloads only after the update call returns.
    unloadForm();
}

void frmFilmsReleased::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Exit Film Released Form; "));
    // Valid is cleared so that closing reads as leaving without saving.
    Valid = false;
    unloadForm();
}

} // namespace films
