-- The e-mail addresses a patient's results are sent to, in sort order.
-- (The out-patient save's step makes the same table with the columns it
-- writes; whichever step comes first makes it with the columns of both.)
CREATE TABLE IF NOT EXISTS tbRISPatientEmailAddresses (
    HospNum VARCHAR(20) NOT NULL,
    RefNum VARCHAR(30),
    EmailAddress VARCHAR(200) NOT NULL,
    AddressIndex INTEGER,
    SortOrder INTEGER
);
CREATE INDEX IF NOT EXISTS ixPatientEmailHospNum ON tbRISPatientEmailAddresses (HospNum, SortOrder);
