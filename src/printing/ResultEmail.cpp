// E-mail of a verified result as a PDF file, from the work-list.
#include "ResultPrint.h"

#include "PrintQueries.h"
#include "SmtpMail.h"

#include <common/modReport.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <report/Report.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QDir>
#include <QFile>

namespace printing {

namespace {

QString title() { return QLatin1String(ui::kMsgTitle); }

QString civilStatusText(const QString& value) {
    static const QStringList texts = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    bool ok = false;
    const int code = value.trimmed().toInt(&ok);
    if (ok) return code >= 0 && code < texts.size() ? texts[code] : QString();
    return value.trimmed(); // the look-up gave the status text itself
}

QString addressOf(const db::Recordset& p) {
    QString a;
    if (!p.text("HouseStreet").isEmpty()) a += p.text("HouseStreet") + QStringLiteral(", ");
    if (!p.text("Barangay").isEmpty()) a += p.text("Barangay") + QStringLiteral(", ");
    if (!p.text("ZipCode").isEmpty()) a += p.text("Town") + QStringLiteral(", ") + p.text("Province");
    return a;
}

QString dateOf(const QString& stored, const char* format) {
    QDateTime d = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime(QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d.isValid() ? d.toString(QLatin1String(format)) : QString();
}

// Runs fn; a failure shows "<head><description><tail>" (critical) and gives false.
bool step(const QString& head, const QString& tail, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(head + ui::describe(e) + tail, ui::vbCritical, title());
        return false;
    }
}

struct Busy {
    Busy() { ui::host().setBusy(true); }
    ~Busy() { ui::host().setBusy(false); }
};

} // namespace

bool EmailResultPdf(const QString& InquiryKey, const QString& HospNum, const QString& RequestNum, const QString& IdNum,
                    bool Released) {
    Busy busy;
    const Session& s = session();
    db::Recordset patient, result;
    QString interpretation;
    QStringList recipients;
    if (!step(QString(), QString(), [&] {
            patient = ReadPatientInfo(HospNum);
            if (patient.isEmpty()) return;
            result = ReadResultInquiry(InquiryKey, RequestNum);
            if (result.isEmpty()) return;
            interpretation = ReadInterpretation(InquiryKey, RequestNum, HospNum);
            recipients = ReadEmailAddresses(HospNum);
        }))
        return false;
    if (patient.isEmpty()) {
        ui::MsgBox(QStringLiteral("Patient information not Found. (Ref : spRadio_PatientInfo)"), ui::vbCritical,
                   title());
        return false;
    }
    if (result.isEmpty()) {
        ui::MsgBox(QStringLiteral("Patient Result information not Found. (Ref : spRadio_InquiryResult)"),
                   ui::vbCritical, title());
        return false;
    }
    if (recipients.isEmpty()) {
        // Nothing is exported or marked for a patient who cannot receive it.
        ui::MsgBox(QStringLiteral("Patient email address not found."), ui::vbInformation, title());
        return false;
    }

    const QString name = patient.text("LastName") + QStringLiteral(", ") + patient.text("FirstName") +
                         QLatin1Char(' ') + patient.text("MiddleName");
    const QString examination = result.text("Examination");
    const QString department = s.CurrentSectionName;
    QString subject, body, sender, pdf;
    const QString exportError = QStringLiteral("EXPORT ERROR : \n");
    if (!step(
            exportError + QStringLiteral("There was a problem Generating RPT File. ("),
            QStringLiteral("/LibUpdate~durnak)"), [&] {
                const QString doctor =
                    result.text("DoctorID") != QLatin1String("0") ? result.text("Doctor") : result.text("DoctorName");
                const QString verified =
                    result.text("Resultdate").isEmpty() ? QString() : dateOf(result.text("Resultdate"), "MM/dd/yyyy");
                // The work row is written as the result window's print writes it,
                // so that the e-mailed copy carries the printed copy's data: the
                // doctors with their titles, the radiologist as the verifier of a
                // verified result, the exam and request dates.
                const QString radiologistID = result.text("RadiologistID");
                auto coRadiologist = [](const QString& code) {
                    const QString name = DoctorFullName(code).simplified();
                    return name.isEmpty() ? QString() : RadiologistText(name, code, false);
                };
                calls::ResultPrintArgs row;
                row.PatientName = name, row.HospNum = HospNum, row.Doctor = RequestingDoctorText(doctor);
                row.Examination = examination, row.CivilStatus = civilStatusText(patient.text("CivilStatus"));
                row.Age = patient.text("Age");
                row.Sex = patient.text("Sex") == QLatin1String("M") ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
                row.AdmNum = IdNum, row.RequestNum = RequestNum, row.RoomID = result.text("RoomID");
                row.ExamDate = dateOf(result.text("examDate"), "MM/dd/yyyy HH:mm:ss");
                row.Interpretation = interpretation;
                row.Radiologist =
                    RadiologistText(result.text("Radiologist"), radiologistID, siteRules().specializationAsRadiologist);
                row.Address = addressOf(patient).left(60), row.TelNum = patient.text("TelNum");
                row.ControlNum = result.text("ControlNum"), row.UserKey = QStringLiteral("AdminEmail");
                row.Radiologist2 = coRadiologist(result.text("CoRadiologistID"));
                row.Verifier = verified.isEmpty() ? QString() : radiologistID;
                row.Radiologist3 = coRadiologist(result.text("CoRadiologistID3"));
                row.Radiologist4 = coRadiologist(result.text("CoRadiologistID4"));
                row.RevenueID = s.CurrentRevenueID, row.TransDate = dateOf(result.text("TransDate"), "MM/dd/yyyy");
                row.WithEquipment = false;
                CallResultPrint(row);
                common::PrepareReport(
                    common::ReportsFolder() + QStringLiteral("RadioResultx1.rpt"), QStringLiteral("VIZIVEDUR"),
                    {department, s.HospitalInfo.Company, s.HospitalInfo.Address1, QStringLiteral("AdminEmail"), IdNum,
                     dateOf(patient.text("BirthDate"), "MM/dd/yyyy")});
                // The signature lines the printed result carries.
                if (common::ReportOpened && s.RisSettings.PhysicianSignature)
                    common::PrepareSubreport(QStringLiteral("Signature.rpt"), QStringLiteral("Build_file"),
                                             {radiologistID.trimmed()});
                if (common::ReportOpened && s.RisSettings.TechSignature)
                    common::PrepareSubreport(QStringLiteral("TechSignature.rpt"), QStringLiteral("Build_file"),
                                             {ReadResultTech(ResultTableOf(s.CurrentRevenueID), RequestNum, HospNum)});
                subject = QStringLiteral("Email Result of ") + name + QStringLiteral(" - [") + examination +
                          QStringLiteral("] ");
                body = QStringLiteral("Patient Name: ") + name + QStringLiteral("\r\n\r\nVerification Date: ") +
                       verified + QStringLiteral("\r\nDepartment: ") + department +
                       QStringLiteral("\r\nProcedure Name: ") + examination + QStringLiteral("\r\n\r\n\r\n") +
                       s.RisSettings.Setting17;
                sender = s.RisSettings.Setting18.trimmed().isEmpty() ? smtpSettings().sender
                                                                     : s.RisSettings.Setting18.trimmed();
                // In the user's private data folder, under a name made safe: the
                // numbers come from data and must not lead anywhere else.
                pdf = platform::os::privateFolder(QStringLiteral("Results_PDF")) + QLatin1Char('/') +
                      platform::print::safeFileName(HospNum + QLatin1Char('_') + s.CurrentRevenueID + RequestNum) +
                      QStringLiteral(".pdf");
            }))
        return false;
    if (sender.isEmpty() || subject.isEmpty() || body.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please contact IT System Administrator for Sender/Subject/Body Message Defaults."),
                   ui::vbInformation, title());
        if (sender.isEmpty()) return false; // nothing can be sent without a sender
    }
    if (!step(exportError + QStringLiteral("Objects.Init.Failed.(CRAXDRT8.5|QUORRAClasses) "), QStringLiteral("."),
              [&] {
                  if (!common::ReportOpened || !common::CrystalReport)
                      throw std::runtime_error("The result template RadioResultx1.rpt could not be opened");
              }))
        return false;
    if (!step(exportError + QStringLiteral("Report Export Error. "), QStringLiteral("."), [&] {
            common::CrystalReport->exportPdf(pdf); // a private file (0600)
        })) {
        QFile::remove(pdf);
        return false;
    }
    bool sent = step(QString(), QStringLiteral(". (Object Reference QuorraClass_DLL)"), [&] {
        sendMail(smtpSettings(), MailMessage{sender, recipients, subject, body, pdf});
    });
    // The patient's file is not kept once the server took it (nor after a failed send).
    QFile::remove(pdf);
    if (!sent) return false;
    // Marked only once the mail server accepted the message.
    return step(QString(), QString(),
                [&] { MarkEmailed(ResultTableOf(s.CurrentRevenueID), RequestNum, HospNum, Released); });
}

} // namespace printing
