-- The daily waste report's work rows: what spRadio_InOutDailyRep_Waste
-- prepared for one user (films wasted "W", requests without a verified
-- result "N"), replaced at each preparation and read by the report.
CREATE TABLE tbRadioDailyWaste (
    UserID VARCHAR(20) NOT NULL,
    Kind VARCHAR(1) NOT NULL,
    RequestNum VARCHAR(30),
    TransDate {DATETIME},
    HospNum VARCHAR(20),
    PatientName VARCHAR(200),
    SectionName VARCHAR(60),
    Description VARCHAR(200),
    Quantity INTEGER,
    PreparedAt {DATETIME}
);
CREATE INDEX ixRadioDailyWasteUser ON tbRadioDailyWaste (UserID, Kind);

-- The turnaround-time targets per exam and section (kept by the
-- turnaround-time window); made here only when that window's step has not
-- made the table already, with the columns the turnaround reports read.
CREATE TABLE IF NOT EXISTS tbBuildTAT (
    itemid VARCHAR(20) NOT NULL,
    revenueid VARCHAR(10) NOT NULL,
    InHours INTEGER,
    InMinutes INTEGER,
    OutHours INTEGER,
    OutMinutes INTEGER,
    Active VARCHAR(1),
    UserID VARCHAR(20),
    PRIMARY KEY (itemid, revenueid)
);
