/*
 * Each function opens one of the five cash assessment windows: a form that is already loaded is
 * unloaded before Show is called on its instance. This stops the window from reopening with
 * whatever an earlier opening left in it.
 */
#include "AssessOpener.h"

#include "frmAssess.h"
#include "frmAssessStatus.h"
#include "frmBackLog.h"
#include "frmCashCommunication.h"
#include "frmVerifySlip.h"

namespace charging {

void OpenAssessment() {
    // Every opening starts from a freshly loaded window.
    if (frmAssess::isLoaded()) frmAssess::instance().unloadForm();
    frmAssess::instance().Show();
}

void OpenAssessmentStatus() {
    if (frmAssessStatus::isLoaded()) frmAssessStatus::instance().unloadForm();
    frmAssessStatus::instance().Show();
}

void OpenBackLog() {
    if (frmBackLog::isLoaded()) frmBackLog::instance().unloadForm();
    frmBackLog::instance().Show();
}

void OpenVerifySlip() {
    if (frmVerifySlip::isLoaded()) frmVerifySlip::instance().unloadForm();
    frmVerifySlip::instance().Show();
}

void OpenCashCommunication() {
    if (frmCashCommunication::isLoaded()) frmCashCommunication::instance().unloadForm();
    frmCashCommunication::instance().Show();
}

} // namespace charging
