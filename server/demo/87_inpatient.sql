-- needs step 0090
-- In-patient request entry: admissions in rooms of several rate classes
-- (A, C, E), one in intensive care and one from the emergency room, an HMO
-- and a company patient; the exams' class C to E rates and fees, their ICU
-- rates, and the other-revenue price rows of the sections without an exam
-- list of their own (MRI, mammography, OB ultrasound). X-ray and CT grant
-- the ICU rate and the emergency rate for admitted patients; their company
-- mode stays "3" (company and HMO patients pay rate H).
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('IP-A101', 'A', 'NS1');
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('IP-C201', 'C', 'NS2');
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('IP-E301', 'E', 'NS3');
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('IP-ICU1', 'D', 'ICU');
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('IP-ER01', 'B', 'ER');
INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('IP-CO1', 'DEMO SHIPPING LINES', 'P', NULL);

INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, HouseStreet, Barangay, Town, Province) VALUES ('I0001', 'AQUINO', 'ROSA', 'LIM', '1958-02-11', 'F', '2', '8 LUNA ST.', 'POBLACION', 'SAN PABLO', 'LAGUNA');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('I0002', 'BAUTISTA', 'JOSE', 'CRUZ', '1972-06-30', 'M', '2');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('I0003', 'CASTRO', 'MARIA', 'DIAZ', '1990-12-01', 'F', '1');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('I0004', 'DOMINGO', 'PAULO', 'SY', '1949-09-09', 'M', '3');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('I0005', 'ESTRADA', 'LUZ', 'GO', '2001-03-15', 'F', '1');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('I0006', 'FLORES', 'RAMON', 'TAN', '1966-07-04', 'M', '2');

-- 9200001 class A; 9200002 class C, HMO; 9200003 class E, company account;
-- 9200004 intensive care; 9200005 emergency admission; 9200006 account closed.
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AttendingDR1, PatientClass) VALUES ('9200001', 'I0001', '2026-12-08 09:00:00', 'IP-A101', 'LD02', 'P');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AccountNum, PatientClass) VALUES ('9200002', 'I0002', '2026-12-09 14:30:00', 'IP-C201', 'D-HMO1', 'P');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AccountNum, PatientClass) VALUES ('9200003', 'I0003', '2026-12-10 07:45:00', 'IP-E301', 'IP-CO1', 'P');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, PatientClass) VALUES ('9200004', 'I0004', '2026-12-10 23:10:00', 'IP-ICU1', 'S');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, PatientClass, ERPatient) VALUES ('9200005', 'I0005', '2026-12-11 02:20:00', 'IP-ER01', 'S', '1');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, PatientClass, BillingDate) VALUES ('9200006', 'I0006', '2026-12-01 10:00:00', 'IP-C201', 'P', '2026-12-11 16:00:00');
UPDATE tbPatient SET AdmDiagnosis = 'COMMUNITY ACQUIRED PNEUMONIA' WHERE IdNum = '9200001';
UPDATE tbPatient SET AdmDiagnosis = 'HEAD INJURY, MODERATE', SurgicalReason = 'S/P CRANIOTOMY' WHERE IdNum = '9200004';
-- Every admission has its clearance row; no section's flag is set.
INSERT INTO tbPatient2 (IdNum) VALUES ('9200001');
INSERT INTO tbPatient2 (IdNum) VALUES ('9200002');
INSERT INTO tbPatient2 (IdNum) VALUES ('9200003');
INSERT INTO tbPatient2 (IdNum) VALUES ('9200004');
INSERT INTO tbPatient2 (IdNum) VALUES ('9200005');
INSERT INTO tbPatient2 (IdNum) VALUES ('9200006');

-- Class C to E rates and fees of the exams.
UPDATE tbBillExamListing SET RateC = 495, RateD = 520, RateE = 560, HMORateC = 470, ReaderFeeC = 165, ReaderFeeD = 175, ReaderFeeE = 190 WHERE RevenueID = 'XR' AND ItemID = 'OXR01';
UPDATE tbBillExamListing SET RateC = 420, RateD = 445, RateE = 480, HMORateC = 400, ReaderFeeC = 130, ReaderFeeD = 140, ReaderFeeE = 150 WHERE RevenueID = 'XR' AND ItemID = 'OXR02';
UPDATE tbBillExamListing SET RateC = 4950, RateD = 5200, RateE = 5600, HMORateC = 4700, ReaderFeeC = 800, ReaderFeeD = 850, ReaderFeeE = 900 WHERE RevenueID = 'CT' AND ItemID = 'OCT01';
UPDATE tbBillExamListing SET RateC = 1800, RateD = 1900, RateE = 2050, ReaderFeeC = 320, ReaderFeeD = 340, ReaderFeeE = 360 WHERE RevenueID = 'US' AND ItemID = 'OUS01';
UPDATE tbBillExamListing SET RateC = 4150, RateD = 4300, RateE = 4600, ReaderFeeC = 650, ReaderFeeD = 680, ReaderFeeE = 700 WHERE RevenueID = 'NU' AND ItemID = 'ONM01';

-- Exam masters: ICU rates, fixed-rate flags and the cash-basis exemption.
INSERT INTO tbCoXrayExam (XrayExamID, Description, ICURate, HMOICURate, RateI, Unrestricted, FixRate) VALUES ('OXR01', 'CHEST PA AND LATERAL', 610.50, 580, 500, '1', 'N');
INSERT INTO tbCoXrayExam (XrayExamID, Description, ICURate, HMOICURate, RateI, Unrestricted, FixRate) VALUES ('OXR02', 'PELVIS AP', 520.25, 500, 420, '0', 'N');
INSERT INTO tbCoCTExam (CTExamID, Description, ICURate, HMOICURate, RateI, Unrestricted, FixRate) VALUES ('OCT01', 'CT SCAN BRAIN PLAIN', 6200, 5900, 5000, '0', 'N');
-- The X-ray film has its intensive-care rate too, so that an ICU admission's
-- exam is charged its film.
INSERT INTO tbCoXrayExam (XrayExamID, Description, ICURate, HMOICURate, RateI, Unrestricted, FixRate) VALUES ('LFILM1', 'X-RAY FILM 14X17', 100, 95, 90, '1', 'N');

-- Sections without an exam list of their own price their items here by room class.
INSERT INTO tbCoOtherRevenue (OtherRevenueID, OtherSectionID, Description, RateA, RateB, RateC, RateD, RateE, Unrestricted) VALUES ('OMR01', 'MR', 'MRI LUMBOSACRAL SPINE', 9800, 11000, 10400, 10900, 11600, '1');
INSERT INTO tbCoOtherRevenue (OtherRevenueID, OtherSectionID, Description, RateA, RateB, RateC, RateD, RateE, Unrestricted) VALUES ('OMM01', 'MM', 'MAMMOGRAPHY BILATERAL', 2200, 2500, 2350, 2450, 2600, '1');
INSERT INTO tbCoOtherRevenue (OtherRevenueID, OtherSectionID, Description, RateA, RateB, RateC, RateD, RateE, Unrestricted) VALUES ('OOB01', 'OB', 'PELVIC ULTRASOUND', 1400, 1600, 1500, 1550, 1650, '1');

UPDATE tbRadioSetup SET AllowICURate = '1', ERIn = '1' WHERE Department IN ('XR', 'CT');

-- Doctors' fees and the central supply belong to no section.
INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus)
SELECT 'MD', 'DOCTORS FEE', '', '1', 'A' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbCoRevenueCode WHERE RevenueID = 'MD');
INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus)
SELECT 'CS', 'CENTRAL SUPPLY', '', '1', 'A' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbCoRevenueCode WHERE RevenueID = 'CS');
