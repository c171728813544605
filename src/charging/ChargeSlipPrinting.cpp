/*
 * Builds and outputs the charge slip and the positional request documents of a saved request. The
 * slip path runs ResolveChargeSlip, then PrepareChargeSlip opens the template through openTemplate
 * (customised copy first, table log-ons and hospital texts set) and fills named parameters;
 * showing, printing and PDF export all start from that prepared report. Positional documents take
 * their file from DocumentFile and their ordered values from DocumentParameters: PrepareDocument
 * sets them by index for the PDF export, while PrintDocument hands them to common::PrepareReport
 * and common::ShowReport. Failures are not caught here and reach the caller as exceptions.
 */
#include "ChargeSlipPrinting.h"

#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <db/db.h>
#include <platform/config.h>
#include <platform/convert.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QDateTime>

namespace charging {

// Named, not anonymous: the unity build compiles this folder's files together.
namespace slipprint {

// Empty text when no employee row matches, which ResolveChargeSlip takes as keeping the code as
// typed; the name is joined as "Last, First Middle", so an empty middle name leaves a trailing
// space.
QString employeeFullName(const QString& code) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM tbPasswordMain WHERE EmployeeID = ? LIMIT 1"),
        {code});
    if (r.isEmpty()) return {};
    return r.text("LastName") + QStringLiteral(", ") + r.text("FirstName") + QStringLiteral(" ") + r.text("MiddleName");
}

// With no user logged in the issuer is empty text, not a failure.
QString employeeName() { return session().CurrentUser ? session().CurrentUser->employeename() : QString(); }

// Throws report::Error before opening anything when neither the customised nor the standard copy
// exists; every table of the template gets the named log-on and the hospital texts are set, so
// callers only fill parameters.
std::shared_ptr<report::Report> openTemplate(const QString& fileName) {
    const QString path = ReportTemplatePath(fileName);
    if (path.isEmpty()) throw report::Error(fileName + QStringLiteral(" not exists. Please contact IT Department."));
    auto r = report::Report::open(path);
    for (report::DatabaseTable& t : r->Tables()) common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    r->setHospitalTexts(session().HospitalInfo.Company, session().HospitalInfo.Address1);
    return r;
}

// A parameter the template does not declare is skipped silently, so one value list serves any copy
// of the template, customised ones included.
void setIfPresent(report::Report& r, const QString& name, const QVariant& value) {
    if (report::ParameterField* f = r.parameter(name)) f->SetCurrentValue(value);
}

// An empty printer name keeps the current printer; a name that cannot be selected throws before
// anything is printed.
void printOn(report::Report& r, const QString& printerName, int copies) {
    if (!printerName.isEmpty() && !platform::print::printer().select(printerName))
        throw platform::print::PrinterError(QStringLiteral("There is no printer named \"%1\".").arg(printerName));
    r.PrintOut(copies);
}

} // namespace slipprint

// The folder text is joined to the file name directly; for "ChargeSlip.rpt" the customised copy is
// tried first, then the standard one, else empty text.
QString ReportTemplatePath(const QString& fileName) {
    const QString custom = common::ReportsFolder() + QStringLiteral("customised/") + fileName;
    if (common::FileExists(custom)) return custom;
    const QString standard = common::ReportsFolder() + fileName;
    return common::FileExists(standard) ? standard : QString();
}

void ResolveChargeSlip(ChargeSlip& slip) {
    // The nurse's code is replaced only when it names an employee; an unknown code is printed as
    // typed.
    if (!slip.RequestingNurse.isEmpty()) {
        const QString name = slipprint::employeeFullName(slip.RequestingNurse);
        if (!name.isEmpty()) slip.RequestingNurse = name;
    }
    slip.Doctor = common::DoctorPrintName(slip.DoctorID, slip.Doctor);
    // The account display is looked up by the trimmed visit number; when it comes back blank the
    // trimmed hospital number is printed instead.
    slip.Account = common::GetAccountDisplay(platform::Trim(slip.IdNum));
    if (platform::Trim(slip.Account).isEmpty()) slip.Account = platform::Trim(slip.HospNum);
}

// Resolving writes into `slip`, so the caller's slip holds the printed names afterwards. The
// charge date is the workstation's clock at the time of printing, not the time the charge was
// saved.
std::shared_ptr<report::Report> PrepareChargeSlip(ChargeSlip& slip) {
    ResolveChargeSlip(slip);
    const Session& s = session();
    auto r = slipprint::openTemplate(QStringLiteral("ChargeSlip.rpt"));
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("TITLE"), QStringLiteral(" COST CENTER SLIP")},
        {QStringLiteral("PATIENT"),
         slip.LastName + QStringLiteral(", ") + slip.FirstName + QStringLiteral(" ") + slip.MiddleName},
        {QStringLiteral("COMPANY"), slip.Account},
        {QStringLiteral("ADMNO"), slip.IdNum},
        {QStringLiteral("ISSUER"), slipprint::employeeName()},
        {QStringLiteral("REMARKS"), QString()},
        {QStringLiteral("USERID"), session().actingEmployeeCode()},
        {QStringLiteral("CHARGEDATE"),
         platform::Format(QDateTime::currentDateTime(), QStringLiteral("mm/dd/yyyy hh:mm AM/PM"))},
        {QStringLiteral("HOSPITAL"), s.HospitalInfo.Company},
        {QStringLiteral("ADDRESS"), s.HospitalInfo.Address1},
        {QStringLiteral("HOSPITALTITLE"), s.HospitalTitle},
        // The tax-identification line of the letterhead is the site's own.
        {QStringLiteral("TIN"), platform::configValue(QStringLiteral("hospital"), QStringLiteral("TIN"))},
        {QStringLiteral("HOSPNUM"), slip.HospNum},
        {QStringLiteral("ROOMNUM"), slip.RoomNo},
        {QStringLiteral("DOCTOR"), slip.Doctor},
        {QStringLiteral("AGE"), slip.Age},
        {QStringLiteral("REMARKSTITLE"), slip.NursingRequest ? QStringLiteral("Remarks") : QString()},
        {QStringLiteral("COSTCENTERNUM"), slip.SlipNo},
        {QStringLiteral("REQUESTINGNURSE"), slip.RequestingNurse}};
    // Sets each named value the template has; the others are ignored.
    for (const auto& [name, value] : values) slipprint::setIfPresent(*r, name, value);
    return r;
}

// The viewer is modal, so this returns only after the user closes it.
void ShowChargeSlip(ChargeSlip& slip) {
    auto r = PrepareChargeSlip(slip);
    frmReport viewer;
    viewer.setCaption(QStringLiteral("Charge Slip ") + slip.SlipNo);
    viewer.setDisplayGroupTree(false);
    viewer.setEnablePrintButton(true);
    viewer.setReportSource(r);
    viewer.ViewReport();
    ui::host().showModal(&viewer);
}

// A new PDF is detected by comparing the last PDF file before and after printing: before "a.pdf",
// after "b.pdf" gives "b.pdf"; a paper printer leaves it at "a.pdf" and empty text is returned.
QString PrintChargeSlip(ChargeSlip& slip, const QString& printerName, int copies) {
    auto r = PrepareChargeSlip(slip);
    const QString before = platform::print::lastPdfFile();
    slipprint::printOn(*r, printerName, copies);
    const QString after = platform::print::lastPdfFile();
    return after != before ? after : QString();
}

void ChargeSlipToPdf(ChargeSlip& slip, const QString& file) { PrepareChargeSlip(slip)->exportPdf(file); }

// Every row the procedure returns is scanned; the stored RefNum and the wanted number are both
// trimmed, so " XR1 " matches "XR1" and gives false. No rows gives true.
bool CheckChargeSlip(const QString& slipNo) {
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR..spRadio_CheckCSlip"));
    const QString wanted = platform::Trim(slipNo);
    for (int i = 0; i < r.RecordCount(); ++i)
        if (platform::Trim(r.valueAt(i, r.indexOf(QStringLiteral("RefNum"))).toString()) == wanted) return false;
    return true;
}

// Each enumerator has its file; the trailing empty return is reached only by a value outside the
// enumeration.
QString DocumentFile(RequestDocument d) {
    switch (d) {
    case RequestDocument::ChargeSlipNewFormat: return QStringLiteral("ChargeSlip_NewFormat.rpt");
    case RequestDocument::RequestForm: return QStringLiteral("RadioConsultationCharged.rpt");
    case RequestDocument::ConsultationForm: return QStringLiteral("RadioConsultation_Version2.rpt");
    case RequestDocument::Quotation: return QStringLiteral("RequestforQuote.rpt");
    }
    return {};
}

// The order of each list must match the template's parameter order. The section is `revenueID`
// when given, else the session's. The slip and quotation share seven values, with the trimmed
// visit number second and a literal "0" last; the request form has eight, the upper-cased user
// name at index 5 and an empty last value; the consultation form has seven without that empty
// value. Only the slip and the quotation use `idNum`.
QVariantList DocumentParameters(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                                const QString& revenueID) {
    const Session& s = session();
    const QString revenue = revenueID.isEmpty() ? s.CurrentRevenueID : revenueID;
    switch (d) {
    case RequestDocument::ChargeSlipNewFormat:
    case RequestDocument::Quotation:
        return {refNum,
                platform::Trim(idNum),
                revenue,
                s.HospitalInfo.Address1,
                s.HospitalInfo.Company,
                slipprint::employeeName(),
                QStringLiteral("0")};
    case RequestDocument::RequestForm:
        return {refNum,
                revenue,
                s.HospitalInfo.Company,
                s.HospitalInfo.Address1,
                s.HospitalTitle,
                slipprint::employeeName().toUpper(),
                hospNum,
                QString()};
    case RequestDocument::ConsultationForm:
        return {refNum,
                revenue,
                s.HospitalInfo.Company,
                s.HospitalInfo.Address1,
                s.HospitalTitle,
                slipprint::employeeName(),
                hospNum};
    }
    return {};
}

// No section is passed, so the session's current section is always used. The photo sub-report is
// added only for the request form and takes the hospital number as its first parameter.
std::shared_ptr<report::Report> PrepareDocument(RequestDocument d, const QString& refNum, const QString& idNum,
                                                const QString& hospNum, bool withPhoto) {
    auto r = slipprint::openTemplate(DocumentFile(d));
    const QVariantList values = DocumentParameters(d, refNum, idNum, hospNum);
    for (int i = 0; i < values.size(); ++i) r->setParameter(i, values[i]);
    if (withPhoto && d == RequestDocument::RequestForm) {
        auto photo = r->OpenSubreport(QStringLiteral("PatientPhoto.rpt"));
        for (report::DatabaseTable& t : photo->Tables()) common::SetTableLogOn(t, QStringLiteral("Patient_data"));
        photo->setParameter(0, hospNum);
    }
    return r;
}

void PrintDocument(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                   bool withPhoto) {
    // Only the photo choice is passed; every other print option keeps its default.
    PrintDocument(d, refNum, idNum, hospNum, DocumentPrint{.withPhoto = withPhoto});
}

void PrintDocument(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                   const DocumentPrint& how) {
    QVariantList values = DocumentParameters(d, refNum, idNum, hospNum, how.revenueID);
    // Index 5 is the user name only in the request form's list, hence the check on the document.
    if (how.userNameAsStored && d == RequestDocument::RequestForm) values[5] = slipprint::employeeName();
    // The path is the standard folder joined to the file, so this step does not consult the
    // customised copy that openTemplate prefers.
    common::PrepareReport(common::ReportsFolder() + DocumentFile(d), QStringLiteral("VIZIVEDUR"), values);
    // Sub-reports are prepared only when the main report opened.
    if (how.withPhoto && common::ReportOpened)
        common::PrepareSubreport(QStringLiteral("PatientPhoto.rpt"), QStringLiteral("Patient_data"), {hospNum});
    // values[1] is the section in the request form's list; both items-charged sub-reports take the
    // reference number, the section and the hospital number.
    if (how.itemsCharged && d == RequestDocument::RequestForm && common::ReportOpened)
        for (const QString& sub : {QStringLiteral("ItemCharged"), QStringLiteral("ItemCharged2")})
            common::PrepareSubreport(sub, QStringLiteral("VIZIVEDUR"), {refNum, values[1], hospNum});
    // Prints straight away only when the department's AutoPrintForms is on and the caller did not
    // ask for showOnly; otherwise the viewer is shown.
    common::ShowReport(false, QStringLiteral("Vizivedur Request Form"),
                       !how.showOnly && session().DeptSetup.AutoPrintForms, 1, QString(), QString(), QString(),
                       QString(), QString());
}

void DocumentToPdf(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                   const QString& file, bool withPhoto) {
    // Unlike PrintDocument, this opens the template through openTemplate, so a customised copy is
    // used when one exists.
    PrepareDocument(d, refNum, idNum, hospNum, withPhoto)->exportPdf(file);
}

} // namespace charging
