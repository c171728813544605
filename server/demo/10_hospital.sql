-- The demo hospital, in the place of the new database's placeholder row.
DELETE FROM tbHospitalInfo;
INSERT INTO tbHospitalInfo (ClientName, Company, Address1, IsAllowWalkInEntry,
    enableRISPrintCSlipCashOnRequest, RISIdleTimeLock, PDAF, isRISUpdateAvail)
VALUES ('DEMO', 'Demo General Hospital', '1 Hospital Road, Demo City', '1', '0', '0', '0', '0');
