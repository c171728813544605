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
