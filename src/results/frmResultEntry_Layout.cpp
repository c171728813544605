// The result window's layout and command rules: where the panels sit, which
// captions and commands the department's settings and the user's rights give.
#include "frmResultEntry.h"

#include "ResultQueries.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QPushButton>
#include <QToolButton>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace results {

namespace {

// The arguments come top first, then left, both in twips. move() takes x, y, so left becomes x.
void placeTwips(QWidget* w, int top, int left) { w->move(platform::px(left), platform::px(top)); }

} // namespace

// ---- Layout and rights ------------------------------------------------------------

void frmResultEntry::LoadNewLayout() {
    // Example: Sname "Cruz", Fname "Ana", Mname "Lee" give "Cruz, Ana Lee".
    txtPatientName->setText(txtSname->text() + QStringLiteral(", ") + txtFname->text() + QLatin1Char(' ') +
                            txtMname->text());
    txtHospitalNo->setText(txtHospNo->text());
    txtRefPhysician->setText(txtDoctor->text());
    txtPatientAddress->setText(txtAddress->text());
    txtIDNum->setText(txtAdmNo->text());
    // The room as the printed result gives it (an admitted patient's request
    // without a room of its own shows the admission's); txtRoomNo keeps the
    // room's code, which the saves store. The opening read it with its row.
    const PrintedRoomRead shown{txtTransNo->text().trimmed(), txtHospNo->text().trimmed(), txtRoomNo->text().trimmed(),
                                QString()};
    // The cached printed room is reused only when the request number, hospital number and room
    // code all match the trimmed current ones. Otherwise PrintedRoom is queried again.
    if (printedRoomRead_ && printedRoomRead_->requestNum == shown.requestNum &&
        printedRoomRead_->hospNum == shown.hospNum && printedRoomRead_->roomID == shown.roomID)
        txtRoomNum->setText(printedRoomRead_->printed);
    else txtRoomNum->setText(PrintedRoom(txtTransNo->text(), txtHospNo->text(), txtRoomNo->text()));
    txtRadiologist->setText(txtRadio->text());
    txtTransNum->setText(txtTransNo->text());
    // Only optSex_0 is tested: when it is unchecked, the suffix is "F".
    txtAgeSex->setText(txtAge->text() + QStringLiteral(" / ") +
                       (optSex_0->isChecked() ? QStringLiteral("M") : QStringLiteral("F")));
    txtDateVerified->setText(dtpResultDate->date().toString(QStringLiteral("MM/dd/yyyy")));
    // Under this site rule, once a radiologist is named, the field and its picker are locked. A
    // blank name unlocks both.
    if (siteRules().radiologistKeptWhenNamed) {
        const bool named = !platform::Trim(txtRadiologist->text()).isEmpty();
        txtRadiologist->setReadOnly(named);
        txtRadiologist->setEnabled(!named);
        cmdRadiologist->setEnabled(!named);
    }
}

QString frmResultEntry::GetRevenue(const QString& GType) { return RevenueOfGType(GType); }

void frmResultEntry::LoadVerifyRights(const std::optional<QString>& readAccess) {
    // All four save commands start off, each carrying the no-rights tip. Only a matching piece of
    // the access string turns them back on.
    for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setEnabled(false);
    const Session& s = session();
    // A command the user's rights keep off says so on its tip: the
    // administrator can give the right.
    const QString noRights = QStringLiteral("You have no verify rights for the section %1: the administrator gives "
                                            "them in \"Verify Rights\" of the main window's maintenance pane.")
                                 .arg(sectionName_.isEmpty() ? propRevenueID : sectionName_);
    for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setToolTip(noRights);
    // A value passed in skips the access query for the current employee.
    const QString access = readAccess ? *readAccess : VerifyAccess(s.currentEmployeeCode());
    // An empty access string or one of a single character leaves every command off.
    if (access.size() <= 1) return;
    const QStringList pieces = access.split(QLatin1Char('|'));
    // Piece 0 is skipped. Each later piece is mapped through GetRevenue and must equal
    // propRevenueID to count. Example: in "A|G1|G2", only G1 and G2 are tested.
    for (int i = 1; i < pieces.size(); ++i) {
        if (GetRevenue(pieces[i]) != propRevenueID) continue;
        for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setToolTip(QString());
        // A verified result keeps all four commands off even with rights.
        if (isVerified()) {
            for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setEnabled(false);
        } else {
            for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setEnabled(true);
            // A user whose doctor ID has two or more characters but who is not a radiologist may
            // save drafts but not verify.
            if (s.UserDoctorID.size() >= 2 && !s.UserIsRadiologist) {
                cmdSaveVerify->setEnabled(false);
                cmdPrintVerify->setEnabled(false);
                for (QPushButton* b : {cmdSaveVerify, cmdPrintVerify})
                    b->setToolTip(QStringLiteral("Your doctor record is not tagged as a radiologist: the "
                                                 "administrator tags it in \"Doctor Tagging\"."));
            }
        }
    }
}

// The first seven panels are placed in twips. picPACSLogIn moves only horizontally.
void frmResultEntry::placePanels() {
    placeTwips(pctDiagnosis, 2100, 2040);
    placeTwips(pctToolTip, 2610, 1740);
    placeTwips(picSupplies, 3480, 150);
    placeTwips(pctInterpretations, 3660, 150);
    placeTwips(pctDoctors, 1440, 1380);
    placeTwips(pctOptions, 7500, 5600);
    placeTwips(pctPrevious, 6450, 7500);
    picPACSLogIn->move(platform::px(1380), picPACSLogIn->y());
    // Example: if Shape1 is 800 pixels wide and a panel is 300 wide, the panel's x is 400 - 150 =
    // 250.
    const int centre = Shape1->width() / 2;
    pctFingerPrint->move(centre - pctFingerPrint->width() / 2, platform::px(1050));
    pctResultVersion->move(centre - pctResultVersion->width() / 2, platform::px(1050));
    placeTwips(pctPreviousResults, 2610, 1560);
}

void frmResultEntry::layoutRulesL1() {
    const RisSettingsRow& r = session().RisSettings;
    // Spell check follows Setting43 both ways. The insert commands below are only ever hidden
    // here, never shown.
    Spellcheck->setVisible(r.Setting43);
    if (!r.Setting44) cmdInsert->hide();
    if (!r.Setting45) cmdInsertImage->hide();
}

void frmResultEntry::layoutRulesD1() {
    if (propRevenueID != QLatin1String("WC")) return;
    // The 30 spaces match kRadiologistCaption, so the caption keeps its place in the staff grid.
    Label15->setText(QString(30, QLatin1Char(' ')) + QStringLiteral("Sonologist"));
    Label9_3->setText(QStringLiteral("Co-Sonologist"));
    Label9_4->setText(QStringLiteral("Co-Sonologist"));
    Label13->setText(QStringLiteral("Clinical Assistant"));
}

void frmResultEntry::commandRulesC1toC3() {
    // For ULTRA sections, Films Used is turned off.
    if (sectionKeyword_ == QLatin1String("ULTRA")) cmdFilms->setEnabled(false);
    cmdDictate->setEnabled(setup_.Dictation);
    cmdViewImages->setEnabled(setup_.Pacs);
    const bool right6 = session().Right06;
    // Right06 decides the verify commands here whatever LoadVerifyRights set before, so the rule
    // that runs last wins.
    cmdSaveVerify->setEnabled(right6);
    cmdPrintVerify->setEnabled(right6);
    for (QPushButton* b : {cmdSaveVerify, cmdPrintVerify})
        b->setToolTip(right6 ? QString()
                             : QStringLiteral("Verifying a result needs the user right 6: the administrator gives it "
                                              "in \"User Access Rights\"."));
}

// Stores the count in EditCount. A read error shows a message and returns false, as does a missing
// row. Otherwise it is true while ResultEdit >= count: with ResultEdit 3, a count of 3 passes and
// 4 fails.
bool frmResultEntry::CheckWithEditCount() {
    const EditCountRead read = ReadEditCount(propRequestnum, propRevenueID);
    EditCount = read.count;
    // An unreadable edit count refuses the verification.
    if (!read.error.isEmpty()) {
        ui::MsgBox(QStringLiteral("Edit count value invalid: ") + read.error, ui::vbOKOnly,
                   QLatin1String(ui::kMsgTitle));
        return false;
    }
    if (!read.found) return false;
    return setup_.ResultEdit >= EditCount;
}

void frmResultEntry::commandRulesC4toC6() {
    const Session& s = session();
    // The flag records that C4, C5 or C6 locked the result, which keeps C6 from unlocking it and
    // turns off direct print/verify at the end.
    bool lockedByRule = false;
    // C4: only the reading radiologist may change a stored result.
    if (s.RisSettings.ReadingRadiologistOnly && PropRequestStatus != QLatin1String("X") &&
        txtRadioID->text() != GetDocID(s.currentEmployeeCode())) {
        // Requests with status "X" are exempt from this rule.
        txtInterpretation->setLocked(true);
        cmdSaveVerify->setEnabled(false);
        cmdPrintVerify->setEnabled(false);
        lockedByRule = true;
    }
    // C5: inquiry only for users who are no doctor.
    if (setup_.ResultUpdateOnlyByRadiologist && s.UserDoctorID.isEmpty()) {
        for (QPushButton* b :
             {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify, cmdViewImages, cmdView, cmdPreviousresult,
              cmdDraftHistory, cmdFilmsReleased, cmdFilms, cmdCodedTemp, cmdNormalTemp})
            b->setEnabled(false);
        txtInterpretation->setLocked(true);
        setWindowTitle(windowTitle() + QStringLiteral(" -- INQUIRY ONLY"));
        lockedByRule = true;
    }
    // C6: a verified result within the edit limit is editable again, unless an
    // earlier rule locked it; the limit locks it and its verify commands. The
    // direct print/verify command follows the same locks.
    if (isVerified()) {
        if (CheckWithEditCount()) {
            if (!lockedByRule) {
                // The editor is unlocked only when it is visible or the window is not yet shown.
                if (txtInterpretation->isVisible() || !isVisible()) txtInterpretation->setLocked(false);
                dtpResultDate->setEnabled(true);
                dtpExamDate->setEnabled(true);
            }
            // A verified result that is still editable gets no Draft & Print.
            cmdPrint->setEnabled(false);
        } else {
            txtInterpretation->setLocked(true);
            cmdSaveVerify->setEnabled(false);
            cmdPrintVerify->setEnabled(false);
            lockedByRule = true;
        }
    }
    if (lockedByRule) cmdDirectPrintVerify->setEnabled(false);
}

void frmResultEntry::layoutRulesStep22() {
    txtOtherCategory->setEnabled(false);
    // The setting counts as on only when it reads "True" in any case; when it is missing, "False"
    // is used.
    lblLineBreaks->setVisible(platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                                                   QStringLiteral("LINEBREAK"), QStringLiteral("False"))
                                  .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    if (session().RisSettings.FileNumEntry) fraFilenum->show();
    if (!session().RisSettings.Setting09) cmdDraftHistory->setEnabled(false);
    // The exam date format is set again here to the same "MM/dd/yyyy" used at build time.
    dtpExamDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
}

void frmResultEntry::layoutRulesStep23() {
    const RisSettingsRow& rs = session().RisSettings;
    auto hide = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) w->hide();
    };
    // The lambda finds a formatting button by its index in the array name given at build time.
    auto button = [this](int i) { return findChild<QToolButton*>(ui::arrayName(QStringLiteral("tbrFormatting"), i)); };
    // S1.
    if (siteRules().singleReader)
        hide({Label9_3, Label9_4, Label9_5, txtRadioID2, txtRadio2, txtRadio3, txtRadioID3, txtRadioID4, txtRadio4,
              cmdRadio2, cmdRadio3, cmdEncoder, cmdRadio4});
    // D2.
    if (propRevenueID == QLatin1String("P4")) {
        Label15->setText(QStringLiteral("NucMed Physician"));
        Label13->setText(QStringLiteral("NucMed Physician"));
        Label9_3->setText(QStringLiteral("Radiologist"));
        hide({Label9_4, txtRadio4, cmdRadio4, txtRadioID4, txtRadioID3});
        Label9_5->setText(QStringLiteral("Radiologist"));
    }
    // D3.
    if (propRevenueID == QLatin1String("MM")) {
        Label15->setText(QStringLiteral("Physician"));
        Label13->setText(QStringLiteral("Technologist"));
    }
    // L7.
    if (!PropProcedureDate.isEmpty() && rs.ImageAvailability) {
        // A null exam date compares as an empty string, so any non-empty procedure date differs
        // and shows the note.
        const QString exam = examDateNull_ ? QString() : dtpExamDate->date().toString(QStringLiteral("MM/dd/yyyy"));
        if (exam != PropProcedureDate) imgNoteFromPacs->show();
    }
    // L8.
    cmdFilmsReleased->setVisible(rs.Setting26);
    // Both film commands show or hide together on Setting26.
    cmdFilms->setVisible(rs.Setting26);
    // S2.
    if (siteRules().assistedByTechnologist && propRevenueID != QLatin1String("P4")) {
        Label13->setText(QStringLiteral("Assisted By"));
        // Indexes 1, 7, 8 and 15 are the Bold, Center, Right and Font buttons in the tips list. P4
        // is excluded, so its NucMed captions stay.
        for (int i : {1, 7, 8, 15}) button(i)->setEnabled(false);
    }
    // D4.
    if (propRevenueID == QLatin1String("NU")) {
        Label15->setText(QStringLiteral("NucMed Physician"));
        Label13->setText(QStringLiteral("NucMed Physician"));
        Label9_5->setText(QStringLiteral("NucTech"));
        hide({Label9_3, txtRadio3, cmdRadio3, cmdEncoder, Label9_4, txtRadio4, cmdRadio4, txtRadioID4, txtRadioID3});
        // Bold is turned back on here after S2 may have turned it off, so NU must run after S2.
        button(1)->setEnabled(true);
        Label45->show();
    }
    // D5.
    if (propRevenueID == QLatin1String("C1")) {
        Label15->setText(QString(29, QLatin1Char(' ')) + QStringLiteral("Cardiologist:"));
        Label13->setText(QStringLiteral("Anesthesia:"));
        Label9_3->setText(QStringLiteral("Cardiologist:"));
        Label9_4->setText(QStringLiteral("Vascular:"));
        Label45->setText(QStringLiteral("Reffered By:"));
        Label45->show();
        txtNumcase->show();
    }
}

void frmResultEntry::layoutRulesStep26() {
    const SiteRules& site = siteRules();
    if (site.siteTechnologistList) {
        // The technologist fields change only when the query returns a row.
        const auto r = SiteTechnologist(RequestRefNum, ExamID);
        if (!r.isEmpty()) {
            txtRadTechID->setText(r.text("RadTech"));
            txtRadTech->setText(r.text("RadName"));
        }
    }
    if (site.qualityControlSlot) Label9_5->setText(QStringLiteral("Quality Control"));
    if (site.showsPhysicalFindings) {
        const QString findings = GetFindings(txtIDNum->text());
        lblStatusTolmarine->setText(findings);
        QColor back;
        // A findings text outside these four leaves the label's background as it was.
        if (findings == QLatin1String("Fit")) back = palette().color(QPalette::Highlight);
        else if (findings == QLatin1String("Unfit")) back = QColor(255, 0, 0);
        else if (findings == QLatin1String("With Findings")) back = QColor(128, 128, 0);
        else if (findings == QLatin1String("Pending")) back = QColor(0, 255, 0);
        if (back.isValid()) ui::setBackColor(lblStatusTolmarine, back);
        // Remarks are shown trimmed and in upper case.
        txtGetRemarks->setText(platform::Trim(GetRemarks(txtIDNum->text())).toUpper());
        txtGetRemarks->show();
        frmRemarks->show();
        lblStatusTolmarine->show();
    }
    if (site.encoderSlot) {
        Label13->setText(QStringLiteral("Verifier "));
        Label9_3->setText(QStringLiteral("Encoder"));
        // The encoder picker, in column 4 of the additional grid, stands in for the third slot's
        // picker, which is hidden.
        cmdEncoder->show();
        cmdRadio3->hide();
    }
}

} // namespace results
