-- The daily and monthly census's work rows: what spRadio_DailyIn/Out and
-- spRadio_MonthlyIn/Out prepared for one user (the section's in-patient "I"
-- or out-patient "O" requests of the days), replaced at each preparation
-- and read by the census templates.
CREATE TABLE tbRadioDailyCensus (
    UserID VARCHAR(20) NOT NULL,
    PatientType VARCHAR(1) NOT NULL,
    RequestNum VARCHAR(30),
    TransDate {DATETIME},
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    PatientName VARCHAR(200),
    RoomID VARCHAR(20),
    StationID VARCHAR(20),
    SectionName VARCHAR(60),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    DoctorName VARCHAR(200),
    Amount NUMERIC(12,4),
    PreparedAt {DATETIME}
);
CREATE INDEX ixRadioDailyCensusUser ON tbRadioDailyCensus (UserID, PatientType);

-- The admissions' census work rows of one day: the patients in the house
-- ("A" alphabetical, "S" by station; sp_adm_censusallpatient and
-- sp_adm_censusbystation) and the patients discharged that day ("D",
-- sp_Adm_DailyDischarges), replaced at each preparation of that day and kind.
CREATE TABLE tbAdmCensus (
    CensusDay VARCHAR(10) NOT NULL,
    Kind VARCHAR(1) NOT NULL,
    IdNum VARCHAR(20),
    HospNum VARCHAR(20),
    PatientName VARCHAR(200),
    Sex VARCHAR(1),
    RoomID VARCHAR(20),
    RoomClass VARCHAR(5),
    StationID VARCHAR(20),
    AdmDate {DATETIME},
    DcrDate {DATETIME},
    DoctorName VARCHAR(200),
    PreparedAt {DATETIME}
);
CREATE INDEX ixAdmCensusDay ON tbAdmCensus (CensusDay, Kind);
