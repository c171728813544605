#pragma once
// The cash assessment of an out-patient request: every coded line (and the
// reader's fee of a line) written under one new assessment number, and the
// ward-request rows of the lines marked processed, all in one transaction.
#include "ChargeLines.h"
#include "ChargeRequest.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}
namespace grid {
class FlexGrid;
}

namespace charging {

struct AssessmentLine {
    QString Department, Code, Quantity, Amount; // grid columns 1, 2, 5, 6
    QStringList Films; // columns 12 to 18 (seven texts)
    QString Reader, ReaderFee; // columns 34 and 36
    QString RequestNum; // the line's own ward request; empty: the request's
};

struct AssessmentRequest {
    QString LastName, FirstName, MiddleName, HospNum, OPDNo;
    QString DoctorID, DoctorName, Reason, BriefHistory;
    QString RequestNum; // the ward request loaded into the window; may be empty
    QVector<AssessmentLine> Lines;
    // Lines whose Code is not blank: the ones that are assessed.
    int codedLines() const;
};

// The assessment of a request window's header (name, numbers, doctor,
// reason and history); the window adds its lines and ward request.
AssessmentRequest AssessmentRequestOf(const ChargeHeader& header);

// "Send for Payment" of a request window asks first: true when the user
// agreed that the cashier is paid before the exam.
bool ConfirmSendForPayment();

// The lines of a request window's charge grid as assessment lines, read
// through the window's column map; with `wardRequests` each line carries the
// ward request it came from.
QVector<AssessmentLine> AssessmentLinesOf(const ChargeLines& lines, const LineColumns& map, bool wardRequests);

// The next assessment number: the current department's revenue code and the
// shared counter's value ("P4" + 517 = "P4517"), skipping values already
// saved as assessment numbers. The counter advances by one per value tried.
// Must run inside the caller's transaction so that a failed save gives the
// number back. Throws db::Error.
QString GetNextAssessmentNum(db::Connection& c);

// The assessment window's number: at site NUVOL the department's charge-slip
// counter of the patient type (OPDSlip for out-patients, IPDSlip for walk-in
// and in-patients) after the revenue code, with the session's last slip
// counter and number set; values already saved as assessment numbers are
// skipped. Every other site: GetNextAssessmentNum. Throws db::Error.
QString GetAssessmentNumber(db::Connection& c, bool outPatient);

// The values of the assessment line procedure after its thirty common ones:
// site VX an empty value and the technologist, site DROMEK the technologist,
// every other site none.
QStringList AssessTechnologistArgs(const QString& site, const QString& radTechID);

// Writes the assessment and returns its number. The assessment lines and the
// audit row name actingEmployee, the user the caller confirmed; the reader's
// fees and the ward marks name the logged-in user. With unified sections each
// line's department is made current before its line is written (and stays
// current afterwards). Everything, the counter
// included, is rolled back when any statement fails; the db::Error then
// reaches the caller. A request without a coded line is refused with an
// empty result before a number is taken.
QString SaveCashAssessment(const AssessmentRequest& request, const QString& actingEmployee);

} // namespace charging
