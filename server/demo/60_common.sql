-- Demo data of the common services: charge-slip counters of every section,
-- rooms with their rate classes, accounts, admissions and visits with their
-- classes, exam prices by rate class A to N, a default radiologist and stock.

-- Charge-slip counters: the next number each section hands out.
INSERT INTO tbCTOpd (CSlip) VALUES (1000);
INSERT INTO tbXROpd (CSlip) VALUES (5000);
INSERT INTO tbULOpd (CSlip) VALUES (3000);
INSERT INTO tbmriopd (CSlip) VALUES (700);
INSERT INTO tbMammoSlip (RefNum) VALUES (400);
INSERT INTO tbOBULOPD (CSlip) VALUES (600);
INSERT INTO tbNucSlip (ChargeSlip) VALUES (100);
INSERT INTO tbradiologyrevenues (RevenueID, ChargeSlipNum) SELECT RevenueID, 1 FROM tbVizivedurRevenues;
INSERT INTO tbChargeSlipSetup (RevenueID, IPDSlip, OPDSlip) SELECT RevenueID, 1, 1 FROM tbVizivedurRevenues;

-- The default radiologist of the X-ray section.
INSERT INTO tbRadDefaultRadiologist (RevenueID, Code, LastName, FirstName, MiddleName) VALUES ('XR', 'LD01', 'SANTOS', 'MARIA', 'LOPEZ');

-- Rooms: a ward room of class B, a private room of class D, an ICU bed.
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('D201', 'B', 'NS2');
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('D305', 'D', 'NS3');
INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('DICU1', 'C', 'ICU');

-- Accounts: a company and an HMO with special per-item rates.
INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('D-CO1', 'DEMO TRADING CORP.', 'C', NULL);
INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('D-HMO1', 'DEMO HEALTH PLAN', 'P', 'SH1');

INSERT INTO tbCoCivilStatus (civilStatusId, civilStatus) VALUES ('1', 'Single');
INSERT INTO tbCoCivilStatus (civilStatusId, civilStatus) VALUES ('2', 'Married');
INSERT INTO tbCoCivilStatus (civilStatusId, civilStatus) VALUES ('3', 'Widowed');

-- Patients: two admitted (ward class B, ICU), an HMO out-patient and an ER visit.
-- The ICU patient is under cash basis for X-ray (OkeyXRay 0) and cleared for CT.
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus) VALUES ('D0001', 'DIZON', 'CARMEN', 'REYES', 'F', '2');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus) VALUES ('D0002', 'LIM', 'ROBERTO', 'TAN', 'M', '1');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, CivilStatus) VALUES ('D0003', 'GO', 'ELENA', NULL, 'F', '3');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AttendingDR1, AccountNum, PatientClass) VALUES ('9100001', 'D0001', '2026-12-01 08:00:00', 'D201', 'LD02', 'D-CO1', 'P');
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, AttendingDR1, PatientClass) VALUES ('9100002', 'D0002', '2026-12-03 22:10:00', 'DICU1', 'LD03', 'S');
INSERT INTO tbPatient2 (IdNum, OkeyCT, OkeyXRay) VALUES ('9100002', '1', '0');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DoctorID1, AccountNum, PatientClass, OPDType, RateType) VALUES ('910001B', 'D0003', '2026-12-05 09:00:00', 'LD01', 'D-HMO1', 'P', 'O', 'A');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DoctorID1, PatientClass, OPDType, RateType) VALUES ('910002E', 'D0002', '2026-12-06 02:30:00', 'LD02', 'P', 'E', 'B');

-- Exams with rates, HMO rates, reader's and professional fees by rate class A to N.
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, RateK, RateL, RateM, RateN, HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ, HMORateK, HMORateL, HMORateM, HMORateN, ReaderFeeA, ReaderFeeB, ReaderFeeC, ReaderFeeD, ReaderFeeE, ReaderFeeF, ReaderFeeG, ReaderFeeH, ReaderFeeI, ReaderFeeJ, ReaderFeeK, ReaderFeeL, ReaderFeeM, ReaderFeeN, HMOReaderFeeA, HMOReaderFeeB, HMOReaderFeeC, HMOReaderFeeD, HMOReaderFeeE, HMOReaderFeeF, HMOReaderFeeG, HMOReaderFeeH, HMOReaderFeeI, HMOReaderFeeJ, HMOReaderFeeK, HMOReaderFeeL, HMOReaderFeeM, HMOReaderFeeN, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE, ProfFeeF, ProfFeeG, ProfFeeH, ProfFeeI, ProfFeeJ, ProfFeeK, ProfFeeL, ProfFeeM, ProfFeeN, isFreeItem, ChargeCount, isEmailCharge, SectionID) VALUES ('XR', 'DXR01', 'CHEST PA (DEMO)', 300, 310, 320, 330, 340, 350, 360, 370, 380, 390, 400, 410, 420, 430, 305, 315, 325, 335, 345, 355, 365, 375, 385, 395, 405, 415, 425, 435, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, '0', 0, '0', '2');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, RateK, RateL, RateM, RateN, HMORateA, HMORateB, HMORateC, HMORateD, HMORateE, HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ, HMORateK, HMORateL, HMORateM, HMORateN, ReaderFeeA, ReaderFeeB, ReaderFeeC, ReaderFeeD, ReaderFeeE, ReaderFeeF, ReaderFeeG, ReaderFeeH, ReaderFeeI, ReaderFeeJ, ReaderFeeK, ReaderFeeL, ReaderFeeM, ReaderFeeN, HMOReaderFeeA, HMOReaderFeeB, HMOReaderFeeC, HMOReaderFeeD, HMOReaderFeeE, HMOReaderFeeF, HMOReaderFeeG, HMOReaderFeeH, HMOReaderFeeI, HMOReaderFeeJ, HMOReaderFeeK, HMOReaderFeeL, HMOReaderFeeM, HMOReaderFeeN, ProfFeeA, ProfFeeB, ProfFeeC, ProfFeeD, ProfFeeE, ProfFeeF, ProfFeeG, ProfFeeH, ProfFeeI, ProfFeeJ, ProfFeeK, ProfFeeL, ProfFeeM, ProfFeeN, isFreeItem, ChargeCount, isEmailCharge, SectionID) VALUES ('CT', 'DCT01', 'CT SCAN HEAD (DEMO)', 5000, 5010, 5020, 5030, 5040, 5050, 5060, 5070, 5080, 5090, 5100, 5110, 5120, 5130, 5005, 5015, 5025, 5035, 5045, 5055, 5065, 5075, 5085, 5095, 5105, 5115, 5125, 5135, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, '0', 0, '0', '1');
INSERT INTO tbCoXrayExam (XrayExamID, Description, ICURate, HMOICURate, RateI, Unrestricted) VALUES ('DXR01', 'CHEST PA (DEMO)', 450, 420, 380, '1');
INSERT INTO tbCoCTExam (CTExamID, Description, ICURate, HMOICURate, RateI, Unrestricted) VALUES ('DCT01', 'CT SCAN HEAD (DEMO)', 6200, 6000, 5800, '0');
-- A second X-ray exam that a patient under cash basis for X-ray may not be charged.
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateC, SectionID, Status, Classification, FixRate) VALUES ('XR', 'DXR02', 'LUMBOSACRAL SERIES (DEMO)', 900, 950, 1000, '2', 'A', 'A', 'N');
INSERT INTO tbCoXrayExam (XrayExamID, Description, ICURate, HMOICURate, RateI, Unrestricted, FixRate) VALUES ('DXR02', 'LUMBOSACRAL SERIES (DEMO)', 1200, 1150, 1100, '0', 'N');
-- A nuclear-medicine exam: its price-list row and its row in the nuclear exam master.
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateC, SectionID, Status, Classification, FixRate) VALUES ('NU', 'DNU01', 'THYROID SCAN (DEMO)', 4200, 4300, 4400, '7', 'A', 'B', 'N');
INSERT INTO tbCoNucExam (UltraExamID, Description, ICURate, HMOICURate, RateI, Unrestricted, FixRate) VALUES ('DNU01', 'THYROID SCAN (DEMO)', 5000, 4800, 4600, '0', 'N');
INSERT INTO tbRadSpecialHMORates (SpecialHMO, RevenueID, ItemID, Rate) VALUES ('SH1', 'XR', 'DXR01', 275);

-- Stock: central supply (21) and pharmacy (20), with switch 89 off.
INSERT INTO tbInvLocation (LocationID, Description, InventoryType) VALUES ('20', 'PHARMACY', 'PH');
INSERT INTO tbInvLocation (LocationID, Description, InventoryType) VALUES ('21', 'CENTRAL SUPPLY', 'CS');
INSERT INTO tbInvMaster (ItemID, Description, Unrestricted) VALUES ('5001', 'CONTRAST MEDIUM 100ML', '1');
INSERT INTO tbInvMaster (ItemID, Description, Unrestricted) VALUES ('5002', 'SYRINGE 10CC', '0');
INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES ('5001', '20', 24);
INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES ('5002', '21', 300);
INSERT INTO tbInvSocialize (LocationID, ItemID, RoomClassID, SellingPriceIn, SellingPriceOut) VALUES ('21', '5002', 'B', 12.5, 15);
INSERT INTO tbInvSwitch (IDKey, KeyValue) VALUES ('89', '0');
