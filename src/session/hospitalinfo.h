#pragma once
// The hospital information row (tbHospitalInfo) as the session keeps it.
#include <QString>

struct HospitalInfoRow {
    QString ClientName, Company, Address1, IsAllowWalkInEntry;
    bool enableRISPrintCSlipCashOnRequest = false;
    QString RISIdleTimeLock = QStringLiteral("0");
    QString PDAF = QStringLiteral("False");
};
