-- The e-mail addresses a patient's results and slips go to: up to three per
-- hospital number (AddressIndex 0 the main address, 1 and 2 the alternates),
-- with the assessment or request they were last given for.
CREATE TABLE tbRISPatientEmailAddresses (
    HospNum VARCHAR(20) NOT NULL,
    RefNum VARCHAR(30),
    EmailAddress VARCHAR(200) NOT NULL,
    AddressIndex INTEGER NOT NULL
);
CREATE INDEX ixRISPatientEmailHospNum ON tbRISPatientEmailAddresses (HospNum);
