-- Database PATIENT_DATA: patients, admissions and the hospital information.
CREATE TABLE tbHospitalInfo (
    ClientName VARCHAR(20),
    Company VARCHAR(100),
    Address1 VARCHAR(200),
    IsAllowWalkInEntry VARCHAR(1),
    enableRISPrintCSlipCashOnRequest VARCHAR(1),
    RISIdleTimeLock VARCHAR(10),
    PDAF VARCHAR(10),
    isRISUpdateAvail VARCHAR(10)
);
