#pragma once
// Charge slips and request forms of saved requests, for every window that
// charges (out-patient, in-patient, cash assessment, request status).
//
// The standard charge slip ("ChargeSlip.rpt", named parameters):
//
//   charging::ChargeSlip slip;              // the window's values
//   slip.SlipNo = "XR1234"; slip.LastName = ...; slip.HospNum = ...;
//   charging::ShowChargeSlip(slip);         // viewer, modal
//   charging::PrintChargeSlip(slip, "PDFCreator");   // a printer by name
//   charging::ChargeSlipToPdf(slip, "/tmp/slip.pdf"); // a PDF file
//
// Each of these first resolves the slip's account and requesting nurse (see
// ResolveChargeSlip) and writes the results back into `slip`. The lines and
// the total come from the rows saved under the slip number
// (spRadio_ChargeSlipLines).
//
// The positional documents ("ChargeSlip_NewFormat.rpt",
// "RadioConsultationCharged.rpt"): DocumentParameters gives their values in
// order for a reference number; PrintDocument prints or shows one.
//
// A site's copy of a template in Reports/customised/ is used first. Failures
// (a missing template, a database error, no printer) are thrown:
// report::Error, db::Error, platform::print::PrinterError; the caller's
// guarded action reports them.
#include <report/Report.h>

#include <QString>
#include <QVariantList>
#include <memory>

namespace charging {

struct ChargeSlip {
    QString SlipNo;
    QString LastName, FirstName, MiddleName; // txtSname, txtFname, txtMname
    QString IdNum; // txtOPDNo (admission / visit number)
    QString HospNum; // txtHospNo
    QString RoomNo, Doctor, Age; // txtRoomNo, txtDoctor, txtAge
    // The requesting doctor's code (txtDoctorID): the slip names him as
    // every paper does (common::DoctorPrintName), `Doctor` as shown when the
    // code is no doctor's on file.
    QString DoctorID;
    // The window's Account property; replaced by the visit's account display,
    // or the hospital number when the visit has no account.
    QString Account;
    // Employee code of the requesting nurse; replaced by "Last, First Middle"
    // when the code is an employee's.
    QString RequestingNurse;
    // The request came from a ward: the slip prints the "Remarks" heading.
    bool NursingRequest = false;
};

// The full path of a template: the site's customised copy, else the standard
// one; empty when neither exists.
QString ReportTemplatePath(const QString& fileName);

// Steps before printing: the nurse's name for her code, the doctor's printed
// name and the account text.
void ResolveChargeSlip(ChargeSlip& slip);

// ChargeSlip.rpt opened with its named parameters set from `slip` (which is
// resolved first). Throws report::Error.
std::shared_ptr<report::Report> PrepareChargeSlip(ChargeSlip& slip);

// Shows the slip in a report viewer window titled "Charge Slip <number>".
void ShowChargeSlip(ChargeSlip& slip);
// Prints the slip without a dialog on the printer named (empty: the current
// one). A PDF printer writes its file into the PDF folder; returns that
// file's path, else empty text.
QString PrintChargeSlip(ChargeSlip& slip, const QString& printerName = {}, int copies = 1);
// Writes the slip to a PDF file.
void ChargeSlipToPdf(ChargeSlip& slip, const QString& file);

// True when no saved charge uses the (trimmed) slip number.
bool CheckChargeSlip(const QString& slipNo);

// The positional documents of a saved request.
enum class RequestDocument {
    ChargeSlipNewFormat, // ChargeSlip_NewFormat.rpt, 7 values
    RequestForm, // RadioConsultationCharged.rpt, 8 values (sub-report PatientPhoto)
    ConsultationForm, // RadioConsultation_Version2.rpt, 7 values
    Quotation // RequestforQuote.rpt, the 7 values of ChargeSlipNewFormat
};
QString DocumentFile(RequestDocument d);
// The document's values in order, for a reference number (slip or
// assessment number), the visit number and the hospital number, from the
// session's department (or the section `revenueID` names), hospital and user.
QVariantList DocumentParameters(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                                const QString& revenueID = {});
// Opens the document with its values (and, for the request form with
// `withPhoto`, the patient photo sub-report). Throws report::Error.
std::shared_ptr<report::Report> PrepareDocument(RequestDocument d, const QString& refNum, const QString& idNum,
                                                const QString& hospNum, bool withPhoto = false);
// Prints the document of a saved request, or shows it when the department
// does not print its forms straight away (AutoPrintForms), titled
// "Vizivedur Request Form"; `withPhoto` adds the patient photo sub-report.
void PrintDocument(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                   bool withPhoto = false);
// How a document is printed when it is not as the save windows print it.
struct DocumentPrint {
    bool withPhoto = false; // the patient photo sub-report (request form)
    QString revenueID{}; // the section the document is of; empty: the session's
    bool itemsCharged = false; // the items-charged sub-reports (request form)
    bool showOnly = false; // shown in the viewer even where forms print straight away
    bool userNameAsStored = false; // the user's name as stored, not upper-cased (the reprint)
};
void PrintDocument(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                   const DocumentPrint& how);
// Writes a document to a PDF file.
void DocumentToPdf(RequestDocument d, const QString& refNum, const QString& idNum, const QString& hospNum,
                   const QString& file, bool withPhoto = false);

} // namespace charging
