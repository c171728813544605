#pragma once
// The current section's set-up row (tbRadioSetup), one field per column the
// session keeps, named after its column. All fields start false, 0 or empty.
#include <QString>

struct DeptSetupRow {
    QString RevenueID; // the section the row was read for

    bool Bonzi = false;
    bool Merlin = false;
    bool Dictation = false;
    bool ResultUpdateOnlyByRadiologist = false;
    bool VerifyByFingerPrint = false;
    bool VerifyByPassword = false;
    bool ResultDLL = false;
    bool ResultFormatted = false;
    bool ImagingReason = false;
    bool AddNurseRequests = false;
    bool CompanyRates = false;
    bool OPDRequestForm = false;
    bool CashRequestForm = false;
    bool UnifiedSections = false;
    bool AdmRequestForm = false;
    bool AutoPrintForms = false;
    bool MultipleFormat = false;
    bool SelectFormat = false;
    bool Film = false;
    bool FilmStockCard = false;
    bool VerbenaIn = false;
    bool VerbenaOut = false;
    bool VerbenaCash = false;
    bool ERIn = false;
    bool EROut = false;
    bool ERCash = false;
    bool OutsideDoctors = false;
    bool SupplyNoPrice = false;
    bool ColorScheme = false;
    bool WalkIn = false;
    bool ClientForm = false;
    bool LoginID = false;
    QString HMOFileNum;
    QString CashFileNum;
    QString VerbenaFileNum;
    int ResultEdit = 0;
    bool BGImage = false;
    bool ItemPF = false;
    bool ItemReader = false;
    bool ReasonEdit = false;
    bool EditResultSameUser = false;
    bool DraftBySameUser = false;
    bool cancelRequestby = false;
    QString CancelRequestByStatus;
    bool EvaluCashBaseWalkIn = false;
    bool EvaluCashBaseOPD = false;
    bool EvaluCashBaseIPD = false;
    QString PACSProvider;
    bool AllowOPDRequest = false;
    bool AllowPrepaidRequest = false;
    bool Pacs = false;
    QString company;
    bool AllowICURate = false;
    bool AllowZeroOnHand = false;
    bool AllowERRate = false;
    bool SeparateRFCS = false;
    bool SchedPerExam = false;

    // From the section's options row (tbRadioOptions), read at login.
    bool EnableRadioPF = false;
};
