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

-- Lines of the client-update script written at exit.
CREATE TABLE tblBatchLineCodes (
    lineNumber INTEGER NOT NULL,
    lineCode VARCHAR(500)
);
