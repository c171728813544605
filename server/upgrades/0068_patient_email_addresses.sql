-- The result e-mail reads a patient's addresses in sort order.
CREATE INDEX ixPatientEmailHospNum ON tbRISPatientEmailAddresses (HospNum, SortOrder);
