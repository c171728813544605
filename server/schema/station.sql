-- Database STATION: the nursing stations' requests and notices.

-- Ward requests; RecordStatus empty while the request is open.
CREATE TABLE tbNurseCommunicationFile (
    RequestNum VARCHAR(30),
    IdNum VARCHAR(20),
    ItemID VARCHAR(20),
    RevenueID VARCHAR(10),
    Amount NUMERIC(12,4),
    RecordStatus VARCHAR(1)
);

-- The stations' log book of requests.
CREATE TABLE tbNurseLogbook (
    ReferenceNum VARCHAR(30),
    RequestNum VARCHAR(30),
    IdNum VARCHAR(20),
    ItemID VARCHAR(20),
    RevenueID VARCHAR(10),
    PackageID VARCHAR(20),
    RequestPrintDate {DATETIME},
    RequestPrintedBy VARCHAR(20)
);

CREATE TABLE tbNurseDischargeNotice (
    IdNum VARCHAR(20) NOT NULL,
    NoticeDate {DATETIME}
);
