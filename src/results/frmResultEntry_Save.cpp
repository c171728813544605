// The draft save of the result window: its checks, the save of a first or a
// stored result in one transaction with the file number and the audit row,
// and the closing of the window. A failed save is reported and the window
// keeps the text.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/clsFunction.h>
#include <common/modConfirm.h>
#include <db/db.h>
#include <platform/backtick.h>
#include <platform/convert.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

namespace results {

void frmResultEntry::connectSave() {
    connect(cmdSave, &QPushButton::clicked, this, [this] { Guarded([&] { cmdSave_Click(); }); });
}

// The patient's file number to store with a save: a first result stores it
// (under "XM" for an exam of section "H"), a stored one when it was changed;
// empty when none is to be stored. An empty number is never stored.
QStringList frmResultEntry::fileNumberArgs(bool firstResult) const {
    if (!session().RisSettings.FileNumEntry) return {};
    const QString number = platform::Trim(txtFileNo->text());
    if (number.isEmpty() || (!firstResult && number == LoadedFileNum)) return {};
    const QString department = firstResult && common::CheckSectionID(ExamID) ? QStringLiteral("XM") : propRevenueID;
    return {department,
            number,
            platform::Trim(txtHospNo->text()),
            platform::Trim(txtSname->text()),
            platform::Trim(txtFname->text()),
            platform::Trim(txtMname->text())};
}

// True (and said) when another patient of the section holds the number to be stored.
bool frmResultEntry::fileNumberTaken(const QStringList& fileNumArgs) {
    const QString conflict = fileNumberConflict(fileNumArgs);
    if (conflict.isEmpty()) return false;
    ui::MsgBox(conflict, ui::vbExclamation);
    return true;
}

// The message naming the other patient who holds the number; "" when none does.
QString frmResultEntry::fileNumberConflict(const QStringList& fileNumArgs) {
    if (fileNumArgs.isEmpty()) return {};
    const QString holder = FileNumberHolder(fileNumArgs.value(0), fileNumArgs.value(1));
    if (holder.isEmpty() || holder == platform::Trim(txtHospNo->text())) return {};
    return QStringLiteral("File number ") + fileNumArgs.value(1) +
           QStringLiteral(" already belongs to hospital number ") + holder + QLatin1Char('.');
}

// The number to be stored is the one the series proposed ("*New"): storing it
// moves the series past it.
bool frmResultEntry::fileNumberProposed(const QStringList& fileNumArgs) const {
    return !fileNumArgs.isEmpty() && !proposedFileNo_.isEmpty() &&
           fileNumArgs.value(1) == platform::Trim(proposedFileNo_);
}

calls::FirstResultArgs frmResultEntry::newResultArgs(const QString& acting) const {
    calls::FirstResultArgs a;
    a.GType = propGType, a.HospNum = txtHospNo->text(), a.IdNum = txtAdmNo->text(), a.RequestNum = propRequestnum;
    a.ExamID = ExamID, a.RequestDate = txtTransDate->text();
    a.ResultDate = platform::Format(dtpResultDate->dateTime(), QStringLiteral("mm/dd/yyyy hh:mm:ss"));
    a.DoctorID = txtDoctorID->text(), a.RadiologistID = txtRadioID->text();
    a.Interpretation = platform::Backticked(txtInterpretation->TextRTF());
    a.RoomID = txtRoomNo->text(), a.UserID = acting, a.FileNum = txtFileNo->text();
    a.ControlNum = txtControlNum->text(), a.DoctorAgain = txtDoctorID->text(), a.Examination = txtTest->text();
    a.CoRadiologistID = txtRadioID2->text(), a.ExamDate = examDateText(), a.VerifyByID = VerifyByID;
    // SaveDate: the save's own time, written in by StoreResult.
    a.CoRadiologistID3 = platform::Trim(txtRadioID3->text()), a.CoRadiologistID4 = platform::Trim(txtRadioID4->text());
    a.ResultCode = ResultCode, a.RadTechID = txtRadTechID->text();
    a.InterpretationText = platform::Backticked(txtInterpretation->Text()), a.NumCase = txtNumcase->text();
    return a;
}

calls::StoredResultArgs frmResultEntry::storedResultArgs(const QString& acting) const {
    calls::StoredResultArgs a;
    a.GType = propGType, a.RequestNum = txtTransNo->text(), a.RadiologistID = platform::Trim(txtRadioID->text());
    a.DoctorID = platform::Trim(txtDoctorID->text());
    a.Interpretation = platform::Backticked(txtInterpretation->TextRTF());
    a.CoRadiologistID = platform::Trim(txtRadioID2->text());
    a.ResultDate = dtpResultDate->date().toString(QStringLiteral("MM/dd/yyyy")), a.ExamDate = examDateText();
    a.UserID = acting, a.VerifyByID = VerifyByID;
    // SaveDate: the save's own time, written in by StoreResult.
    a.CoRadiologistID3 = platform::Trim(txtRadioID3->text()), a.CoRadiologistID4 = platform::Trim(txtRadioID4->text());
    a.ResultCode = ResultCode, a.RadTechID = txtRadTechID->text();
    a.InterpretationText = platform::Backticked(txtInterpretation->Text()), a.NumCase = txtNumcase->text();
    return a;
}

// The exam date as both saves send it; empty when none is set.
QString frmResultEntry::examDateText() const {
    return examDateNull_ ? QString() : dtpExamDate->dateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

ResultSave frmResultEntry::newSave(bool firstResult, const QString& acting) const {
    ResultSave save;
    save.firstResult = firstResult;
    if (firstResult) save.firstArgs = newResultArgs(acting);
    else save.storedArgs = storedResultArgs(acting);
    save.requestNum = propRequestnum;
    save.revenueID = propRevenueID;
    save.keyword = sectionKeyword_;
    save.loadedVersion = loadedVersion_;
    save.fileNumArgs = fileNumberArgs(firstResult);
    save.advanceFileNumber = fileNumberProposed(save.fileNumArgs);
    save.auditKeyword = sectionKeyword_;
    return save;
}

void frmResultEntry::cmdSave_Click() {
    if (!storeDraft()) return;
    LoadAutoSearchSetting();
    close();
}

// The draft save's checks and store; false when a check refused it. A failed
// store throws (the guarded action reports it) and the window keeps the text.
bool frmResultEntry::storeDraft() {
    Session& s = session();
    const QString title = QLatin1String(ui::kMsgTitle);
    // 1. Drafted meanwhile by another user, who is named: "Yes" goes on as a
    // save of the stored draft, which this window never loaded, so the
    // stored-result check refuses it and the other draft stays as it is (the
    // text typed here stays in the window).
    if (PropRequestStatus == QLatin1String("X") && common::HasVerificationRecord(txtTransNo->text(), propGType)) {
        if (ui::MsgBox(DraftedMeanwhileQuestion(propRequestnum, propRevenueID),
                       ui::vbYesNo | ui::vbDefaultButton2 | ui::vbInformation, title) != ui::vbYes)
            return false;
        PropRequestStatus = QStringLiteral("Y");
    }
    // 2-3. A result verified since it was opened refuses the save inside
    // its transaction, with the same message.
    if (loadedVerified_) {
        ui::MsgBox(QString::fromUtf8(ResultVerified().what()), ui::vbCritical);
        return false;
    }
    if (s.RisSettings.ExamDateRequired && examDateNull_) {
        ui::MsgBox(QStringLiteral("Please Enter Exam Date."), ui::vbInformation, title);
        return false;
    }
    // 4-5.
    VerifyByID.clear();
    if (platform::Trim(txtRadiologist->text()).isEmpty()) {
        txtRadio->clear();
        txtRadioID->clear();
    }
    if (platform::Trim(txtRadTech->text()).isEmpty()) txtRadTechID->clear();
    // 6.
    if (!siteRules().radiologistBeforePrint &&
        (propRevenueID == QLatin1String("P4") || propRevenueID == QLatin1String("NU")) &&
        txtRadioID->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please fill up the entry for the NucMed Physician."), ui::vbInformation);
        cmdRadiologist_Click();
        return false;
    }
    // 7-8.
    if (txtInterpretation->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("No result has been inputed. Please input result and continue saving the result."),
                   ui::vbInformation);
        return false;
    }
    // A changed staff pick (or date, file number) alone is a change to store.
    if (PropRequestStatus != QLatin1String("X") &&
        platform::Trim(txtInterpretation->Text()) == platform::Trim(loadedPlain_) && !detailsChangedSinceStored()) {
        ui::MsgBox(QStringLiteral("The result hasn't been altered. Unable to continue saving the result."),
                   ui::vbInformation);
        return false;
    }
    // 9.
    if (setup_.LoginID) {
        const QString me = s.currentEmployeeCode();
        if (siteRules().sixCharacterCodesUnconfirmed) {
            if (me.size() != 6 && !security::VerifyAdministrator()) return false;
            s.VerifiedEmployeeID = me;
        } else if (!security::VerifyAdministrator()) {
            return false;
        }
    }
    // 10-11: one transaction; a failure is reported and the window keeps the text.
    const bool first = PropRequestStatus == QLatin1String("X");
    VerifyOnSave = false;
    ResultSave save = newSave(first, s.actingEmployeeCode());
    if (!first) handToResultLibrary();
    if (fileNumberTaken(save.fileNumArgs)) return false;
    save.auditText = QStringLiteral("Click Save as Draft for patient") + txtHospNo->text() +
                     QStringLiteral(" ;IDNUM:") + txtAdmNo->text();
    save.refuseVerified = true;
    // 12: the activity-log remark goes with the save's rows.
    save.remarkEmployee = s.UserEmployeeCode;
    save.remark = QStringLiteral("Click Save as Draft for patient ") + platform::Trim(txtHospNo->text()) +
                  QStringLiteral(" and Trans#: ") + txtTransNo->text() + QStringLiteral("; ");
    try {
        loadedVersion_ = StoreResult(save).value_or(loadedVersion_);
    } catch (const ResultVerified& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
    if (save.advanceFileNumber) proposedFileNo_.clear();
    LoadedFileNum = platform::Trim(txtFileNo->text());
    // 13.
    if (first) PropRequestStatus = QStringLiteral("Y"); // stored: the next save edits it
    loadedPlain_ = txtInterpretation->Text();
    LoadedInterpretation = txtInterpretation->TextRTF();
    markReportStored();
    return true;
}

} // namespace results
