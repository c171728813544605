-- Credit memos for paid exams whose requests were cancelled.
--
-- BILLING: the credit-memo advice counter, beside the assessment counter; a
-- null counter reads as 0.
ALTER TABLE tbAssessmentNum ADD COLUMN CMAdvisenum INTEGER;

-- BILLING: one advice row per credited receipt line, under the advice number
-- (the line's revenue code and the counter value). A receipt's item is
-- credited once: the index refuses a second advice for it.
CREATE TABLE tbCashCreditAdvise (
    AdviseID {AUTOINC},
    RevenueID VARCHAR(10),
    AdviseNo VARCHAR(30) NOT NULL,
    ORNumber VARCHAR(30) NOT NULL,
    PatientName VARCHAR(200),
    ItemID VARCHAR(20) NOT NULL,
    UnitPrice NUMERIC(14,4),
    Quantity INTEGER,
    Amount NUMERIC(14,4),
    UserID VARCHAR(20),
    AdviseDate {DATETIME}
);
CREATE UNIQUE INDEX ixCashCreditAdviseItem ON tbCashCreditAdvise (ORNumber, ItemID);

-- The refund form's print rows: the lines a user credited last, with the
-- receipt they were paid under.
CREATE TABLE tbRadCreditMemo (
    UserID VARCHAR(20),
    CsNum VARCHAR(30),
    ItemID VARCHAR(20),
    Itemdesc VARCHAR(200),
    RevenueID VARCHAR(10),
    Amount NUMERIC(14,4),
    Quantity NUMERIC(14,4),
    OrNum VARCHAR(30)
);
