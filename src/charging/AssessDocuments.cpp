#include "AssessDocuments.h"

#include "ChargeSlipPrinting.h"

#include <common/frmReport.h>
#include <platform/uihost.h>

namespace charging {

void ShowAssessmentSlip(const QString& number, const QString& idNum, const QString& hospNum) {
    auto r = PrepareDocument(RequestDocument::ChargeSlipNewFormat, number, idNum, hospNum);
    frmReport viewer;
    viewer.setCaption(QStringLiteral("Assessment Slip"));
    viewer.crvReport->setDisplayGroupTree(false);
    viewer.crvReport->setEnablePrintButton(true);
    viewer.crvReport->setReportSource(r);
    viewer.crvReport->ViewReport();
    ui::host().showModal(&viewer);
}

void AssessmentSlipToPdf(const QString& number, const QString& idNum, const QString& hospNum, const QString& file) {
    DocumentToPdf(RequestDocument::ChargeSlipNewFormat, number, idNum, hospNum, file);
}

} // namespace charging
