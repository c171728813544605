-- The department work-list reads every request of every section from
-- tbVizivedurRequests: who wrote and verified its result and when, its
-- doctors, its priority, e-mail, PEME, supply and image marks, the exam's
-- start and end (its room, classification and image study come with the
-- result window's step 0050).
ALTER TABLE tbVizivedurRequests ADD COLUMN EditedBy VARCHAR(60);
ALTER TABLE tbVizivedurRequests ADD COLUMN TranscribedBy VARCHAR(60);
ALTER TABLE tbVizivedurRequests ADD COLUMN VerifiedBy VARCHAR(60);
ALTER TABLE tbVizivedurRequests ADD COLUMN VerifyDate {DATETIME};
ALTER TABLE tbVizivedurRequests ADD COLUMN ResultDate {DATETIME};
ALTER TABLE tbVizivedurRequests ADD COLUMN isImageAvailable VARCHAR(1);
ALTER TABLE tbVizivedurRequests ADD COLUMN EmailResult VARCHAR(1);
ALTER TABLE tbVizivedurRequests ADD COLUMN isPeme VARCHAR(1);
ALTER TABLE tbVizivedurRequests ADD COLUMN isStat VARCHAR(1);
ALTER TABLE tbVizivedurRequests ADD COLUMN isSupply VARCHAR(1);
ALTER TABLE tbVizivedurRequests ADD COLUMN RadCode VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN CoRadiologist1 VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN CoRadiologist2 VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN Resident VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN XrayNum VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN ExamStart {DATETIME};
ALTER TABLE tbVizivedurRequests ADD COLUMN ExamEnd {DATETIME};

-- The emergency-room number of an out-patient visit ("OPD/ER" rooms).
ALTER TABLE tbOutPatient ADD COLUMN ERNum VARCHAR(20);

-- The picture archive's studies: whether images are there and the date of
-- the procedure as the archive writes it (yyyymmdd).
CREATE TABLE tbRIS_ExamList (
    StudyUID VARCHAR(80) NOT NULL PRIMARY KEY,
    ImageStatus VARCHAR(10),
    Procedure_Date VARCHAR(8)
);

-- The work-list's print list: one set of rows per print, keyed so that two
-- workstations printing at once never see each other's rows.
CREATE TABLE tbRadio_PatientsMonitring (
    PrintKey VARCHAR(40) NOT NULL,
    LineNo INTEGER NOT NULL,
    HospNum VARCHAR(20),
    PatientName VARCHAR(160),
    ProcedureName VARCHAR(200),
    TransactionDate VARCHAR(30),
    TransDate {DATETIME},
    Age VARCHAR(20),
    Transcribedby VARCHAR(60),
    Verifiedby VARCHAR(60),
    TimeVerified VARCHAR(10),
    PRIMARY KEY (PrintKey, LineNo)
);

CREATE INDEX ixVizivedurRequestsTransDate ON tbVizivedurRequests (TransDate);
CREATE INDEX ixVizivedurRequestsRevenue ON tbVizivedurRequests (RevenueID, TransDate);
