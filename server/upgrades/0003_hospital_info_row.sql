-- The hospital-information row the program reads at start-up (site code,
-- hospital name and address, switches). A database without one gets a
-- placeholder whose name says that it is not set, so that titles and printed
-- forms show that rather than nothing; the site's administrator fills it in.
-- A database that has its row keeps it.
INSERT INTO tbHospitalInfo (ClientName, Company, Address1, IsAllowWalkInEntry, enableRISPrintCSlipCashOnRequest,
    RISIdleTimeLock, PDAF, isRISUpdateAvail)
SELECT '', 'Hospital name not set', '', '1', '0', '0', '0', '0'
WHERE NOT EXISTS (SELECT 1 FROM tbHospitalInfo);
