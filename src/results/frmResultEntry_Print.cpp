// The result window's print commands, handed to the result-printing module:
// "Preview", "Draft && &Print" (the draft save, then the preview), the print
// part of "Verify && &Print" (in the verification sequence) and "Print
// Result" of a version on display.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <platform/richtext/richtextbox.h>
#include <platform/convert.h>
#include <printing/ResultPrint.h>
#include <security/modSecurity.h>

#include <stdexcept>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace results {

printing::ResultForm frmResultEntry::resultForm() const {
    printing::ResultForm f;
    f.txtTransNo = txtTransNo->text();
    f.txtTransNum = txtTransNum->text();
    f.txtHospNo = txtHospNo->text();
    f.txtAdmNo = txtAdmNo->text();
    f.txtSname = txtSname->text();
    f.txtFname = txtFname->text();
    f.txtMname = txtMname->text();
    f.male = optSex_0->isChecked();
    f.txtAge = txtAge->text();
    f.txtTest = txtTest->text();
    f.txtDoctor = txtRefPhysician->text();
    f.txtDoctorID = txtDoctorID->text();
    f.txtRoomNo = txtRoomNo->text();
    f.txtAddress = txtAddress->text();
    f.txtTelNum = txtTelNum->text();
    f.txtFileNo = txtFileNo->text();
    f.txtControlNum = txtControlNum->text();
    f.txtTransDate = txtTransDate->text();
    f.txtNumcase = txtNumcase->text();
    if (!examDateNull_) f.examDate = dtpExamDate->dateTime();
    f.interpretationRtf = txtInterpretation->TextRTF();
    f.txtRadio = txtRadio->text();
    f.txtRadioID = txtRadioID->text();
    f.txtRadio2 = txtRadio2->text();
    f.txtRadioID2 = txtRadioID2->text();
    f.txtRadio3 = txtRadio3->text();
    f.txtRadioID3 = txtRadioID3->text();
    f.txtRadio4 = txtRadio4->text();
    f.txtRadioID4 = txtRadioID4->text();
    f.txtRadTechID = txtRadTechID->text();
    f.propRevenueID = propRevenueID;
    f.propGType = propGType;
    f.propRequestnum = propRequestnum;
    f.PropRequestStatus = PropRequestStatus;
    f.SelectedVersion = SelectedVersion;
    f.ResultEquipment = InstrumentCode;
    f.CivilStatusCode = PatientCivilStatus;
    f.PatientBirthDate = PatientBirthDateText;
    f.TranscribedByID = TranscribedByID;
    f.VerifierEmployeeCode = VerifyByID;
    return f;
}

printing::ResultSections& frmResultEntry::printSections() {
    if (!printSections_) printSections_ = std::make_unique<printing::ResultSections>();
    return *printSections_;
}

void frmResultEntry::connectPrint() {
    connect(cmdPrint1, &QPushButton::clicked, this, [this] { printing::Preview(resultForm(), printSections()); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Guarded([&] { cmdPrint_Click(); }); });
    connect(cmdDirectPrintVerify, &QPushButton::clicked, this,
            [this] { Guarded([&] { cmdDirectPrintVerify_Click(); }); });
}

void frmResultEntry::connectVersionPrint() {
    connect(cmdPrintVersion, &QPushButton::clicked, this, [this] {
        printing::ResultForm f = resultForm();
        f.VerifierEmployeeCode.clear();
        printing::PrintVersion(f);
    });
}

// Printing and verifying in one command goes through every check of the
// verify buttons (edit limit, reason of edit, the verifier's rights and
// proof), as "Verify && &Print" does.
void frmResultEntry::cmdDirectPrintVerify_Click() {
    PendingVerify = true;
    PendingPrint = true;
    ValidateResult();
}

// "Draft && &Print": the printing module's command runs its checks, then this
// window's draft save (one transaction; a failure ends the command before
// anything is printed), then the preview.
void frmResultEntry::cmdPrint_Click() {
    printing::ResultForm f = resultForm();
    printing::DraftState state{txtRadiologist->text(), txtRadTech->text(), loadedPlain_, QString(),
                               detailsChangedSinceStored()};
    auto takeBack = [this, &f] {
        txtRadio->setText(f.txtRadio);
        txtRadTechID->setText(f.txtRadTechID);
        PropRequestStatus = f.PropRequestStatus;
        VerifyByID.clear();
    };
    printing::DraftPrintHooks hooks;
    hooks.editorPlainText = [this] { return txtInterpretation->Text(); };
    hooks.saveNewResult = [this, takeBack, &state] {
        takeBack();
        storeDraftForPrint(true, state.actingUser);
    };
    // A request without a result when the command began that was drafted
    // meanwhile: the question names who drafted it, and the save over that
    // draft, which this window never loaded, is refused.
    hooks.draftedMeanwhileQuestion = [this] { return DraftedMeanwhileQuestion(propRequestnum, propRevenueID); };
    hooks.saveRetrievedResult = [this, takeBack, &state] {
        takeBack();
        storeDraftForPrint(false, state.actingUser);
    };
    hooks.openRadiologistPicker = [this] { cmdRadiologist_Click(); };
    hooks.openTechPicker = [this] {
        cmdRadCode_Click();
        txtRadTech->setFocus();
    };
    hooks.verifyAdministrator = [] { return security::VerifyAdministrator(); };
    hooks.loadAutoSearchSetting = [this] { LoadAutoSearchSetting(); };
    hooks.closeWindow = [this] { close(); };
    printing::DraftPrint(f, state, printSections(), hooks);
}

// The draft store of "Draft && &Print" for the acting employee the command
// settled; throws when it cannot be stored.
void frmResultEntry::storeDraftForPrint(bool firstResult, const QString& acting) {
    VerifyOnSave = false;
    ResultSave save = newSave(firstResult, acting);
    const QString conflict = fileNumberConflict(save.fileNumArgs);
    if (!conflict.isEmpty()) throw std::runtime_error(conflict.toStdString());
    loadedVersion_ = StoreResult(save).value_or(loadedVersion_);
    if (save.advanceFileNumber) proposedFileNo_.clear();
    if (firstResult) PropRequestStatus = QStringLiteral("Y");
    LoadedFileNum = platform::Trim(txtFileNo->text());
    loadedPlain_ = txtInterpretation->Text();
    LoadedInterpretation = txtInterpretation->TextRTF();
    markReportStored();
}

} // namespace results
