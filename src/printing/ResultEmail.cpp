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
#include <QLockFile>
#include <QUuid>
#include <memory>
#include <optional>

namespace printing {

namespace {

QString title() { return QLatin1String(ui::kMsgTitle); }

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

ResultFormLoader& formLoader() {
    static ResultFormLoader loader;
    return loader;
}

constexpr const char* kPdfFolder = "Results_PDF";

// The lock that holds a result PDF while its send runs: "<file>.lock".
std::unique_ptr<QLockFile> lockOf(const QString& pdf) {
    auto lock = std::make_unique<QLockFile>(pdf + QStringLiteral(".lock"));
    lock->setStaleLockTime(0); // a send's lock goes stale only with its process, however long it runs
    return lock;
}

// The PDF of one send, under a name of its own in the private folder: two
// sends of one result from one data folder at once neither write over nor
// remove each other's. The send holds its lock from before the file is made
// until the file is removed (at the end, however the send ends), so a file
// whose lock no running send holds was left by a send that was killed.
class SendPdf {
public:
    SendPdf(const QString& folder, const QString& named) {
        file_ = folder + QLatin1Char('/') + named + QLatin1Char('-') +
                QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".pdf");
        lock_ = lockOf(file_);
        if (!lock_->tryLock(0))
            throw std::runtime_error("The file " + file_.toStdString() + " cannot be made: it is in use");
    }
    ~SendPdf() {
        QFile::remove(file_);
        lock_->unlock();
    }
    SendPdf(const SendPdf&) = delete;
    SendPdf& operator=(const SendPdf&) = delete;
    const QString& file() const { return file_; }

private:
    QString file_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace

void RemoveLeftResultPdfs() {
    const QDir folder(platform::os::dataFolder() + QLatin1Char('/') + QLatin1String(kPdfFolder));
    if (!folder.exists()) return;
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden)) {
        const QString pdf = folder.filePath(name);
        const auto lock = lockOf(pdf);
        if (!lock->tryLock(0)) continue; // a running send's
        QFile::remove(pdf);
        lock->unlock();
    }
    // The lock of a send killed before it wrote its file.
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf.lock")}, QDir::Files | QDir::Hidden)) {
        const QString pdf = folder.filePath(name.chopped(5));
        if (QFile::exists(pdf)) continue;
        const auto lock = lockOf(pdf);
        if (lock->tryLock(0)) lock->unlock();
    }
}

void setResultFormLoader(ResultFormLoader loader) { formLoader() = std::move(loader); }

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

    // The document: the result as the result window loads it to print it.
    std::optional<ResultForm> form;
    if (!step(QString(), QString(), [&] {
            if (formLoader()) form = formLoader()(s.CurrentRevenueID, InquiryKey, RequestNum, HospNum);
        }))
        return false;
    if (!form) {
        ui::MsgBox(QStringLiteral("Patient Result information not Found. (Ref : spRadio_InquiryResult)"),
                   ui::vbCritical, title());
        return false;
    }
    if (form->txtAdmNo.trimmed().isEmpty()) form->txtAdmNo = IdNum;

    const QString name = patient.text("LastName") + QStringLiteral(", ") + patient.text("FirstName") +
                         QLatin1Char(' ') + patient.text("MiddleName");
    const QString examination = result.text("Examination");
    const QString department = s.CurrentSectionName;
    QString subject, body, sender, pdf, attachmentName;
    // Files of earlier sends that were killed before they removed theirs.
    RemoveLeftResultPdfs();
    std::unique_ptr<SendPdf> pdfFile;
    WorkRowsJob job; // the rows of this e-mail, until its PDF is made
    bool prepared = false;
    const QString exportError = QStringLiteral("EXPORT ERROR : \n");
    if (!step(exportError + QStringLiteral("There was a problem Generating RPT File. ("),
              QStringLiteral("/LibUpdate~durnak)"), [&] {
                  const QString verified =
                      result.text("Resultdate").isEmpty() ? QString() : dateOf(result.text("Resultdate"), "MM/dd/yyyy");
                  // The work rows and the template of the printed result, under
                  // the e-mail's key and a job of its own: another e-mail of the
                  // visit at once neither removes nor reads them.
                  WorkTableFill how;
                  how.user = QStringLiteral("AdminEmail");
                  how.caseNumber = form->txtNumcase;
                  how.specializationAsRadiologist = siteRules().specializationAsRadiologist;
                  job = FillPrintWorkTable(*form, how);
                  prepared = PrepareResultDocument(*form, how.user, job);
                  subject = QStringLiteral("Email Result of ") + name + QStringLiteral(" - [") + examination +
                            QStringLiteral("] ");
                  body = QStringLiteral("Patient Name: ") + name + QStringLiteral("\r\n\r\nVerification Date: ") +
                         verified + QStringLiteral("\r\nDepartment: ") + department +
                         QStringLiteral("\r\nProcedure Name: ") + examination + QStringLiteral("\r\n\r\n\r\n") +
                         s.RisSettings.Setting17;
                  sender = departmentSender();
                  // In the user's private data folder, under a name made safe: the
                  // numbers come from data and must not lead anywhere else. The
                  // recipient sees the result's name without the file's own mark.
                  const QString named =
                      platform::print::safeFileName(HospNum + QLatin1Char('_') + s.CurrentRevenueID + RequestNum);
                  attachmentName = named + QStringLiteral(".pdf");
                  pdfFile = std::make_unique<SendPdf>(platform::os::privateFolder(QLatin1String(kPdfFolder)), named);
                  pdf = pdfFile->file();
              }))
        return false;
    if (!prepared) return false; // the missing template was reported
    if (sender.isEmpty() || subject.isEmpty() || body.isEmpty()) {
        // Nothing can be sent without a sender: the message names where it is set.
        QString text =
            QStringLiteral("Please contact IT System Administrator for Sender/Subject/Body Message Defaults.");
        if (sender.isEmpty()) text += QLatin1String(kNoSenderHint);
        ui::MsgBox(text, ui::vbInformation, title());
        if (sender.isEmpty()) return false;
    }
    if (!step(exportError + QStringLiteral("Objects.Init.Failed.(CRAXDRT8.5|QUORRAClasses) "), QStringLiteral("."),
              [&] {
                  if (!common::ReportOpened || !common::CrystalReport)
                      throw std::runtime_error("The result template RadioResult.rpt could not be opened");
              }))
        return false;
    if (!step(exportError + QStringLiteral("Report Export Error. "), QStringLiteral("."), [&] {
            common::CrystalReport->exportPdf(pdf); // a private file (0600)
        }))
        return false;
    job.end();
    bool sent = step(QString(), QStringLiteral(". (Object Reference QuorraClass_DLL)"), [&] {
        sendMail(smtpSettings(), MailMessage{sender, recipients, subject, body, pdf, attachmentName});
    });
    // The patient's file is not kept once the server took it (nor after a failed send).
    pdfFile.reset();
    if (!sent) return false;
    // Marked only once the mail server accepted the message.
    return step(QString(), QString(), [&] {
        MarkEmailed(ResultTableOf(s.CurrentRevenueID), RequestNum, HospNum, Released, IdNum.trimmed(),
                    s.CurrentRevenueID, s.currentEmployeeCode());
    });
}

} // namespace printing
