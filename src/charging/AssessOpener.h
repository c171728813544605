#pragma once
// The main window's cash assessment windows, each shown afresh.
namespace charging {
void OpenAssessment();
void OpenAssessmentStatus();
void OpenBackLog();
void OpenVerifySlip();
// The paid cashier items of the department, one receipt's handed to the assessment window.
void OpenCashCommunication();
}
