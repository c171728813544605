#pragma once
// The main window's cash assessment windows, each shown afresh.
namespace charging {
void OpenAssessment();
void OpenAssessmentStatus();
void OpenBackLog();
void OpenVerifySlip();
}
