-- The charges of saved requests: what a charge slip lists, the doctors' fees
-- of a slip, the patients' result e-mail addresses, the scheduled exams and
-- the paid receipts' cash-communication mark.

-- One row per charged item under its charge-slip number (RefNum): LineKind
-- "C" an exam of the requesting section, "R" a line of another department
-- (a supply, a doctor's line), "F" a reader's or professional fee. RevenueID
-- is the department that requested it, LineRevenueID the line's own.
CREATE TABLE tbRadioCharges (
    ChargeID {AUTOINC},
    RefNum VARCHAR(30) NOT NULL,
    PatientType VARCHAR(1),
    LineKind VARCHAR(1) NOT NULL,
    SectionID VARCHAR(5),
    RevenueID VARCHAR(10),
    LineRevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Quantity NUMERIC(12,4),
    Amount NUMERIC(12,2),
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    RequestDoctorCode VARCHAR(20),
    RequestDoctorName VARCHAR(200),
    UserID VARCHAR(20),
    RoomID VARCHAR(20),
    Film1 VARCHAR(10),
    Film2 VARCHAR(10),
    Film3 VARCHAR(10),
    Film4 VARCHAR(10),
    Film5 VARCHAR(10),
    Film6 VARCHAR(10),
    Film7 VARCHAR(10),
    Classification VARCHAR(10),
    isPortable VARCHAR(1),
    WardRequestNum VARCHAR(30),
    Media VARCHAR(100),
    Creatinine VARCHAR(100),
    EKG VARCHAR(100),
    Oximeter VARCHAR(100),
    Particular VARCHAR(500),
    Relevant VARCHAR(500),
    Precaution VARCHAR(500),
    ImagingReason VARCHAR(500),
    BriefHistory VARCHAR(2000),
    isStat VARCHAR(1),
    StatText VARCHAR(30),
    ReaderID VARCHAR(20),
    EmailCharge VARCHAR(1),
    QueueNum VARCHAR(20),
    RadTechID VARCHAR(20),
    PerformReason VARCHAR(500),
    RequestNum VARCHAR(30),
    TransDate {DATETIME}
);
CREATE INDEX ixRadioChargesRefNum ON tbRadioCharges (RefNum);
CREATE INDEX ixRadioChargesIdNum ON tbRadioCharges (IdNum);

-- Doctors' fees payable under a slip: reader's and professional fees and the
-- lines of the doctors' departments. PatientType "O" out-patient.
CREATE TABLE tbRadioDoctorFees (
    FeeID {AUTOINC},
    RefNum VARCHAR(30) NOT NULL,
    PatientType VARCHAR(1),
    IdNum VARCHAR(20),
    HospNum VARCHAR(20),
    DoctorID VARCHAR(20),
    Amount NUMERIC(12,2),
    UserID VARCHAR(20),
    AccountNum VARCHAR(30),
    RevenueID VARCHAR(10),
    TransDate {DATETIME}
);
CREATE INDEX ixRadioDoctorFeesRefNum ON tbRadioDoctorFees (RefNum);

-- The addresses a patient's results are e-mailed to, by position (0-2).
CREATE TABLE tbRISPatientEmailAddresses (
    HospNum VARCHAR(20) NOT NULL,
    RefNum VARCHAR(30),
    EmailAddress VARCHAR(200),
    AddressIndex INTEGER
);

-- Scheduled exams of a visit; Status "X" once the exam was charged.
CREATE TABLE tbRadioSchedule (
    ScheduleID {AUTOINC},
    IDNum VARCHAR(20),
    HospNum VARCHAR(20),
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    ScheduleDate {DATETIME},
    Status VARCHAR(1)
);

-- Official receipts paid at the cashier for a department's requests; the
-- mark is set once the receipt's request is saved.
CREATE TABLE tbCashCommunicationFile (
    ORNum VARCHAR(30) NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    IdNum VARCHAR(20),
    HospNum VARCHAR(20),
    Amount NUMERIC(12,2),
    RecordStatus VARCHAR(1)
);
