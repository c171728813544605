-- Database PATIENT_DATA: patients, admissions and the hospital information.
CREATE TABLE tbHospitalInfo (
    ClientName VARCHAR(20),
    Company VARCHAR(100),
    Address1 VARCHAR(200),
    IsAllowWalkInEntry VARCHAR(1),
    enableRISPrintCSlipCashOnRequest VARCHAR(1),
    RISIdleTimeLock VARCHAR(10),
    PDAF VARCHAR(10),
    isRISUpdateAvail VARCHAR(10),
    -- The hospital's shared out-patient password (the access prompt).
    OPDPassword VARCHAR(50)
);

-- Patients' master records, one per hospital number.
CREATE TABLE tbMaster (
    HospNum VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    BirthDate {DATETIME},
    Sex VARCHAR(1),
    CivilStatus VARCHAR(5),
    -- Address and telephone.
    HouseStreet VARCHAR(100),
    Barangay VARCHAR(60),
    ZipCode VARCHAR(10),
    Town VARCHAR(60),
    Province VARCHAR(60),
    TelNum VARCHAR(30)
);

-- Admissions (in-patients); IdNum is all digits. PatientClass "P" pay, "S" service.
CREATE TABLE tbPatient (
    IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20),
    AdmDate {DATETIME},
    RoomID VARCHAR(20),
    AttendingDR1 VARCHAR(20),
    AccountNum VARCHAR(20),
    PatientClass VARCHAR(1),
    PackageID VARCHAR(20),
    IsVerbena VARCHAR(1),
    DcrDate {DATETIME}
);

-- Per-section clearance flags of an admission: "0" puts the patient under
-- cash basis for that section; null counts as cleared.
CREATE TABLE tbPatient2 (
    IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
    OkeyCT VARCHAR(5),
    OkeyXRay VARCHAR(5),
    OkeyUltra VARCHAR(5),
    OkeyMRI VARCHAR(5),
    OkeyMM VARCHAR(5),
    OkeyOB VARCHAR(5),
    OkeyNU VARCHAR(5)
);

-- Out-patient visits; IdNum ends in a letter. OPDType "E" marks an emergency
-- visit; RateType is the visit's rate classification.
CREATE TABLE tbOutPatient (
    IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20),
    AdmDate {DATETIME},
    DoctorID1 VARCHAR(20),
    AccountNum VARCHAR(20),
    PatientClass VARCHAR(1),
    OPDType VARCHAR(1),
    RateType VARCHAR(5),
    IsVerbena VARCHAR(1),
    -- Discharge and billing (a closed bill) of the visit; company pays the account.
    DcrDate {DATETIME},
    BillingDate {DATETIME},
    company VARCHAR(20)
);
