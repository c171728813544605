#pragma once
// "Send for Payment" of a request window: the request goes to the cashier as
// a cash assessment. Every coded line (and the reader's fee of a line) is
// written under one new assessment number and the ward-request rows of the
// lines are marked processed, all in the save pipeline's one transaction.
#include "ChargeSave.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace charging {

// "Send for Payment" of a request window asks first: true when the user
// agreed that the cashier is paid before the exam.
bool ConfirmSendForPayment();

// Sends the request for payment (SaveVariant::SendForPayment): refused with
// NoEntries, before a number is taken, when no line is coded. Out.Number is
// the assessment number. The assessment lines and the audit row name the
// header's ActingUser, the user the caller confirmed; the reader's fees and
// the ward marks name the logged-in user. Each line marks the open rows of
// the ward request of its Reference, else the header's WardRequest; with
// Flags.WardLines a line whose own ward request has no open row left (charged
// or sent meanwhile) refuses the sending (TakenMeanwhile), nothing written. With unified sections
// each line's section is made current before its line is written. Every
// failure rolls back everything, the counter included (db::Error).
SaveOutcome SendForPayment(const ChargeRequest& request);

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

// The reader's-fee row of an assessment line: the line's reader (its
// ReaderID) paid `fee`, entered by `user`.
calls::AssessmentDoctorArgs ReaderFeeOf(const calls::AssessmentEntryArgs& line, const QString& fee,
                                        const QString& user);

} // namespace charging
