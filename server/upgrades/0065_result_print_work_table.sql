-- The per-user print work table: what one print request of the result window
-- needs (patient, request, signatories, the result's rich text), one set of
-- rows per user and visit, filled by spRadio_ResultPrint and read by the
-- result report templates, the own page layout and the result e-mail.
CREATE TABLE tbRadioResult (
    PrintID {AUTOINC},
    UserID VARCHAR(20) NOT NULL,
    AdmNum VARCHAR(20),
    CTNum VARCHAR(30),
    HospNum VARCHAR(20),
    PatientName VARCHAR(200),
    Doctor VARCHAR(200),
    Examination VARCHAR(200),
    CivilStatus VARCHAR(30),
    Age VARCHAR(30),
    Sex VARCHAR(10),
    RoomNo VARCHAR(30),
    ExamDate {DATETIME},
    Interpretation TEXT,
    Radiologist VARCHAR(200),
    Address VARCHAR(60),
    TelNum VARCHAR(50),
    FileNum VARCHAR(30),
    ControlNum VARCHAR(30),
    Radiologist2 VARCHAR(200),
    Remarks VARCHAR(50),
    Version VARCHAR(10),
    Verifier VARCHAR(200),
    Radiologist3 VARCHAR(200),
    Radiologist4 VARCHAR(200),
    RevenueID VARCHAR(10),
    TransDate {DATETIME},
    Equipment VARCHAR(100),
    Flags VARCHAR(30),
    numCase VARCHAR(30),
    ResultDate {DATETIME},
    BirthDate VARCHAR(10),
    Transplant VARCHAR(30)
);
CREATE INDEX ixRadioResultUserVisit ON tbRadioResult (UserID, AdmNum);
CREATE INDEX ixRadioResultRequest ON tbRadioResult (CTNum, HospNum, UserID);
