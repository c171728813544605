-- The request-status list and its paperwork.
--
-- The case number of an X-ray, CT or ultrasound examination and the
-- patient's menstruation period, on the request's own row. A case number is
-- unique within its section (letter case aside): the index refuses a second
-- row with the same number even when two workstations save at once; rows
-- without a number (NULL or empty) do not count.
ALTER TABLE tbVizivedurRequests ADD COLUMN AccessNum VARCHAR(30);
ALTER TABLE tbVizivedurRequests ADD COLUMN Period VARCHAR(60);
CREATE UNIQUE INDEX uxVizivedurRequestsCaseNum ON tbVizivedurRequests (RevenueID, UPPER(AccessNum))
    WHERE AccessNum IS NOT NULL AND AccessNum <> '';
CREATE INDEX ixVizivedurRequestsRefNum ON tbVizivedurRequests (RefNum);

-- When the examination of a request started and ended, one row per request
-- and section number.
CREATE TABLE tbRadioDateofProcedureDone (
    RequestNum VARCHAR(30) NOT NULL,
    DeptID VARCHAR(5) NOT NULL,
    HospNum VARCHAR(20),
    StartDate {DATETIME},
    DateandTime {DATETIME},
    StartedBy VARCHAR(20),
    EndedBy VARCHAR(20),
    PRIMARY KEY (RequestNum, DeptID)
);

-- Charge-slip numbers entered by hand from paper slips. A number is taken
-- once, whatever its letter case.
CREATE TABLE tbRadioManualChargeSlips (
    RefNum VARCHAR(30) NOT NULL PRIMARY KEY,
    RevenueID VARCHAR(10),
    EmployeeID VARCHAR(20),
    EntryDate {DATETIME}
);
CREATE UNIQUE INDEX uxRadioManualChargeSlipsRefNum ON tbRadioManualChargeSlips (UPPER(RefNum));
