-- Cash assessments of the out-patient request window.

-- BILLING: the one assessment counter that every department shares; its
-- single row holds the next value to give out.
CREATE TABLE tbAssessmentNum (
    AssessmentNum INTEGER NOT NULL
);
INSERT INTO tbAssessmentNum (AssessmentNum) VALUES (1);

-- BILLING: the lines of cash assessments awaiting payment at the cashier, one
-- row per charged item and one per reader's fee (RevenueID "MD", IsDoctorFee
-- "1"); RefNum is the assessment number shared by all lines of a request.
CREATE TABLE tbCashAssessment (
    AssessID {AUTOINC},
    RefNum VARCHAR(30) NOT NULL,
    SectionID VARCHAR(5),
    PatientName VARCHAR(200),
    TransDate {DATETIME},
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Quantity NUMERIC(12,4),
    Amount NUMERIC(12,2),
    UserID VARCHAR(20),
    IdNum VARCHAR(20),
    HospNum VARCHAR(20),
    RequestDoctorCode VARCHAR(20),
    RequestDoctorName VARCHAR(200),
    DepartmentID VARCHAR(10),
    Film1 VARCHAR(10),
    Film2 VARCHAR(10),
    Film3 VARCHAR(10),
    Film4 VARCHAR(10),
    Film5 VARCHAR(10),
    Film6 VARCHAR(10),
    Film7 VARCHAR(10),
    ChiefComplaint VARCHAR(500),
    BriefHistory VARCHAR(2000),
    ReaderID VARCHAR(20),
    ReaderFee NUMERIC(12,2),
    QueueNum VARCHAR(20),
    IsDoctorFee VARCHAR(1),
    RecordStatus VARCHAR(1)
);
CREATE INDEX ixCashAssessmentRefNum ON tbCashAssessment (RefNum);
