-- Pricing demo: doctors and companies the code search finds (also names
-- with an apostrophe, "%" and "_"), nuclear-medicine and mammography items,
-- and the mark-ups of every section. Codes start with "P".
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('PD01', 'O''BRIEN', 'KEVIN', 'M');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('PD02', 'REYES', 'ANA', 'L');

INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('PC01', '100% CARE HMO', 'P', NULL);
INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('PC02', 'A_B HEALTH PLAN', 'P', NULL);
INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('PC03', 'AXB INSURANCE', 'C', NULL);

INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, SectionID, Status, Classification) VALUES ('NU', 'PNM01', 'BONE SCAN', 7500, 8000, '7', 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, SectionID, Status, Classification) VALUES ('MM', 'PMM01', 'MAMMOGRAPHY BOTH BREASTS', 2500, 2700, '5', 'A', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, SectionID, Status, Classification) VALUES ('MM', 'PMM02', 'BREAST SPOT VIEW', 900, '5', 'A', 'B');

UPDATE tbRadioSetup SET Markup = '100', MarkUpOperator = '+', PMarkUp = '.2', Operator = '*', ERPatientMarkUp = '.1',
    ERPatientOperator = '*', HolidayMarkUp = '.3', HolidayOperator = '*', BeyondRegHrsMarkUp = '50',
    BeyondRegHrsMarkUpOperator = '+', BeyondRegHrsFrom = '18:00:00', BeyondRegHrsTo = '06:00:00',
    HighestMarkUpLimit = '300', HMarkUpLimitOperator = '+', ExStat = '0', ExPortable = '0', ExBeyond = '0',
    ExER = '0', ExHoliday = '0';

-- Prices for every kind of patient. An ER patient pays the price list's ER
-- rate (RateI) of the exams, the film and the fees; an HMO patient the film's
-- HMO rates (RateH, and HMORateA and HMORateC where the department's company
-- mode reads the HMO column); an admission of a class-B room (the ER ward)
-- the class-B readers' fees. The film is priced by room class too.
UPDATE tbBillExamListing SET RateI = 500, ReaderFeeB = 160 WHERE RevenueID = 'XR' AND ItemID = 'OXR01';
UPDATE tbBillExamListing SET RateI = 420 WHERE RevenueID = 'XR' AND ItemID = 'OXR02';
UPDATE tbBillExamListing SET RateI = 5000, ReaderFeeB = 780 WHERE RevenueID = 'CT' AND ItemID = 'OCT01';
UPDATE tbBillExamListing SET RateI = 1850 WHERE RevenueID = 'US' AND ItemID = 'OUS01';
UPDATE tbBillExamListing SET RateI = 10800 WHERE RevenueID = 'MR' AND ItemID = 'OMR01';
UPDATE tbBillExamListing SET RateI = 2400 WHERE RevenueID = 'MM' AND ItemID = 'OMM01';
UPDATE tbBillExamListing SET RateI = 1550 WHERE RevenueID = 'OB' AND ItemID = 'OOB01';
UPDATE tbBillExamListing SET RateI = 4200 WHERE RevenueID = 'NU' AND ItemID = 'ONM01';
UPDATE tbBillExamListing SET RateI = 8200 WHERE RevenueID = 'NU' AND ItemID = 'PNM01';
UPDATE tbBillExamListing SET RateI = 2750 WHERE RevenueID = 'MM' AND ItemID = 'PMM01';
UPDATE tbBillExamListing SET RateI = 990 WHERE RevenueID = 'MM' AND ItemID = 'PMM02';
UPDATE tbBillExamListing SET RateI = 1100 WHERE RevenueID = 'XR' AND ItemID = 'DXR02';
UPDATE tbBillExamListing SET RateI = 4600 WHERE RevenueID = 'NU' AND ItemID = 'DNU01';
UPDATE tbBillExamListing SET RateB = 85, RateC = 90, RateD = 95, RateE = 100, RateH = 95, RateI = 90, HMORateA = 90,
    HMORateC = 95 WHERE RevenueID = 'XR' AND ItemID = 'LFILM1';
-- The look-up demo's exams: their ER and HMO rates.
UPDATE tbBillExamListing SET RateH = 420, RateI = 380 WHERE RevenueID = 'XR' AND ItemID = 'LXR01';
UPDATE tbBillExamListing SET RateH = 600, RateI = 550 WHERE RevenueID = 'XR' AND ItemID = 'LXR02';
UPDATE tbBillExamListing SET RateH = 500, RateI = 460 WHERE RevenueID = 'XR' AND ItemID = 'LXR10';
UPDATE tbBillExamListing SET RateH = 7800, RateI = 7000 WHERE RevenueID = 'CT' AND ItemID = 'LCT01';
UPDATE tbBillExamListing SET RateH = 2150, RateI = 1950 WHERE RevenueID = 'US' AND ItemID = 'LUS01';

-- A free exam: no price in any class, charged at 0.00 and counted.
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, SectionID, Status, Classification, FixRate, isFreeItem, ChargeCount) VALUES ('XR', 'FXR01', 'REPEAT VIEW, NO CHARGE', 0, '2', 'A', 'A', 'Y', '1', 0);
