-- The result rows of each section: the stored report (rich text, apostrophes
-- kept as backticks), its dates and the staff of the exam. Sections without a
-- result table of their own get one; the CT, MRI and mammography tables gain
-- the columns.

CREATE TABLE tbXRResult (
    RequestNum VARCHAR(30) NOT NULL,
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    isReleased VARCHAR(1),
    ControlNum VARCHAR(10),
    Examination VARCHAR(200),
    ResultDate {DATETIME},
    DoctorID VARCHAR(20),
    DoctorName VARCHAR(100),
    RadiologistID VARCHAR(20),
    CoRadiologistID VARCHAR(20),
    CoRadiologistID3 VARCHAR(20),
    CoRadiologistID4 VARCHAR(20),
    FileNum VARCHAR(30),
    RoomID VARCHAR(20),
    ExamDate {DATETIME},
    TranscribedByID VARCHAR(20),
    VerifyByID VARCHAR(20),
    Resultcode VARCHAR(20),
    RadTech VARCHAR(20),
    Interpretation TEXT,
    ImagingReason VARCHAR(500),
    SurgicalReason VARCHAR(500),
    RevenueID VARCHAR(10)
);
CREATE TABLE tbULResult (
    RequestNum VARCHAR(30) NOT NULL,
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    isReleased VARCHAR(1),
    ControlNum VARCHAR(10),
    Examination VARCHAR(200),
    ResultDate {DATETIME},
    DoctorID VARCHAR(20),
    DoctorName VARCHAR(100),
    RadiologistID VARCHAR(20),
    CoRadiologistID VARCHAR(20),
    CoRadiologistID3 VARCHAR(20),
    CoRadiologistID4 VARCHAR(20),
    FileNum VARCHAR(30),
    RoomID VARCHAR(20),
    ExamDate {DATETIME},
    TranscribedByID VARCHAR(20),
    VerifyByID VARCHAR(20),
    Resultcode VARCHAR(20),
    RadTech VARCHAR(20),
    Interpretation TEXT,
    ImagingReason VARCHAR(500),
    SurgicalReason VARCHAR(500),
    RevenueID VARCHAR(10)
);
CREATE TABLE tbOBULResult (
    RequestNum VARCHAR(30) NOT NULL,
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    isReleased VARCHAR(1),
    ControlNum VARCHAR(10),
    Examination VARCHAR(200),
    ResultDate {DATETIME},
    DoctorID VARCHAR(20),
    DoctorName VARCHAR(100),
    RadiologistID VARCHAR(20),
    CoRadiologistID VARCHAR(20),
    CoRadiologistID3 VARCHAR(20),
    CoRadiologistID4 VARCHAR(20),
    FileNum VARCHAR(30),
    RoomID VARCHAR(20),
    ExamDate {DATETIME},
    TranscribedByID VARCHAR(20),
    VerifyByID VARCHAR(20),
    Resultcode VARCHAR(20),
    RadTech VARCHAR(20),
    Interpretation TEXT,
    ImagingReason VARCHAR(500),
    SurgicalReason VARCHAR(500),
    RevenueID VARCHAR(10)
);
CREATE TABLE tbNucLogBook (
    RequestNum VARCHAR(30) NOT NULL,
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    isReleased VARCHAR(1),
    ControlNum VARCHAR(10),
    Examination VARCHAR(200),
    ResultDate {DATETIME},
    DoctorID VARCHAR(20),
    DoctorName VARCHAR(100),
    RadiologistID VARCHAR(20),
    CoRadiologistID VARCHAR(20),
    CoRadiologistID3 VARCHAR(20),
    CoRadiologistID4 VARCHAR(20),
    FileNum VARCHAR(30),
    RoomID VARCHAR(20),
    ExamDate {DATETIME},
    TranscribedByID VARCHAR(20),
    VerifyByID VARCHAR(20),
    Resultcode VARCHAR(20),
    RadTech VARCHAR(20),
    Interpretation TEXT,
    ImagingReason VARCHAR(500),
    SurgicalReason VARCHAR(500),
    RevenueID VARCHAR(10)
);
CREATE TABLE tbResultMaster (
    RequestNum VARCHAR(30) NOT NULL,
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    isReleased VARCHAR(1),
    ControlNum VARCHAR(10),
    Examination VARCHAR(200),
    ResultDate {DATETIME},
    DoctorID VARCHAR(20),
    DoctorName VARCHAR(100),
    RadiologistID VARCHAR(20),
    CoRadiologistID VARCHAR(20),
    CoRadiologistID3 VARCHAR(20),
    CoRadiologistID4 VARCHAR(20),
    FileNum VARCHAR(30),
    RoomID VARCHAR(20),
    ExamDate {DATETIME},
    TranscribedByID VARCHAR(20),
    VerifyByID VARCHAR(20),
    Resultcode VARCHAR(20),
    RadTech VARCHAR(20),
    Interpretation TEXT,
    ImagingReason VARCHAR(500),
    SurgicalReason VARCHAR(500),
    RevenueID VARCHAR(10)
);
ALTER TABLE tbCTResult ADD COLUMN ControlNum VARCHAR(10);
ALTER TABLE tbCTResult ADD COLUMN Examination VARCHAR(200);
ALTER TABLE tbCTResult ADD COLUMN ResultDate {DATETIME};
ALTER TABLE tbCTResult ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN DoctorName VARCHAR(100);
ALTER TABLE tbCTResult ADD COLUMN RadiologistID VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN CoRadiologistID VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN CoRadiologistID3 VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN CoRadiologistID4 VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN FileNum VARCHAR(30);
ALTER TABLE tbCTResult ADD COLUMN RoomID VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN ExamDate {DATETIME};
ALTER TABLE tbCTResult ADD COLUMN TranscribedByID VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN VerifyByID VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN Resultcode VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN RadTech VARCHAR(20);
ALTER TABLE tbCTResult ADD COLUMN Interpretation TEXT;
ALTER TABLE tbCTResult ADD COLUMN ImagingReason VARCHAR(500);
ALTER TABLE tbCTResult ADD COLUMN SurgicalReason VARCHAR(500);
ALTER TABLE tbCTResult ADD COLUMN RevenueID VARCHAR(10);
ALTER TABLE tbMRIResult ADD COLUMN ControlNum VARCHAR(10);
ALTER TABLE tbMRIResult ADD COLUMN Examination VARCHAR(200);
ALTER TABLE tbMRIResult ADD COLUMN ResultDate {DATETIME};
ALTER TABLE tbMRIResult ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN DoctorName VARCHAR(100);
ALTER TABLE tbMRIResult ADD COLUMN RadiologistID VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN CoRadiologistID VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN CoRadiologistID3 VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN CoRadiologistID4 VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN FileNum VARCHAR(30);
ALTER TABLE tbMRIResult ADD COLUMN RoomID VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN ExamDate {DATETIME};
ALTER TABLE tbMRIResult ADD COLUMN TranscribedByID VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN VerifyByID VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN Resultcode VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN RadTech VARCHAR(20);
ALTER TABLE tbMRIResult ADD COLUMN Interpretation TEXT;
ALTER TABLE tbMRIResult ADD COLUMN ImagingReason VARCHAR(500);
ALTER TABLE tbMRIResult ADD COLUMN SurgicalReason VARCHAR(500);
ALTER TABLE tbMRIResult ADD COLUMN RevenueID VARCHAR(10);
ALTER TABLE tbMammoResult ADD COLUMN ControlNum VARCHAR(10);
ALTER TABLE tbMammoResult ADD COLUMN Examination VARCHAR(200);
ALTER TABLE tbMammoResult ADD COLUMN ResultDate {DATETIME};
ALTER TABLE tbMammoResult ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN DoctorName VARCHAR(100);
ALTER TABLE tbMammoResult ADD COLUMN RadiologistID VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN CoRadiologistID VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN CoRadiologistID3 VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN CoRadiologistID4 VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN FileNum VARCHAR(30);
ALTER TABLE tbMammoResult ADD COLUMN RoomID VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN ExamDate {DATETIME};
ALTER TABLE tbMammoResult ADD COLUMN TranscribedByID VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN VerifyByID VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN Resultcode VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN RadTech VARCHAR(20);
ALTER TABLE tbMammoResult ADD COLUMN Interpretation TEXT;
ALTER TABLE tbMammoResult ADD COLUMN ImagingReason VARCHAR(500);
ALTER TABLE tbMammoResult ADD COLUMN SurgicalReason VARCHAR(500);
ALTER TABLE tbMammoResult ADD COLUMN RevenueID VARCHAR(10);

-- The edit count of a verified result and the template its text came from.
ALTER TABLE tbVizivedurResults ADD COLUMN EditCount INTEGER;
ALTER TABLE tbVizivedurResults ADD COLUMN interpretationcode VARCHAR(20);

-- Clinical data, classification, room, requested professional and PACS study
-- of a request, as the result window shows them.
ALTER TABLE tbVizivedurRequests ADD COLUMN ChiefComplaint VARCHAR(500);
ALTER TABLE tbVizivedurRequests ADD COLUMN Diagnosis VARCHAR(500);
ALTER TABLE tbVizivedurRequests ADD COLUMN BriefHistory VARCHAR(500);
ALTER TABLE tbVizivedurRequests ADD COLUMN SurgicalReason VARCHAR(500);
ALTER TABLE tbVizivedurRequests ADD COLUMN RequestDoctorName VARCHAR(100);
ALTER TABLE tbVizivedurRequests ADD COLUMN RoomID VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN MSSClassification VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN NumCase VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN ProfID VARCHAR(20);
ALTER TABLE tbVizivedurRequests ADD COLUMN StudyUID VARCHAR(100);
ALTER TABLE tbVizivedurRequests ADD COLUMN RequestedBy VARCHAR(20);

-- Result templates per section: Normal "1" marks a normal template; Sex and
-- RadiologistID, when filled, narrow who sees it.
CREATE TABLE tbRadInterpretations (
    code VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    Description VARCHAR(200),
    Interpretation TEXT,
    RadiologistID VARCHAR(20),
    Sex VARCHAR(1),
    Normal VARCHAR(1)
);

-- The standard supplies of an exam (what the exam set-up lists).
CREATE TABLE tbRadioExamSupplies (
    RevenueID VARCHAR(10) NOT NULL,
    ExamCode VARCHAR(20) NOT NULL,
    SupplyRevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Itemdesc VARCHAR(200),
    Quantity VARCHAR(20),
    Location VARCHAR(20),
    InventoryCode VARCHAR(20)
);

-- Films used and wasted per request and film-size slot.
CREATE TABLE tbRadioFilms (
    RequestNum VARCHAR(30) NOT NULL,
    GType VARCHAR(5),
    Kind VARCHAR(1) NOT NULL,
    Film1 INTEGER,
    Film2 INTEGER,
    Film3 INTEGER,
    Film4 INTEGER,
    Film5 INTEGER,
    Film6 INTEGER,
    Film7 INTEGER,
    Film8 INTEGER,
    UpdatedBy VARCHAR(20),
    UpdateDate {DATETIME}
);

-- Physical-examination findings of an admission (registration database).
CREATE TABLE tbPhysicalExamination (
    idNum VARCHAR(20) NOT NULL,
    XrayFindings VARCHAR(40),
    XrayFindingsNote VARCHAR(500)
);

-- The PACS web viewer's address (one row); the credential is site configuration.
CREATE TABLE tbRadioPACS (
    BaseURL VARCHAR(300)
);

-- Anaesthesiologists among the doctors; quality-control staff among the
-- technologists.
ALTER TABLE tbCoDoctor ADD COLUMN anesthesiologist VARCHAR(1);
ALTER TABLE tbRadTechnologist ADD COLUMN QualityControl VARCHAR(1);

-- Revenue codes under which supplies are issued: their name, the sections in
-- which each is active ("Y") and the stock-card revenue code.
ALTER TABLE tbCoRevenueCode ADD COLUMN ItemName VARCHAR(100);
ALTER TABLE tbCoRevenueCode ADD COLUMN StockCardRevenueID VARCHAR(10);
ALTER TABLE tbCoRevenueCode ADD COLUMN XRActive VARCHAR(1);
ALTER TABLE tbCoRevenueCode ADD COLUMN CTActive VARCHAR(1);
ALTER TABLE tbCoRevenueCode ADD COLUMN USActive VARCHAR(1);
ALTER TABLE tbCoRevenueCode ADD COLUMN MRIActive VARCHAR(1);
ALTER TABLE tbCoRevenueCode ADD COLUMN MAMMOActive VARCHAR(1);
ALTER TABLE tbCoRevenueCode ADD COLUMN OBActive VARCHAR(1);
ALTER TABLE tbCoRevenueCode ADD COLUMN NUCActive VARCHAR(1);
