-- The demo hospital.
INSERT INTO tbHospitalInfo (ClientName, Company, Address1, IsAllowWalkInEntry,
    enableRISPrintCSlipCashOnRequest, RISIdleTimeLock, PDAF, isRISUpdateAvail)
VALUES ('DEMO', 'Demo General Hospital', '1 Hospital Road, Demo City', '1', '0', '0', '0', '0');
