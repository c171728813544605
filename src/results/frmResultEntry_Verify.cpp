// Verification in the result window: the verify buttons, the checks before
// verification and the proof of the verifier (fingerprint, password or the
// administrator override), the verifying save of a first or a stored result
// with its edit count and version row, and the sequence that ends in the
// window's closing. The versions list and the reason-of-edit panel are in
// frmResultEntry_Versions.cpp.
//
// Every rule about who may verify is checked against the proven verifier,
// after the proof: a fingerprint of another employee, or the override's
// employee, is held to the same rights as the logged-in user. A password
// re-check only confirms the logged-in user; it never logs anybody in.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <common/ModFunc_Patient.h>
#include <common/clsFunction.h>
#include <common/modConfirm.h>
#include <platform/backtick.h>
#include <platform/convert.h>
#include <platform/twips.h>
#include <printing/ResultPrint.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <security/frmDeletePassword.h>
#include <security/frmFingerPrintScan.h>
#include <security/SecurityQueries.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsResultEntry.h>

#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>

namespace results {

namespace {
const QString& verifyTitle() {
    static const QString t = QString::fromLatin1(ui::kMsgTitle);
    return t;
}
} // namespace

void frmResultEntry::connectVerify() {
    connect(cmdSaveVerify, &QPushButton::clicked, this, [this] { Guarded([&] { cmdSaveVerify_Click(); }); });
    connect(cmdPrintVerify, &QPushButton::clicked, this, [this] { Guarded([&] { cmdPrintVerify_Click(); }); });
    connectPrint();
    connect(cmdFilms, &QPushButton::clicked, this, [this] { Guarded([&] { cmdFilms_Click(); }); });
    connect(cmdFilmsReleased, &QPushButton::clicked, this, [this] { Guarded([&] { cmdFilmsReleased_Click(); }); });
}

// ---- The verify buttons ---------------------------------------------------------------------

void frmResultEntry::cmdSaveVerify_Click() {
    const SiteRules& site = siteRules();
    if (site.fileNumberBeforeVerify && txtFileNo->text().isEmpty() &&
        (propRevenueID == QLatin1String("CT") || propRevenueID == QLatin1String("XR"))) {
        ui::MsgBox(QStringLiteral("Please fill-up the the file number."), ui::vbOKOnly);
        return;
    }
    if (site.encoderSlot && txtRadio3->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please fill-in the entry for the ENCODER."), ui::vbInformation);
        cmdEncoder_Click();
        return;
    }
    PendingVerify = true;
    PendingPrint = false;
    ValidateResult();
}

void frmResultEntry::cmdPrintVerify_Click() {
    if (!printing::VerifyPrintFileCheck(resultForm())) return;
    PendingVerify = true;
    PendingPrint = true;
    ValidateResult();
}

// ---- The checks before verification ------------------------------------------------------------

void frmResultEntry::ValidateResult() {
    Session& s = session();
    // 1.
    const QString radiologist = platform::Trim(txtRadiologist->text());
    if (radiologist == QLatin1String("For Official") || radiologist == QLatin1String("FOR OFFICIAL")) {
        ui::MsgBox(QStringLiteral("Please change the 'For Official' to RADIOLOGIST."), ui::vbCritical);
        return;
    }
    // 2. A result stored (or verified) meanwhile, or a verified result opened
    // without its letter: the stored state decides, so that the edit limit
    // and the reason of edit always apply to a verified result.
    if (PropRequestStatus == QLatin1String("X") && common::HasVerificationRecord(txtTransNo->text(), propGType))
        PropRequestStatus = isVerified() ? QStringLiteral("V") : QStringLiteral("Y");
    else if (PropRequestStatus != QLatin1String("X") && PropRequestStatus != QLatin1String("V") && isVerified())
        PropRequestStatus = QStringLiteral("V");
    // 3.
    if (radiologist.isEmpty()) {
        txtRadio->clear();
        txtRadioID->clear();
    }
    if (platform::Trim(txtRadTech->text()).isEmpty()) txtRadTechID->clear();
    // 4.
    if (txtRadioID->text().isEmpty()) {
        const bool nucMed = propRevenueID == QLatin1String("NU") || propRevenueID == QLatin1String("P4");
        ui::MsgBox(nucMed ? QStringLiteral("Please fill-in the entry for the NucMed Physician.")
                          : QStringLiteral("Please fill-in the entry for the VIZIVEDUR."),
                   ui::vbInformation);
        cmdRadiologist_Click();
        return;
    }
    // 5.
    if (propRevenueID != QLatin1String("C1") && propRevenueID != QLatin1String("P4") &&
        propRevenueID != QLatin1String("NU") && !siteRules().fileNumberBeforeVerify && txtRadTechID->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please fill up the entry for the Radiologic Technologist."), ui::vbInformation);
        cmdRadCode_Click();
        txtRadTech->setFocus();
        return;
    }
    // 6-7.
    if (txtInterpretation->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("No result has been inputed. Please input result and continue saving the result."),
                   ui::vbInformation);
        return;
    }
    if (s.RisSettings.ExamDateRequired && examDateNull_) {
        ui::MsgBox(QStringLiteral("Please Enter Exam Date."), ui::vbInformation, verifyTitle());
        return;
    }
    // 8. Nobody is confirmed yet in this action: the logged-in user acts.
    VerifyByID = session().currentEmployeeCode();
    verifyActing_ = s.actingEmployeeCode(QString());
    // 9. A draft may be verified unchanged.
    if (PropRequestStatus != QLatin1String("Y") &&
        platform::Trim(txtInterpretation->Text()) == platform::Trim(loadedPlain_)) {
        ui::MsgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the result."),
                   ui::vbInformation);
        return;
    }
    // 10.
    if (PropRequestStatus == QLatin1String("V") && !CheckWithEditCount()) {
        ui::MsgBox(QStringLiteral("Cannot edit verified result more than ") + QString::number(setup_.ResultEdit) +
                       QStringLiteral(" times. Please contact IT Department for setting assistance."),
                   ui::vbOKOnly, QStringLiteral("ATTENTION"));
        return;
    }
    // 12. The proof of the verifier; then the rules, on the proven verifier.
    // The acting employee is the one confirmed here (the finger's or the
    // password's owner, or the override's employee), never an override left
    // in the session by an earlier action.
    if (setup_.VerifyByFingerPrint) {
        if (!VerifyThumbPrint()) {
            LoadAutoSearchSetting();
            return;
        }
        verifyActing_ = s.actingEmployeeCode(VerifyByID);
        if (!verifierMayVerify()) return;
        ContinueVerifyPrint(PendingVerify, PendingPrint);
        return;
    }
    if (setup_.VerifyByPassword) {
        const bool skip = siteRules().sixCharacterCodesUnconfirmed && session().currentEmployeeCode().size() == 6;
        if (!skip && !passwordProof()) return;
        verifyActing_ = s.actingEmployeeCode(VerifyByID);
        if (!verifierMayVerify()) return;
        if (ContinueVerifyPrint(PendingVerify, PendingPrint)) LoadAutoSearchSetting();
        return;
    }
    if (setup_.LoginID) {
        if (!security::VerifyAdministrator()) return;
        verifyActing_ = s.actingEmployeeCode(s.VerifiedEmployeeID);
    }
    VerifyByID = verifyActing_;
    if (!verifierMayVerify()) return;
    if (!ContinueVerifyPrint(PendingVerify, PendingPrint)) return;
    ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Click Print and Verify Exam Result of ") +
                                                         platform::Trim(txtHospNo->text()) +
                                                         QStringLiteral(" and Trans#: ") + txtTransNo->text() +
                                                         QStringLiteral("; "));
    LoadAutoSearchSetting();
}

bool frmResultEntry::VerifyThumbPrint() {
    if (VerifyByID.isEmpty()) return false;
    ui::host().showModal(&frmFingerPrintScan::instance());
    const bool ok = frmFingerPrintScan::OkFingerPrint();
    VerifyByID = platform::Trim(frmFingerPrintScan::Verifier());
    return ok && !VerifyByID.isEmpty();
}

// The password check of the password dialog, which sends the same call.
bool frmResultEntry::GetPassword(const QString& EmployeeID, const QString& Password) {
    return frmDeletePassword::GetPassword(EmployeeID, Password);
}

bool frmResultEntry::VerifiedFingerPrint() {
    bool may = false;
    Guarded([&] {
        Session& s = session();
        if (!s.CurrentUser) return;
        const QString code =
            platform::Trim(setup_.VerifyByFingerPrint ? s.CurrentUser->FingerScan() : s.CurrentUser->employeecode());
        if (code.isEmpty()) return;
        if (!setup_.ResultUpdateOnlyByRadiologist) {
            may = true;
            return;
        }
        const std::optional<ReadingDoctors> readers =
            ReadingDoctorsOf(platform::Trim(txtTransNo->text()), propRevenueID, sectionKeyword_);
        if (!readers) return;
        if (readers->first.isEmpty()) {
            may = true;
            return;
        }
        // The results keep doctor codes: the user's own doctor code counts as his.
        const QString doctor = DoctorIDOfUser(code);
        for (const QString& reader : {readers->first, readers->second})
            if (!reader.isEmpty() && (reader == code || reader == doctor)) may = true;
    });
    return may;
}

// ---- The reader panel ----------------------------------------------------------------------------
// The fingerprint reader's panel of the window's layout: no step shows it (the
// fingerprint dialog reads the fingers). Its code box takes the code of the
// finger to be placed, or the hospital's out-patient password with Enter.

void frmResultEntry::buildReaderPanel() {
    auto* g = new QGridLayout(pctFingerPrint);
    txtUserid = ui::make<QLineEdit>(pctFingerPrint, QStringLiteral("txtUserid"));
    Image1 = ui::make<QToolButton>(pctFingerPrint, QStringLiteral("Image1"), QStringLiteral("X"));
    Image1->setToolTip(QStringLiteral("Close"));
    Image1->setAutoRaise(true);
    picSample = ui::make<QLabel>(pctFingerPrint, QStringLiteral("picSample"));
    picSample->setFrameShape(QFrame::Box);
    picSample->setMinimumSize(platform::px(1500), platform::px(1700));
    lblEvents =
        ui::make<QLabel>(pctFingerPrint, QStringLiteral("lblEvents"),
                         QStringLiteral("Input your Employee Code then Scan your Finger Print to verify the result."));
    lblEvents->setWordWrap(true);
    lblQuality = ui::make<QLabel>(pctFingerPrint, QStringLiteral("lblQuality"), QStringLiteral("Quality :"));
    lblTemplateID = ui::make<QLabel>(pctFingerPrint, QStringLiteral("lblTemplateID"), QStringLiteral("Template ID :"));
    g->addWidget(txtUserid, 0, 0);
    g->addWidget(Image1, 0, 1, Qt::AlignRight);
    g->addWidget(picSample, 1, 0, 3, 1);
    g->addWidget(lblEvents, 1, 1);
    g->addWidget(lblQuality, 2, 1);
    g->addWidget(lblTemplateID, 3, 1);
    connect(Image1, &QToolButton::clicked, pctFingerPrint, &QWidget::hide);
    ui::onEnter(txtUserid, [this] { Guarded([&] { txtUserid_KeyPress(); }); });
    connect(txtUserid, &QLineEdit::textChanged, this, [this] { Guarded([&] { armReader(); }); });

    // The enrolment operation's events reach the panel; nothing of the window starts one.
    op = new devices::EnrollmentOperation(this);
    op->setObjectName(QStringLiteral("op"));
    connect(op, &devices::EnrollmentOperation::DevConnected, this, [this] { op_DevConnected(); });
    connect(op, &devices::EnrollmentOperation::DevDisconnected, this, [this] { op_DevDisconnected(); });
    connect(op, &devices::EnrollmentOperation::Done, this,
            [this](const devices::FingerprintTemplate& t) { op_Done(t); });
    connect(op, &devices::EnrollmentOperation::Error, this, [this](int) { op_Error(); });
    connect(op, &devices::EnrollmentOperation::SampleQuality, this, [this](int q) { op_SampleQuality(q); });
    connect(op, &devices::EnrollmentOperation::SampleReady, this,
            [this](const devices::FingerprintSample& sample) { op_SampleReady(sample); });
}

void frmResultEntry::OpenFP() {
    QString failure;
    curdev = devices::FirstReader(&failure);
    if (!failure.isEmpty()) lblEvents->setText(failure);
}

void frmResultEntry::SubscribeFP() {
    if (!curdev) {
        lblEvents->setText(QStringLiteral("Device disconnected. Check connection."));
        return;
    }
    disconnect(curdev, nullptr, this, nullptr);
    connect(curdev, &devices::FingerprintReader::SampleAcquired, this,
            [this](const devices::FingerprintSample& sample) { Guarded([&] { curdev_SampleAcquired(sample); }); });
    connect(curdev, &devices::FingerprintReader::Removed, this, [this] { op_DevDisconnected(); });
    connect(curdev, &devices::FingerprintReader::Error, this,
            [this](int, const QString& description) { lblEvents->setText(description); });
    armReader();
}

void frmResultEntry::armReader() {
    if (curdev) curdev->Acquire(security::EnrolledTemplates(platform::Trim(txtUserid->text())));
}

void frmResultEntry::releaseReader() {
    if (!curdev) return;
    disconnect(curdev, nullptr, this, nullptr);
    curdev->Cancel();
    curdev = nullptr;
}

void frmResultEntry::op_DevConnected() { lblEvents->setText(QStringLiteral("Device connected")); }

void frmResultEntry::op_DevDisconnected() { lblEvents->setText(QStringLiteral("Device disconnected")); }

void frmResultEntry::op_Error() { lblEvents->setText(QStringLiteral("Registration failed")); }

void frmResultEntry::op_Done(const devices::FingerprintTemplate& pTemplate) {
    lblEvents->setText(QStringLiteral("Done"));
    lblTemplateID->setText(pTemplate.InstanceID());
    registeredTemplate_ = pTemplate;
}

void frmResultEntry::op_SampleQuality(int Quality) {
    lblQuality->setText(devices::qualityText(Quality));
    lblEvents->setText(QStringLiteral("Sample quality"));
}

void frmResultEntry::op_SampleReady(const devices::FingerprintSample& pSample) {
    picSample->setPixmap(QPixmap::fromImage(pSample.Picture(picSample->width(), picSample->height())));
    lblEvents->setText(QStringLiteral("Sample ready"));
}

// One finger placed on the panel's reader. An accepted finger proves its
// owner: the owner is held to the verification rules, then the pending
// verification or print goes on (with none pending nothing is stored).
void frmResultEntry::curdev_SampleAcquired(const devices::FingerprintSample& pRawSample) {
    fingerAccepted_ = false;
    verifyTemplate_.reset();
    Sample.reset();
    const QString code = platform::Trim(txtUserid->text());
    if (code.isEmpty()) {
        lblEvents->setText(QStringLiteral("Please input first the Doctor Code then scan fingerprint."));
    } else if (pRawSample.isEmpty()) {
        lblEvents->setText(QStringLiteral("No raw sample available"));
    } else if (pRawSample.Quality() != devices::QualityGood || pRawSample.Picture().isNull()) {
        lblEvents->setText(QStringLiteral("Raw Sample Convert failed"));
    } else {
        Sample = pRawSample;
        picSample->setPixmap(QPixmap::fromImage(Sample->Picture(picSample->width(), picSample->height())));
        doVerifyFinger();
    }
    if (!fingerAccepted_) {
        armReader();
        return;
    }
    releaseReader();
    VerifyByID = code;
    verifyActing_ = session().actingEmployeeCode(VerifyByID);
    const bool pending = PendingVerify || PendingPrint;
    pctFingerPrint->hide();
    txtUserid->clear();
    if (pending && verifierMayVerify()) ContinueVerifyPrint(PendingVerify, PendingPrint);
}

void frmResultEntry::doVerifyFinger() {
    doExtractFeatures(2);
    VerifyFingerPrint();
}

void frmResultEntry::doExtractFeatures(long) {
    if (!Sample) {
        lblEvents->setText(QStringLiteral("No sample available"));
        return;
    }
    verifyTemplate_ = Sample;
    Sample.reset();
}

void frmResultEntry::VerifyFingerPrint() {
    fingerAccepted_ = false;
    QList<QByteArray> rows;
    QString failure;
    if (!security::ReadFingerTemplates(platform::Trim(txtUserid->text()), &rows, &failure)) {
        lblEvents->setText(QStringLiteral("No registered fingerprint found"));
        lblEvents->setToolTip(failure);
        return;
    }
    if (rows.isEmpty()) {
        lblEvents->setText(QStringLiteral("No registered fingerprint found!"));
        return;
    }
    for (const QByteArray& bytes : rows) {
        devices::FingerprintTemplate registered;
        if (registered.Import(bytes) != 0) {
            lblEvents->setText(QStringLiteral("No registration template available"));
            continue;
        }
        if (!verifyTemplate_) {
            lblEvents->setText(QStringLiteral("No verification template available"));
            continue;
        }
        if (verifyTemplate_->Compare(registered) == devices::FingerprintSample::Verified) {
            lblEvents->setText(QStringLiteral("Fingerprint Accepted."));
            fingerAccepted_ = true;
            return;
        }
        lblEvents->setText(QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED."));
    }
}

void frmResultEntry::txtUserid_KeyDown(int keyCode) {
    if (keyCode == ui::vbKeyF1 + 1) pctFingerPrint->hide();
}

// Enter: the hospital's out-patient password continues the verification or
// print in progress; with none pending it stores and closes nothing (the
// sequence would mark an unsaved result verified). An empty stored password
// accepts nothing.
void frmResultEntry::txtUserid_KeyPress() {
    const std::optional<QString> password = security::OutpatientPasswordText();
    if (!password) return;
    if (!password->isEmpty() && txtUserid->text() == *password) {
        OPDPasswordAccepted = true;
        if (PendingVerify || PendingPrint) ContinueVerifyPrint(PendingVerify, PendingPrint);
        pctFingerPrint->hide();
        txtUserid->clear();
        return;
    }
    OPDPasswordAccepted = false;
    ui::MsgBox(QStringLiteral("Invalid Password."));
}

// The logged-in user confirms with code and password; the session stays as it is.
bool frmResultEntry::passwordProof() {
    for (;;) {
        auto& dialog = frmDeletePassword::instance();
        ui::host().showModal(&dialog);
        QString question;
        if (!frmDeletePassword::OKProceed()) question = QStringLiteral("Access Denied! Try Again?");
        else if (platform::Trim(frmDeletePassword::VerifyID()).compare(VerifyByID, Qt::CaseInsensitive) == 0)
            return true;
        else question = QStringLiteral("ID Mismatched. Try Again?");
        if (frmDeletePassword::isLoaded()) frmDeletePassword::instance().unloadForm();
        if (ui::MsgBox(question, ui::vbYesNo | ui::vbExclamation, verifyTitle()) != ui::vbYes) return false;
    }
}

// The verifier must hold verification rights for the result's section and,
// where only doctors verify, be a doctor; unless the department lets a doctor
// verify another's reading, the verifier must be the result's reading doctor.
bool frmResultEntry::verifierMayVerify() {
    if (!MayVerifySection(VerifyByID, propGType)) {
        ui::MsgBox(QStringLiteral("The user who's trying to verify the result has no rights to verify ") +
                       sectionName_ + QStringLiteral(" results."),
                   ui::vbInformation, verifyTitle());
        return false;
    }
    if (!setup_.ResultUpdateOnlyByRadiologist) return true;
    const QString doctor = DoctorIDOfUser(VerifyByID);
    if (doctor.isEmpty()) {
        ui::MsgBox(QStringLiteral(
                       "The user who's trying to verify the result is not distinguised as a doctor by the system.\n\n"),
                   ui::vbInformation, verifyTitle());
        return false;
    }
    if (!setup_.EditResultSameUser && doctor != platform::Trim(txtRadioID->text())) {
        ui::MsgBox(QStringLiteral("You are about to verify ") + txtRadiologist->text() +
                       QStringLiteral("'s findings. Unable to continue.\n\n"),
                   ui::vbInformation, verifyTitle());
        return false;
    }
    return true;
}

// ---- The sequence -----------------------------------------------------------------------------

QString frmResultEntry::verifyActing() const {
    return verifyActing_.isEmpty() ? session().currentEmployeeCode() : verifyActing_;
}

bool frmResultEntry::ContinueVerifyPrint(bool& Verify, bool& Print) {
    Session& s = session();
    // 1. Reason gate.
    if (Verify && setup_.ReasonEdit && PropRequestStatus == QLatin1String("V") &&
        platform::Trim(txtReasonEdit->text()).isEmpty()) {
        showPanelCentred(pctReasonEdit);
        pctEntry->setEnabled(false);
        pctButtons->setEnabled(false);
        return false;
    }
    const QString audit =
        QStringLiteral(" HOSPNUM:") + txtHospNo->text() + QStringLiteral(" ;IDNUM:") + txtAdmNo->text();
    // 2. The verifying save; a failure stops here with the window as it was.
    if (Verify) {
        VerifyOnSave = true;
        const QString text = QStringLiteral("SAVE EDITED RESULT;") + audit;
        const bool saved = PropRequestStatus == QLatin1String("X") ? SaveNewResult(text) : SaveRetrievedResult(text);
        if (!saved) {
            VerifyOnSave = false;
            return false;
        }
        PropRequestStatus = QStringLiteral("V");
        ActivityLog().Update_LogFile(s.UserEmployeeCode,
                                     QStringLiteral("Click Save and Verify Retrieve and Inquiry Result: ") +
                                         platform::Trim(txtHospNo->text()) + QStringLiteral(" and Trans#: ") +
                                         txtTransNo->text() + QStringLiteral("; "));
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
        // The exam's supplies are posted once, after the result is stored.
        Guarded([&] { ChargeSupplies(RequestRefNum, ExamID); });
    }
    // 3. Printing; its failures are reported by the printer and the sequence goes on.
    bool printed = false;
    if (Print) Guarded([&] { printed = printing::PrintAfterVerify(resultForm(), printSections(), VerifyByID); });
    // 4. Close.
    pctFingerPrint->hide();
    txtUserid->clear();
    Print = false;
    Verify = false;
    LoadVersionList();
    PropRequestStatus = QStringLiteral("V");
    LoadedInterpretation = txtInterpretation->TextRTF();
    markReportStored();
    loadedPlain_ = txtInterpretation->Text();
    // The print is audited only when one was put out (the save audited itself).
    if (printed && !Guarded([&] {
            AuditRowOf(verifyActing(), sectionKeyword_, QStringLiteral("SAVE/PRINT EDITED RESULT;") + audit);
        }))
        return false;
    ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Click Print and Verify Exam Result of ") +
                                                         platform::Trim(txtHospNo->text()) +
                                                         QStringLiteral(" and Trans#: ") + txtTransNo->text() +
                                                         QStringLiteral("; "));
    close();
    return true;
}

// ---- The saves ------------------------------------------------------------------------------------

bool frmResultEntry::SaveNewResult(const QString& auditText) {
    ResultSave save = newSave(true, verifyActing());
    save.verifying = !platform::Trim(VerifyByID).isEmpty();
    save.auditText = auditText;
    save.auditEmployee = verifyActing();
    bool taken = false;
    if (!ui::guardAs(verifyTitle(), ui::vbCritical, {}, {},
                     [&] {
                         taken = fileNumberTaken(save.fileNumArgs);
                         if (!taken) loadedVersion_ = StoreResult(save).value_or(loadedVersion_);
                     }) ||
        taken)
        return false;
    if (save.advanceFileNumber) proposedFileNo_.clear();
    LoadedFileNum = platform::Trim(txtFileNo->text());
    loadedPlain_ = txtInterpretation->Text();
    if (isVerified()) {
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
        cmdDirectPrintVerify->setEnabled(true);
    }
    return true;
}

// A department that enters results through the result-entry library hands
// it the request before an edited result is stored. A workstation that does
// not load the library has nothing to hand over.
void frmResultEntry::handToResultLibrary() {
    Session& s = session();
    suite::clsResultEntry* lib = s.ResultEntryLib.get();
    if (!setup_.ResultDLL || !lib) return;
    lib->RequestNum = platform::Trim(txtTransNo->text());
    lib->RevenueID = propRevenueID;
    lib->InitConnection = s.CurrentUser ? &s.CurrentUser->SQLConnection() : nullptr;
    lib->InitByRequestNum();
}

bool frmResultEntry::SaveRetrievedResult(const QString& auditText) {
    ResultSave save = newSave(false, verifyActing());
    save.verifying = VerifyOnSave;
    if (VerifyOnSave) {
        calls::ResultVersionArgs version = calls::ResultVersionArgs::of(save.storedArgs);
        version.PreviousText = platform::Backticked(LoadedInterpretation);
        version.Reason = txtReasonEdit->text();
        version.ReasonCategories = GetReasonCategories(true);
        version.OtherCategory = txtOtherCategory->text();
        save.version = version;
        if (PropRequestStatus == QLatin1String("V")) save.editLimit = setup_.ResultEdit;
    }
    save.auditText = auditText;
    save.auditEmployee = verifyActing();
    std::optional<qlonglong> stored;
    bool taken = false;
    if (!Guarded([&] {
            handToResultLibrary();
            taken = fileNumberTaken(save.fileNumArgs);
            if (!taken) stored = StoreResult(save);
        }) ||
        taken)
        return false;
    if (!stored) {
        ui::MsgBox(QStringLiteral("Cannot edit verified result more than ") + QString::number(setup_.ResultEdit) +
                       QStringLiteral(" times. Please contact IT Department for setting assistance."),
                   ui::vbOKOnly, QStringLiteral("ATTENTION"));
        return false;
    }
    loadedVersion_ = *stored;
    if (VerifyOnSave) ++EditCount;
    if (save.advanceFileNumber) proposedFileNo_.clear();
    LoadedFileNum = platform::Trim(txtFileNo->text());
    if (isVerified()) {
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
        cmdDirectPrintVerify->setEnabled(true);
    }
    loadedPlain_ = txtInterpretation->Text();
    return true;
}

} // namespace results
