-- Database BUILD_FILE: the hospital's master files.

-- Hospital-wide revenue codes; DepartmentCode names the section a supply or
-- medicine revenue belongs to.
CREATE TABLE tbCoRevenueCode (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    DepartmentCode VARCHAR(10),
    risactive VARCHAR(1),
    RecordStatus VARCHAR(1)
);

-- Doctors; userid is the employee code of the doctor's user account.
CREATE TABLE tbCoDoctor (
    DoctorID VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    userid VARCHAR(20),
    radiologist VARCHAR(1),
    -- Kinds of doctor the look-ups search ("Y" marks one), title and position.
    resident VARCHAR(1),
    cardiologist VARCHAR(1),
    vascular VARCHAR(1),
    nucmed VARCHAR(1),
    sonologist VARCHAR(1),
    Title VARCHAR(30),
    Position VARCHAR(100)
);

-- Rooms with their rate class and nursing station.
CREATE TABLE tbCoRoom (
    RoomID VARCHAR(20) NOT NULL PRIMARY KEY,
    RoomClassID VARCHAR(5),
    StationID VARCHAR(20)
);

CREATE TABLE tbCoCivilStatus (
    civilStatusId VARCHAR(5) NOT NULL PRIMARY KEY,
    civilStatus VARCHAR(30)
);

-- Exam master tables of the sections that have their own.
CREATE TABLE tbCoCTExam (
    CTExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    ICURate NUMERIC(12,4),
    HMOICURate NUMERIC(12,4),
    RateI NUMERIC(12,4),
    HMORateA NUMERIC(12,4),
    HMORateB NUMERIC(12,4),
    HMORateC NUMERIC(12,4),
    HMORateD NUMERIC(12,4),
    HMORateE NUMERIC(12,4),
    HMORateF NUMERIC(12,4),
    HMORateG NUMERIC(12,4),
    HMORateH NUMERIC(12,4),
    HMORateI NUMERIC(12,4),
    HMORateJ NUMERIC(12,4),
    HMORateK NUMERIC(12,4),
    HMORateL NUMERIC(12,4),
    HMORateM NUMERIC(12,4),
    HMORateN NUMERIC(12,4),
    Unrestricted VARCHAR(1),
    FixRate VARCHAR(1)
);
CREATE TABLE tbCoXrayExam (
    XrayExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    ICURate NUMERIC(12,4),
    HMOICURate NUMERIC(12,4),
    RateI NUMERIC(12,4),
    HMORateA NUMERIC(12,4),
    HMORateB NUMERIC(12,4),
    HMORateC NUMERIC(12,4),
    HMORateD NUMERIC(12,4),
    HMORateE NUMERIC(12,4),
    HMORateF NUMERIC(12,4),
    HMORateG NUMERIC(12,4),
    HMORateH NUMERIC(12,4),
    HMORateI NUMERIC(12,4),
    HMORateJ NUMERIC(12,4),
    HMORateK NUMERIC(12,4),
    HMORateL NUMERIC(12,4),
    HMORateM NUMERIC(12,4),
    HMORateN NUMERIC(12,4),
    Unrestricted VARCHAR(1),
    FixRate VARCHAR(1)
);
CREATE TABLE tbCoUltraExam (
    UltraExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    ICURate NUMERIC(12,4),
    HMOICURate NUMERIC(12,4),
    RateI NUMERIC(12,4),
    HMORateA NUMERIC(12,4),
    HMORateB NUMERIC(12,4),
    HMORateC NUMERIC(12,4),
    HMORateD NUMERIC(12,4),
    HMORateE NUMERIC(12,4),
    HMORateF NUMERIC(12,4),
    HMORateG NUMERIC(12,4),
    HMORateH NUMERIC(12,4),
    HMORateI NUMERIC(12,4),
    HMORateJ NUMERIC(12,4),
    HMORateK NUMERIC(12,4),
    HMORateL NUMERIC(12,4),
    HMORateM NUMERIC(12,4),
    HMORateN NUMERIC(12,4),
    Unrestricted VARCHAR(1),
    FixRate VARCHAR(1)
);
CREATE TABLE tbCoNucExam (
    UltraExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    ICURate NUMERIC(12,4),
    HMOICURate NUMERIC(12,4),
    RateI NUMERIC(12,4),
    HMORateA NUMERIC(12,4),
    HMORateB NUMERIC(12,4),
    HMORateC NUMERIC(12,4),
    HMORateD NUMERIC(12,4),
    HMORateE NUMERIC(12,4),
    HMORateF NUMERIC(12,4),
    HMORateG NUMERIC(12,4),
    HMORateH NUMERIC(12,4),
    HMORateI NUMERIC(12,4),
    HMORateJ NUMERIC(12,4),
    HMORateK NUMERIC(12,4),
    HMORateL NUMERIC(12,4),
    HMORateM NUMERIC(12,4),
    HMORateN NUMERIC(12,4),
    Unrestricted VARCHAR(1),
    FixRate VARCHAR(1)
);

-- Items of the other revenue sections, keyed by item and section.
CREATE TABLE tbCoOtherRevenue (
    OtherRevenueID VARCHAR(20) NOT NULL,
    OtherSectionID VARCHAR(10) NOT NULL,
    Description VARCHAR(200),
    ICURate NUMERIC(12,4),
    HMOICURate NUMERIC(12,4),
    RateI NUMERIC(12,4),
    HMORateA NUMERIC(12,4),
    HMORateB NUMERIC(12,4),
    HMORateC NUMERIC(12,4),
    HMORateD NUMERIC(12,4),
    HMORateE NUMERIC(12,4),
    HMORateF NUMERIC(12,4),
    HMORateG NUMERIC(12,4),
    HMORateH NUMERIC(12,4),
    HMORateI NUMERIC(12,4),
    HMORateJ NUMERIC(12,4),
    HMORateK NUMERIC(12,4),
    HMORateL NUMERIC(12,4),
    HMORateM NUMERIC(12,4),
    HMORateN NUMERIC(12,4),
    Unrestricted VARCHAR(1),
    PRIMARY KEY (OtherRevenueID, OtherSectionID)
);

-- Health-service exams with their reader rates.
CREATE TABLE tbCoHSExam (
    HSExamID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    ProfFeeA NUMERIC(12,4),
    ProfFeeB NUMERIC(12,4),
    ProfFeeC NUMERIC(12,4),
    ProfFeeD NUMERIC(12,4),
    ProfFeeE NUMERIC(12,4)
);

-- Accounts (companies, HMOs): CompanyClass "P" marks an HMO; SpecialHMO names
-- an HMO with special per-item rates.
CREATE TABLE tbCoCompany (
    AccountNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Company VARCHAR(100),
    CompanyClass VARCHAR(5),
    SpecialHMO VARCHAR(10)
);

-- Audit rows of users' saves, releases and deletions (spBuild_LogUserUpdate).
CREATE TABLE tbBuildUserUpdateLog (
    LogID {AUTOINC},
    EmployeeID VARCHAR(20),
    Form VARCHAR(20),
    Remarks TEXT,
    LogDate {DATETIME}
);

-- Executive packages of admissions.
CREATE TABLE tbCoAdmPackage (
    PackageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Package VARCHAR(100)
);
