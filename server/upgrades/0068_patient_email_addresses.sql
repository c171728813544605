-- The e-mail addresses a patient's results are sent to, in sort order.
CREATE TABLE tbRISPatientEmailAddresses (
    HospNum VARCHAR(20) NOT NULL,
    EmailAddress VARCHAR(200) NOT NULL,
    SortOrder INTEGER NOT NULL
);
CREATE INDEX ixPatientEmailHospNum ON tbRISPatientEmailAddresses (HospNum, SortOrder);
