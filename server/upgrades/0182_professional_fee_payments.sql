-- Professional fees paid outside the department's own charges.
--
-- Manual bills: a doctor's professional fee of a visit or admission recorded
-- by hand as settled under an OR number. A correction updates the row; a
-- deletion marks it deleted (RecordStatus "D") and keeps it.
CREATE TABLE tbRadManualBill (
    SequenceNum {AUTOINC},
    IDNum VARCHAR(20) NOT NULL,
    DoctorID VARCHAR(20) NOT NULL,
    RefNum VARCHAR(30) NOT NULL,
    Amount NUMERIC(14,4) NOT NULL,
    TransDate {DATETIME},
    DateSettled {DATETIME},
    UserID VARCHAR(20),
    RecordStatus VARCHAR(1),
    UpdatedBy VARCHAR(20)
);
CREATE INDEX ixRadManualBillIDNum ON tbRadManualBill (IDNum);

-- BILLING: the billing department's daily bills of admissions and of
-- out-patients, by visit and OR number (read here to tell whether a fee was
-- paid there already).
CREATE TABLE tbBillDailyBill (
    IDNum VARCHAR(20),
    RefNum VARCHAR(30),
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Amount NUMERIC(14,4),
    TransDate {DATETIME}
);
CREATE TABLE tbBillOPDailyOut (
    IDNum VARCHAR(20),
    RefNum VARCHAR(30),
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Amount NUMERIC(14,4),
    TransDate {DATETIME}
);
