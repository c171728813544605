-- In-patient charges: the exam lines charged to an admission under a charge
-- slip (with the request's clinical details), and the doctors' fees
-- (reader's and professional fees, doctor's fee lines) of the same slip.
CREATE TABLE tbRadInCharge (
    ChargeID {AUTOINC},
    SlipNum VARCHAR(30) NOT NULL,
    SectionID VARCHAR(5),
    IdNum VARCHAR(20),
    HospNum VARCHAR(20),
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Quantity NUMERIC(12,4),
    Amount NUMERIC(12,4),
    RequestDoctorCode VARCHAR(20),
    RequestDoctorName VARCHAR(100),
    RoomID VARCHAR(20),
    UserID VARCHAR(20),
    Film1 VARCHAR(10), Film2 VARCHAR(10), Film3 VARCHAR(10), Film4 VARCHAR(10),
    Film5 VARCHAR(10), Film6 VARCHAR(10), Film7 VARCHAR(10),
    Classification VARCHAR(5),
    Portable VARCHAR(1),
    WardRequestNum VARCHAR(30),
    RequestNum VARCHAR(30),
    ContrastMedia VARCHAR(200), Creatinine VARCHAR(200), EKG VARCHAR(200), Oximeter VARCHAR(200),
    Particular VARCHAR(500), Relevant VARCHAR(500), Precaution VARCHAR(500),
    ImagingReason VARCHAR(500),
    BriefHistory VARCHAR(500),
    Stat VARCHAR(1),
    ReaderID VARCHAR(20),
    RadTechID VARCHAR(20),
    PReason VARCHAR(500),
    TransDate {DATETIME}
);
CREATE INDEX ixRadInChargeSlip ON tbRadInCharge (SlipNum);
CREATE TABLE tbRadDoctorCharge (
    ChargeID {AUTOINC},
    SlipNum VARCHAR(30) NOT NULL,
    IdNum VARCHAR(20),
    DoctorID VARCHAR(20),
    Fee NUMERIC(12,4),
    UserID VARCHAR(20),
    RevenueID VARCHAR(10),
    TransDate {DATETIME}
);
CREATE INDEX ixRadDoctorChargeSlip ON tbRadDoctorCharge (SlipNum);
-- The request rows of a slip's doctors' fees and supplies.
CREATE TABLE tbRadRequestItems (
    RequestItemID {AUTOINC},
    SlipNum VARCHAR(30) NOT NULL,
    RevenueID VARCHAR(10),
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    ItemID VARCHAR(20),
    RequestDoctorCode VARCHAR(20),
    Quantity NUMERIC(12,4),
    Amount NUMERIC(12,4),
    RoomID VARCHAR(20),
    DepartmentID VARCHAR(10),
    UserID VARCHAR(20),
    Routine VARCHAR(1),
    Priority VARCHAR(20),
    TransDate {DATETIME}
);
CREATE INDEX ixRadRequestItemsSlip ON tbRadRequestItems (SlipNum);
