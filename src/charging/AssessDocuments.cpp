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

namespace {
const QString kAssessmentList = QStringLiteral("ReportAssessmentAll.RPT");

QVariantList assessmentListValues(const QDate& day) {
    const Session& s = session();
    const QString date = day.toString(QStringLiteral("MM/dd/yyyy"));
    return {QStringLiteral("A"), date, date, s.CurrentRevenueID, s.HospitalInfo.Company, s.HospitalInfo.Address1};
}
} // namespace

void ShowAssessmentList(const QDate& day) {
    common::PrepareReport(common::ReportsFolder() + kAssessmentList, QStringLiteral("VIZIVEDUR"), assessmentListValues(day));
    common::ShowReport(false, QStringLiteral("LIST OF ASSESSMENTS"), false, 1, QString(), QString(), QString(), QString(),
                       QString());
}

void AssessmentListToPdf(const QDate& day, const QString& file) {
    const QString path = ReportTemplatePath(kAssessmentList);
    if (path.isEmpty()) throw report::Error(kAssessmentList + QStringLiteral(" not exists. Please contact IT Department."));
    auto r = report::Report::open(path);
    const QVariantList values = assessmentListValues(day);
    for (int i = 0; i < values.size(); ++i) r->setParameter(i, values[i]);
    r->exportPdf(file);
}

void QuotationToPdf(const QString& number, const QString& idNum, const QString& hospNum, const QString& file) {
    DocumentToPdf(RequestDocument::Quotation, number, idNum, hospNum, file);
}

} // namespace charging
