-- needs step 0020 0021
-- Pricing demo of the pricing rules' own tables: fixed (annual) holidays,
-- the option mark-up and film sizes per section, discount types, dosages and
-- a sponsor fund with two accounts for patient L0002 (visit 810001B).
INSERT INTO tbcoHolidays (HolidayDate, Description, isFixed, Status) VALUES ('2000-12-25 00:00:00', 'Christmas Day', '1', '1');
INSERT INTO tbcoHolidays (HolidayDate, Description, isFixed, Status) VALUES ('2000-01-01 00:00:00', 'New Year''s Day', '1', '1');
INSERT INTO tbcoHolidays (HolidayDate, Description, isFixed, Status) VALUES ('2000-06-12 00:00:00', 'Independence Day', '1', '0');

INSERT INTO tbRadioMarkUpOptions (DepartmentID, Markup, Operator) VALUES ('XR', '.25', '*');
INSERT INTO tbRadioMarkUpOptions (DepartmentID, Markup, Operator) VALUES ('CT', '.25', '*');

INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F0810', 'FILM 8 X 10', '1');
INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F1012', 'FILM 10 X 12', '1');
INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F1114', 'FILM 11 X 14', '1');
INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('XR', 'F1417', 'FILM 14 X 17', '1');
INSERT INTO tbBuildFilms (revenue, Code, Description, Used) VALUES ('CT', 'F1417', 'CT FILM 14 X 17', '1');

INSERT INTO tbCoDosage (DosageID, Dosage, Frequency) VALUES ('OD', 'ONCE A DAY', '1');
INSERT INTO tbCoDosage (DosageID, Dosage, Frequency) VALUES ('BID', 'TWICE A DAY', '2');
INSERT INTO tbCoDosage (DosageID, Dosage, Frequency) VALUES ('TID', 'THREE TIMES A DAY', '3');

INSERT INTO tbRadDiscountRates (DiscType, MSSClassification, RevenueID, DiscountRate) VALUES ('SM', NULL, NULL, 20);
INSERT INTO tbRadDiscountRates (DiscType, MSSClassification, RevenueID, DiscountRate) VALUES ('QF', 'C1', NULL, 50);
INSERT INTO tbRadDiscountRates (DiscType, MSSClassification, RevenueID, DiscountRate) VALUES ('QF', 'C2', NULL, 25);
INSERT INTO tbRadDiscountRates (DiscType, MSSClassification, RevenueID, DiscountRate) VALUES ('GE', NULL, NULL, 10);
INSERT INTO tbRadPatientDiscount (HospNum, IdNum, DiscType) VALUES ('L0003', NULL, 'SM');
UPDATE tbMaster SET MSSClassification = 'C1' WHERE HospNum = 'L0008';
INSERT INTO tbRadPatientDiscount (HospNum, IdNum, DiscType) VALUES ('L0008', '810004B', 'QF');

INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, UtilizedFund, FundBalance, SeqNum) VALUES ('PF-001', 'L0002', 'PC01', NULL, 1000, 0, 1000, '1');
INSERT INTO tbPDAFAccount (AccountNum, HospNum, CompanyID, RevenueID, AllocatedFund, UtilizedFund, FundBalance, SeqNum) VALUES ('PF-002', 'L0002', 'PC02', NULL, 5000, 0, 5000, '2');
INSERT INTO tbPDAFRegistration (HospNum, IdNum, DeptID, AccountNum) VALUES ('L0002', '810001B', NULL, 'PF-001');
INSERT INTO tbPDAFBill (IdNum, DeptID, HospBill) VALUES ('810001B', 'XR', 3500);
