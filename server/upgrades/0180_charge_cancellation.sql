-- Cancellation of charged requests.
--
-- A cancelled charge row stays as it was written, marked cancelled
-- (CancelStatus "C"), and a reversal row beside it carries the negated
-- quantity and amount with ReversalOf naming the row it reverses, so that
-- every sum over a slip's charges (income, census) comes back to what it was
-- before the charge. A doctor's fee is reversed the same way.
ALTER TABLE tbRadioCharges ADD COLUMN CancelStatus VARCHAR(1);
ALTER TABLE tbRadioCharges ADD COLUMN ReversalOf INTEGER;
ALTER TABLE tbRadioDoctorFees ADD COLUMN ReversalOf INTEGER;

-- The revoked charges: one row per cancelled line with the cancelling user
-- and the reason given.
CREATE TABLE tbRadioRevokeCharges (
    RevokeID {AUTOINC},
    RevenueID VARCHAR(10),
    RequestNum VARCHAR(30),
    RefNum VARCHAR(30),
    ItemID VARCHAR(20),
    PatientType VARCHAR(1),
    UserID VARCHAR(20),
    Reason VARCHAR(500),
    RevokeDate {DATETIME}
);
CREATE INDEX ixRadioRevokeChargesRefNum ON tbRadioRevokeCharges (RefNum);

-- An account whose bill was closed may still take late charges (and their
-- cancellation) while this is "1".
ALTER TABLE tbPatient ADD COLUMN OpenLateCharge VARCHAR(1);
ALTER TABLE tbOutPatient ADD COLUMN OpenLateCharge VARCHAR(1);
