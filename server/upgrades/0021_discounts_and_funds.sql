-- Discounts by discount type and the sponsor funds of the billing database.

-- A patient's discount type: per visit (IdNum) or, with an empty IdNum, for
-- every visit of the hospital number.
CREATE TABLE tbRadPatientDiscount (
    HospNum VARCHAR(20) NOT NULL,
    IdNum VARCHAR(20),
    DiscType VARCHAR(5) NOT NULL
);

-- The medical-social-service classification of a patient.
ALTER TABLE tbMaster ADD COLUMN MSSClassification VARCHAR(5);

-- Discount rates (percent of the price) by discount type; a row may be
-- limited to one classification and to one department (empty: any).
CREATE TABLE tbRadDiscountRates (
    DiscType VARCHAR(5) NOT NULL,
    MSSClassification VARCHAR(5),
    RevenueID VARCHAR(10),
    DiscountRate NUMERIC(9,4) NOT NULL
);

-- Sponsor-fund accounts of a patient: the sponsoring company, the fund
-- allocated to the patient, what was used and what is left; SeqNum orders
-- the accounts. RevenueID limits an account to one department (empty: any).
CREATE TABLE tbPDAFAccount (
    AccountNum VARCHAR(20) NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20) NOT NULL,
    CompanyID VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    AllocatedFund NUMERIC(14,2) NOT NULL,
    UtilizedFund NUMERIC(14,2) NOT NULL,
    FundBalance NUMERIC(14,2) NOT NULL,
    SeqNum VARCHAR(20) NOT NULL
);

-- The account a visit is registered to (DeptID empty: every department).
CREATE TABLE tbPDAFRegistration (
    HospNum VARCHAR(20) NOT NULL,
    IdNum VARCHAR(20) NOT NULL,
    DeptID VARCHAR(10),
    AccountNum VARCHAR(20) NOT NULL,
    Updated {DATETIME}
);

-- Fund payments of charged items: one row per account that pays a share; a
-- reversal is a row with the negated amount, and the paid row is marked.
CREATE TABLE tbPDAFPayment (
    PaymentID {AUTOINC},
    IdNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    AccountNum VARCHAR(20) NOT NULL,
    CompanyID VARCHAR(20),
    Amount NUMERIC(14,2) NOT NULL,
    RefNum VARCHAR(30),
    DrCr VARCHAR(1),
    RevenueID VARCHAR(10),
    RequestNum VARCHAR(20) NOT NULL,
    UserID VARCHAR(20),
    ItemID VARCHAR(20),
    TransDate {DATETIME},
    Reversed VARCHAR(1)
);

-- The hospital bill of a visit per department.
CREATE TABLE tbPDAFBill (
    IdNum VARCHAR(20) NOT NULL,
    DeptID VARCHAR(10) NOT NULL,
    HospBill NUMERIC(14,2) NOT NULL
);

-- The chief complaint and admission diagnosis of an admission.
ALTER TABLE tbPatient ADD COLUMN ChiefComplaint VARCHAR(500);
ALTER TABLE tbPatient ADD COLUMN AdmDiagnosis VARCHAR(500);
