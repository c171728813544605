-- Out-patient request entry: the department entries of the price lists (the
-- sections, the central supply and doctors' fees), exams with rates and fees
-- in every section, and out-patients of each account class. The demo's
-- sections are unified, so a request's look-ups search every section's list:
-- each department entry is in one list only (X-ray's, or the section's own).
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'XR', 'X-RAY');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'CT', 'CT-SCAN');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'MD', 'DOCTORS FEE');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) VALUES ('XR', 'CS', 'CENTRAL SUPPLY', '21');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('US', 'US', 'ULTRASOUND');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('MR', 'MR', 'MRI');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('MM', 'MM', 'MAMMOGRAPHY');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('OB', 'OB', 'OB-ULTRASOUND');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('NU', 'NU', 'NUCLEAR MEDICINE');

INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('XR', 'OXR01', 'CHEST PA AND LATERAL', 450, 520, 300, 540, 430, 500, 150, 0, 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('XR', 'OXR02', 'PELVIS AP', 380.50, 440, 250, 460, 360, 420, 120, 0, 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('CT', 'OCT01', 'CT SCAN BRAIN PLAIN', 4500.25, 5200, 3500, 5400, 4300, 5000, 750, 0, 'B', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('US', 'OUS01', 'KUB ULTRASOUND', 1650, 1900, 1200, 1980, 1600, 1850, 300, 0, 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('MR', 'OMR01', 'MRI LUMBOSACRAL SPINE', 9800, 11000, 8000, 11500, 9500, 10800, 1500, 500, 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('MM', 'OMM01', 'MAMMOGRAPHY BILATERAL', 2200, 2500, 1800, 2600, 2100, 2400, 400, 0, 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('OB', 'OOB01', 'PELVIC ULTRASOUND', 1400, 1600, 1000, 1700, 1350, 1550, 250, 0, 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateF, RateH, HMORateA, HMORateI, ReaderFeeA, ProfFeeA, Classification, Status) VALUES ('NU', 'ONM01', 'THYROID SCAN', 3800, 4300, 3000, 4500, 3700, 4200, 600, 0, 'A', 'A');

-- A regular out-patient and an ER visit (the HMO patient is 910001B).
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, HouseStreet, Barangay, Town, Province) VALUES ('D0010', 'REYES', 'ANTONIO', 'CRUZ', '1975-04-18', 'M', '2', '45 MABINI ST.', 'POBLACION', 'SANTA ROSA', 'LAGUNA');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DoctorID1, PatientClass, OPDType, RateType) VALUES ('910010B', 'D0010', '2026-12-10 08:30:00', 'LD01', 'S', 'O', 'A');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('D0011', 'VILLAR', 'LIZA', 'M', '1988-08-08', 'F', '1');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DoctorID1, PatientClass, OPDType, RateType) VALUES ('910011E', 'D0011', '2026-12-11 23:40:00', 'LD02', 'S', 'E', 'A');

-- The demo exams have open prices except the MRI, which has a fixed rate.
UPDATE tbBillExamListing SET FixRate = 'N' WHERE ItemID IN ('OXR01', 'OXR02', 'OCT01', 'OUS01', 'OMM01', 'OOB01', 'ONM01');
UPDATE tbBillExamListing SET FixRate = 'Y' WHERE ItemID = 'OMR01';

-- The charge windows show a line's reader and professional-fee doctor with
-- their fees ("Reader Fee per Item." and "Professional Fee per Item." of the
-- set-up); the chest X-ray and the CT of the brain carry professional fees.
UPDATE tbRadioSetup SET ItemReader = '1', ItemPF = '1';
UPDATE tbBillExamListing SET ProfFeeA = 200, ProfFeeB = 210, ProfFeeC = 220, ProfFeeD = 230, ProfFeeE = 250
    WHERE RevenueID = 'XR' AND ItemID = 'OXR01';
UPDATE tbBillExamListing SET ProfFeeA = 1000, ProfFeeB = 1050, ProfFeeC = 1100, ProfFeeD = 1150, ProfFeeE = 1200
    WHERE RevenueID = 'CT' AND ItemID = 'OCT01';
