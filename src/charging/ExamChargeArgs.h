#pragma once
// What an exam's charge row takes from the request alike in the in-patient
// and the out-patient saves (their charge calls differ in the rest).
#include "ChargeSave.h"

#include <lookup/Statement.h>
#include <platform/convert.h>
#include <session/siterules.h>

namespace charging {

// The requesting doctor's name, the clinical texts, the reason and history
// (apostrophes as backticks), the stat marks and the line's reader; then the
// technologist, with the reason of performance, where the site sends them.
template <class Args> void PutRequestValues(Args& a, const ChargeRequest& r, const ChargeLine& l) {
    const ChargeHeader& h = r.Header;
    a.DoctorName = platform::Trim(h.DoctorName);
    a.Clinical = ClinicalOf(h);
    a.Reason = lookup::Backticked(h.Reason);
    a.BriefHistory = lookup::Backticked(h.BriefHistory);
    a.Stat = a.StatAgain = r.Flags.Stat ? QStringLiteral("1") : QStringLiteral("0");
    a.ReaderID = l.Reader;
    a.RadTechID = h.RadTechID;
    const SiteRules& site = siteRules();
    if (site.technologistOnCharge) a.SiteTail = Args::Tail::Technologist;
    if (site.performReasonOnCharge) {
        a.SiteTail = Args::Tail::TechnologistAndReason;
        a.PerformReason = platform::Trim(h.PerformReason);
    }
}

} // namespace charging
