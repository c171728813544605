#include "AssessDocuments.h"

#include "ChargeSlipPrinting.h"

#include <common/frmReport.h>
#include <common/modReport.h>
#include <session/session.h>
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

void PrintQuotation(const QString& number, const QString& idNum, const QString& hospNum) {
    common::PrepareReport(common::ReportsFolder() + DocumentFile(RequestDocument::Quotation), QStringLiteral("VIZIVEDUR"),
                          DocumentParameters(RequestDocument::Quotation, number, idNum, hospNum));
    common::ShowReport(false, QStringLiteral("Vizivedur Request Form"), session().DeptSetup.AutoPrintForms, 1, QString(),
                       QString(), QString(), QString(), QString());
}

void QuotationToPdf(const QString& number, const QString& idNum, const QString& hospNum, const QString& file) {
    DocumentToPdf(RequestDocument::Quotation, number, idNum, hospNum, file);
}

} // namespace charging
