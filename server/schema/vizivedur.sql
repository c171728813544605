-- Database VIZIVEDUR (also reached as RADIOLOGY): the department's own tables.

-- One row per section of the department.
CREATE TABLE tbVizivedurRevenues (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    Form VARCHAR(20),
    Gtype VARCHAR(5),
    SectionName VARCHAR(60),
    RefNumSuffix VARCHAR(5),
    RequestTableName VARCHAR(60),
    resultTableName VARCHAR(60),
    HistoryTableName VARCHAR(60),
    Active VARCHAR(1),
    DeptNum VARCHAR(10)
);

-- One row per login session; Remarks collects the session's activity log.
CREATE TABLE tbVizivedur_UserLogin (
    LogID {AUTOINC},
    logsequence INTEGER,
    EmployeeID VARCHAR(20),
    LogInDate {DATETIME},
    LoginText VARCHAR(40),
    LogOutDate {DATETIME},
    Remarks TEXT
);

-- Results of each section's requests (the section's resultTableName);
-- isReleased "1" once the verified result was printed for the patient.
CREATE TABLE tbXrayResult (RequestNum VARCHAR(30) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20), isReleased VARCHAR(1));
CREATE TABLE tbCTResult (RequestNum VARCHAR(30) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20), isReleased VARCHAR(1));
CREATE TABLE tbUltraResult (RequestNum VARCHAR(30) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20), isReleased VARCHAR(1));
CREATE TABLE tbMRIResult (RequestNum VARCHAR(30) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20), isReleased VARCHAR(1));
CREATE TABLE tbMammoResult (RequestNum VARCHAR(30) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20), isReleased VARCHAR(1));
CREATE TABLE tbOBUltraResult (RequestNum VARCHAR(30) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20), isReleased VARCHAR(1));
CREATE TABLE tbNuclearResult (RequestNum VARCHAR(30) NOT NULL, HospNum VARCHAR(20), IdNum VARCHAR(20), isReleased VARCHAR(1));

-- The department's standard operating procedures, per section (Department
-- is the section's revenue code).
CREATE TABLE tbRadioSOP (
    Department VARCHAR(10) NOT NULL,
    SOPCode VARCHAR(20) NOT NULL,
    SOPTitle VARCHAR(200),
    QPNumber VARCHAR(30),
    SOPDescription TEXT
);

-- Lines of the client-update script written at exit.
CREATE TABLE tblBatchLineCodes (
    lineNumber INTEGER NOT NULL,
    lineCode VARCHAR(500)
);

-- One login session per row is addressed by its sequence.
CREATE UNIQUE INDEX ixUserLoginSequence ON tbVizivedur_UserLogin (logsequence);

-- Log rows inserted by sp_Radio_InsertLogRemarks (printed nurse requests).
CREATE TABLE tbVizivedurLogRemarks (
    LogID {AUTOINC},
    EmployeeID VARCHAR(20),
    RequestNum VARCHAR(30),
    Remarks1 VARCHAR(200),
    Remarks2 VARCHAR(200),
    Remarks3 VARCHAR(200),
    Remarks4 VARCHAR(200),
    Remarks5 VARCHAR(200),
    LogDate {DATETIME}
);

-- The set-up row of each section (Department = revenue code). Flags are
-- stored as "1"/"0".
CREATE TABLE tbRadioSetup (
    Department VARCHAR(10) NOT NULL PRIMARY KEY,
    CashBasis VARCHAR(5),
    Markup VARCHAR(20),
    PMarkUp VARCHAR(20),
    Operator VARCHAR(1),
    Pacs VARCHAR(1),
    company VARCHAR(5),
    CompanyMarkUp VARCHAR(20),
    FileNoSetup VARCHAR(5),
    FileNumber VARCHAR(20),
    FileNoPrefix VARCHAR(20),
    Bonzi VARCHAR(1),
    Merlin VARCHAR(1),
    Dictation VARCHAR(1),
    HighestMarkUpLimit VARCHAR(20),
    HMarkUpLimitOperator VARCHAR(1),
    BeyondRegHrsMarkUp VARCHAR(20),
    BeyondRegHrsMarkUpOperator VARCHAR(1),
    BeyondRegHrsFrom VARCHAR(30),
    BeyondRegHrsTo VARCHAR(30),
    MarkUpOperator VARCHAR(1),
    ERPatientMarkUp VARCHAR(20),
    ERPatientOperator VARCHAR(1),
    HolidayMarkUp VARCHAR(20),
    HolidayOperator VARCHAR(1),
    ResultUpdateOnlyByRadiologist VARCHAR(1),
    VerifyByFingerPrint VARCHAR(1),
    ResultDLL VARCHAR(1),
    ResultFormatted VARCHAR(1),
    ExStat VARCHAR(1),
    ExPortable VARCHAR(1),
    ExBeyond VARCHAR(1),
    ExER VARCHAR(1),
    ExHoliday VARCHAR(1),
    Signature VARCHAR(1),
    ImagingReason VARCHAR(1),
    AddNurseRequests VARCHAR(1),
    CompanyRates VARCHAR(1),
    OPDRequestForm VARCHAR(1),
    CashRequestForm VARCHAR(1),
    AdmRequestForm VARCHAR(1),
    UnifiedSections VARCHAR(1),
    AutoPrintForms VARCHAR(1),
    MultipleFormat VARCHAR(1),
    SelectFormat VARCHAR(1),
    Film VARCHAR(1),
    FilmStockCard VARCHAR(1),
    VerbenaIn VARCHAR(1),
    VerbenaOut VARCHAR(1),
    VerbenaCash VARCHAR(1),
    ERIn VARCHAR(1),
    EROut VARCHAR(1),
    ERCash VARCHAR(1),
    OutsideDoctors VARCHAR(1),
    SupplyNoPrice VARCHAR(1),
    HMOFileNum VARCHAR(20),
    CashFileNum VARCHAR(20),
    ColorScheme VARCHAR(1),
    WalkIn VARCHAR(1),
    VerbenaFileNum VARCHAR(20),
    ClientForm VARCHAR(1),
    LoginID VARCHAR(1),
    ResultEdit VARCHAR(10),
    BGImage VARCHAR(1),
    ItemPF VARCHAR(1),
    ItemReader VARCHAR(1),
    ZeroSupply VARCHAR(1),
    ReasonEdit VARCHAR(1),
    VerifyByPassword VARCHAR(1),
    EditResultSameUser VARCHAR(1),
    DraftBySameUser VARCHAR(1),
    cancelRequestby VARCHAR(1),
    CancelRequestByStatus VARCHAR(5),
    EvaluCashBaseWalkIn VARCHAR(1),
    EvaluCashBaseOPD VARCHAR(1),
    EvaluCashBaseIPD VARCHAR(1),
    PACSProvider VARCHAR(20),
    AllowOPDRequest VARCHAR(1),
    AllowPrepaidRequest VARCHAR(1),
    SeparateRFCS VARCHAR(5),
    SchedPerExam VARCHAR(5),
    AllowZeroOnHand VARCHAR(1),
    ChargeSlipSetup VARCHAR(20),
    AllowICURate VARCHAR(1),
    AllowERRate VARCHAR(1)
);

-- Section options row (discharge notices, radiology professional fees).
CREATE TABLE tbRadioOptions (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    DischargeNotice VARCHAR(1),
    EnableRadioPF VARCHAR(1)
);

-- The default radiologist of each section.
CREATE TABLE tbRadDefaultRadiologist (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    Code VARCHAR(20),
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50)
);

-- The exam price list: rates, HMO rates, reader's and professional fees by rate class.
CREATE TABLE tbBillExamListing (
    RevenueID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Description VARCHAR(200),
    RateA NUMERIC(12,4),
    RateB NUMERIC(12,4),
    RateC NUMERIC(12,4),
    RateD NUMERIC(12,4),
    RateE NUMERIC(12,4),
    RateF NUMERIC(12,4),
    RateG NUMERIC(12,4),
    RateH NUMERIC(12,4),
    RateI NUMERIC(12,4),
    RateJ NUMERIC(12,4),
    RateK NUMERIC(12,4),
    RateL NUMERIC(12,4),
    RateM NUMERIC(12,4),
    RateN NUMERIC(12,4),
    RateO NUMERIC(12,4),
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
    ReaderFeeA NUMERIC(12,4),
    ReaderFeeB NUMERIC(12,4),
    ReaderFeeC NUMERIC(12,4),
    ReaderFeeD NUMERIC(12,4),
    ReaderFeeE NUMERIC(12,4),
    ReaderFeeF NUMERIC(12,4),
    ReaderFeeG NUMERIC(12,4),
    ReaderFeeH NUMERIC(12,4),
    ReaderFeeI NUMERIC(12,4),
    ReaderFeeJ NUMERIC(12,4),
    ReaderFeeK NUMERIC(12,4),
    ReaderFeeL NUMERIC(12,4),
    ReaderFeeM NUMERIC(12,4),
    ReaderFeeN NUMERIC(12,4),
    HMOReaderFeeA NUMERIC(12,4),
    HMOReaderFeeB NUMERIC(12,4),
    HMOReaderFeeC NUMERIC(12,4),
    HMOReaderFeeD NUMERIC(12,4),
    HMOReaderFeeE NUMERIC(12,4),
    HMOReaderFeeF NUMERIC(12,4),
    HMOReaderFeeG NUMERIC(12,4),
    HMOReaderFeeH NUMERIC(12,4),
    HMOReaderFeeI NUMERIC(12,4),
    HMOReaderFeeJ NUMERIC(12,4),
    HMOReaderFeeK NUMERIC(12,4),
    HMOReaderFeeL NUMERIC(12,4),
    HMOReaderFeeM NUMERIC(12,4),
    HMOReaderFeeN NUMERIC(12,4),
    ProfFeeA NUMERIC(12,4),
    ProfFeeB NUMERIC(12,4),
    ProfFeeC NUMERIC(12,4),
    ProfFeeD NUMERIC(12,4),
    ProfFeeE NUMERIC(12,4),
    ProfFeeF NUMERIC(12,4),
    ProfFeeG NUMERIC(12,4),
    ProfFeeH NUMERIC(12,4),
    ProfFeeI NUMERIC(12,4),
    ProfFeeJ NUMERIC(12,4),
    ProfFeeK NUMERIC(12,4),
    ProfFeeL NUMERIC(12,4),
    ProfFeeM NUMERIC(12,4),
    ProfFeeN NUMERIC(12,4),
    isFreeItem VARCHAR(1),
    ChargeCount INTEGER,
    isEmailCharge VARCHAR(1),
    SectionID VARCHAR(5),
    -- Revenue-code look-up and exam loader: item flags, accounts, stock
    -- link, result form format, status ("A" active), class and report group.
    WithItems VARCHAR(5),
    AccountCode VARCHAR(20),
    GroupCode VARCHAR(20),
    SearchInventory INTEGER,
    LocationID VARCHAR(20),
    CashCommunication INTEGER,
    InvCode VARCHAR(20),
    FORMTYPE VARCHAR(10),
    Status VARCHAR(1),
    Classification VARCHAR(1),
    FixRate VARCHAR(1),
    ReportGroup VARCHAR(20),
    ReportGroupName VARCHAR(100),
    PRIMARY KEY (RevenueID, ItemID)
);

-- Charge-slip counters. Each counter holds the number the next slip receives.
CREATE TABLE tbradiologyrevenues (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    ChargeSlipNum INTEGER
);
CREATE TABLE tbCTOpd (CSlip INTEGER NOT NULL);
CREATE TABLE tbXROpd (CSlip INTEGER NOT NULL);
CREATE TABLE tbULOpd (CSlip INTEGER NOT NULL);
CREATE TABLE tbmriopd (CSlip INTEGER NOT NULL);
CREATE TABLE tbMammoSlip (RefNum INTEGER NOT NULL);
CREATE TABLE tbOBULOPD (CSlip INTEGER NOT NULL);
CREATE TABLE tbNucSlip (ChargeSlip INTEGER NOT NULL);

-- Per-item rates of the HMOs with special rates.
CREATE TABLE tbRadSpecialHMORates (
    SpecialHMO VARCHAR(10) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Rate NUMERIC(12,4)
);

-- File numbers of patients per section.
CREATE TABLE tbRadFileNum (
    RevenueID VARCHAR(10) NOT NULL,
    HospNum VARCHAR(20) NOT NULL,
    FileNum VARCHAR(30)
);

-- The numbered settings of the site (SettingID 1 to 51).
CREATE TABLE tbrissettings (
    SettingID INTEGER NOT NULL,
    SettingName VARCHAR(100),
    SettingValue VARCHAR(200)
);

-- Rights of each employee: codes and section codes, each preceded by "|".
CREATE TABLE tbRadioUserRights (
    EmployeeID VARCHAR(20) NOT NULL,
    EmployeeRights VARCHAR(400),
    RadioSectionID VARCHAR(200),
    isActive VARCHAR(1) DEFAULT '1',
    UpdatedBy VARCHAR(20),
    DateUpdated {DATETIME}
);

-- The catalogue of rights items (ItemID = the rights code; Status "A"
-- active, "I" inactive).
CREATE TABLE tbRadioUserSettings (
    ItemID INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    Status VARCHAR(1)
);

-- The sections a user can be given (Status "A" active).
CREATE TABLE tbRadioSection (
    RadioSectionID VARCHAR(10) NOT NULL PRIMARY KEY,
    RadioSection VARCHAR(60),
    departmentID VARCHAR(10),
    Status VARCHAR(1)
);

-- Verification rights: the group types of the sections whose results the
-- employee may draft and verify, each preceded by "|".
CREATE TABLE tbVerifyRights (
    EmployeeId VARCHAR(20) NOT NULL PRIMARY KEY,
    Access VARCHAR(200),
    UpdatedBy VARCHAR(20),
    DateUpdated {DATETIME}
);

-- Enrolled fingerprints: one template per employee and finger (two-letter
-- code such as "LT" or "RI"); FingerPrint holds the reader library's
-- serialised print.
CREATE TABLE tbFingerPrint (
    Empnum VARCHAR(20) NOT NULL,
    Finger VARCHAR(2) NOT NULL,
    FingerPrint {BLOB},
    PRIMARY KEY (Empnum, Finger)
);

-- One row per right of an employee, rebuilt by spRadio_GetSavedUserRights.
CREATE TABLE tbRadioDumpUserRights (
    EmployeeID VARCHAR(20) NOT NULL,
    RightsID VARCHAR(5)
);

-- Module access of the workstation's operating-system users ("1" allows).
CREATE TABLE tbRadioAccess (
    WindowsUser VARCHAR(60) NOT NULL,
    ResultEntry VARCHAR(1),
    Charging VARCHAR(1),
    PrevResults VARCHAR(1)
);

-- The hospital's holidays (the holiday mark-up applies on these dates).
CREATE TABLE tbRadioHolidays (
    HolidayDate {DATETIME} NOT NULL,
    HolidayName VARCHAR(100)
);

-- Ultrasound appointments; Status empty while the appointment is open.
CREATE TABLE tbUltraAppointment (
    AppointmentID {AUTOINC},
    RevenueID VARCHAR(10),
    HospNum VARCHAR(20),
    AppointmentDate {DATETIME},
    Status VARCHAR(1)
);

-- The requests of all sections together, one row per requested item. RefNum
-- is the charge-slip number ("OR..." once paid); Status "X" marks a cancelled
-- request; swfin "Y" a request whose result is done.
CREATE TABLE tbVizivedurRequests (
    RequestNum VARCHAR(30) NOT NULL PRIMARY KEY,
    RevenueID VARCHAR(10),
    RefNum VARCHAR(30),
    SlipNum VARCHAR(30),
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    SectionID VARCHAR(5),
    RequestDoctorCode VARCHAR(20),
    Status VARCHAR(1),
    TransDate {DATETIME},
    swfin VARCHAR(1),
    isReleased VARCHAR(1),
    ImagingReason VARCHAR(500),
    CancelReason VARCHAR(500),
    isResultOngoing VARCHAR(20)
);

-- The results of all sections together: the reading radiologist, the
-- verifier once verified, and a status number that colours result lists.
CREATE TABLE tbVizivedurResults (
    RequestNum VARCHAR(30) NOT NULL,
    RevenueID VARCHAR(10),
    HospNum VARCHAR(20),
    RadiologistID VARCHAR(20),
    VerifyByID VARCHAR(20),
    VerifyDate {DATETIME},
    ResultDate {DATETIME},
    StatusColor INTEGER
);

-- Radiologic and nuclear-medicine technologists (employees); NucMed "Y"
-- marks a nuclear-medicine technologist.
CREATE TABLE tbRadTechnologist (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    NucMed VARCHAR(1),
    Active VARCHAR(1)
);

-- The main window's background picture (the bytes of a JPEG file), written by
-- the set-up window; the first row is the picture.
CREATE TABLE tbRadBG (
    userid VARCHAR(20),
    BGImage {BLOB}
);

-- Result templates of each section (code and the equipment the template names).
CREATE TABLE tbULInterpretation (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
CREATE TABLE tbXRInterpretation (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
CREATE TABLE tbCTInterpretation (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
CREATE TABLE tbMRIInterpretation (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
CREATE TABLE tbMMInterpretation (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
CREATE TABLE tbOBInterpretation (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
CREATE TABLE tbNUInterpretation (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
CREATE TABLE tbInterpretationTempMaster (code VARCHAR(20) NOT NULL PRIMARY KEY, Description VARCHAR(200), Equipment VARCHAR(200));
