-- needs step 0090 0170 0173
-- Patients for the windows no other demo patient reaches:
-- - the receivable entry (late charges of a billed account): GALVEZ, TERESA,
--   an HMO admission (9200007, room class C, DEMO HEALTH PLAN) whose bill
--   was made at her discharge, and HERNANDEZ, MARCO, an emergency visit
--   (910013E) charged to DEMO TRADING CORP. and billed the same night;
-- - the cash patient list and the cash patient window (a walk-in's paid
--   receipt still to be taken into a request): PASCUAL, NENITA, walk-in
--   W900, who paid her CT scan of the brain under receipt OR300002 (the CT
--   section is the one every demo user starts in).
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, HouseStreet, Barangay, Town, Province) VALUES ('I0007', 'GALVEZ', 'TERESA', 'ONG', '1961-05-20', 'F', '2', '21 DEL PILAR ST.', 'SAN ANTONIO', 'SAN PEDRO', 'LAGUNA');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AttendingDR1, AccountNum, PatientClass) VALUES ('9200007', 'I0007', '2026-12-04 11:00:00', '2026-12-11 10:00:00', '2026-12-11 09:30:00', 'IP-C201', 'LD02', 'D-HMO1', 'P');

INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, HouseStreet, Town, Province) VALUES ('D0013', 'HERNANDEZ', 'MARCO', 'SILVA', '1983-01-27', 'M', '1', '7 RIZAL AVE.', 'CABUYAO', 'LAGUNA');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, DoctorID1, AccountNum, company, PatientClass, OPDType, RateType) VALUES ('910013E', 'D0013', '2026-12-11 21:15:00', '2026-12-12 01:30:00', '2026-12-12 01:45:00', 'LD02', 'D-CO1', 'D-CO1', 'P', 'E', 'B');

INSERT INTO tbCashPatient (Hospnum, LastName, FirstName, MiddleName, HouseStreet, Barangay, BirthDate, CivilStatus, Age, Sex) VALUES ('W900', 'PASCUAL', 'NENITA', 'CRUZ', '9 MABINI ST.', 'POBLACION', '1979-09-14', '2', '47', 'F');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, HouseStreet, Barangay, Town, Province) VALUES ('W900', 'PASCUAL', 'NENITA', 'CRUZ', '1979-09-14', 'F', '2', '9 MABINI ST.', 'POBLACION', 'BINAN', 'LAGUNA');
INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, IdNum, HospNum, Amount, RecordStatus, Quantity) VALUES ('OR300002', 'CT', 'OCT01', 'W900', 'W900', 4500.25, NULL, 1);
