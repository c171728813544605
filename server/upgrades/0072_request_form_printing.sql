-- The out-patient communication file: one row per item of an out-patient
-- request sent to a department, marked "Y" in Printed once its request form
-- was printed.
CREATE TABLE tbOPDCommunicationFile (
    IdNum VARCHAR(20) NOT NULL,
    RequestNum VARCHAR(30) NOT NULL,
    HospNum VARCHAR(20),
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Quantity NUMERIC(12,4),
    Amount NUMERIC(14,4),
    Printed VARCHAR(1),
    TransDate {DATETIME}
);
CREATE INDEX ixOPDCommunicationFileRevenue ON tbOPDCommunicationFile (RevenueID, Printed);

-- Prepaid (industrial and package) charges waiting for their request form;
-- PrintStatus 1 once recognised.
CREATE TABLE tbPrepaidCharges (
    ChargeSlip VARCHAR(30) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Amount NUMERIC(14,4),
    ChargeDate {DATETIME},
    PrintStatus INTEGER
);
CREATE INDEX ixPrepaidChargesSlip ON tbPrepaidCharges (ChargeSlip, RevenueID);

-- When a ward's log-book request was made (the package list shows it).
ALTER TABLE tbNurseLogbook ADD COLUMN RequestDate {DATETIME};
