-- needs step 0033 0050 0052 0067 0071
-- The department's day on the demo: what a receptionist, a cashier, the
-- radiologists and the technologist need to walk a request from the charge to
-- the released result with the program as shipped.

-- Numbered settings: the e-mail address panel of the request windows (2,
-- and 4 for the in-patient window's), a result e-mailed also without an
-- e-mail charge after the notice (21), the result window's Spell Check and
-- Insert Table (43, 44). Updated here, not in the settings rows, which every
-- new database gets.
UPDATE tbrissettings SET SettingValue = '1' WHERE SettingID IN (2, 4, 21, 43, 44);
-- The demo's result e-mails go out under a sender of their own (18); the mail
-- server is the site configuration's (mail/*, README).
UPDATE tbrissettings SET SettingValue = 'results@demo-hospital.example' WHERE SettingID = 18;

-- Every section: verification under the verifier's password, the request
-- forms of out-patients, cash patients and admissions, printed by themselves
-- with the charge slip, walk-in patients at the cashier, and unified sections
-- (a user of several sections reaches each of them from the list windows).
UPDATE tbRadioSetup SET VerifyByPassword = '1', OPDRequestForm = '1', CashRequestForm = '1', AdmRequestForm = '1',
    AutoPrintForms = '1', WalkIn = '1', UnifiedSections = '1';

-- Users by role. REC01 / rec01 receptionist (requests of out-patients and
-- admissions, request status and forms, assessments); CASH01 / cash01 cashier
-- (assessments and their status, slip verification, manual posting); RAD02 /
-- rad02 the radiologist of ultrasound, MRI, mammography, OB ultrasound and
-- nuclear medicine. RAD01 also prints the work-list (38), e-mails results (41)
-- and keeps the dictionary (50).
INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, OriginalDepartment, Password, LibraryRights) VALUES ('REC01', 'MENDOZA', 'CLARA', 'SY', 'CSM', 'IMG', '{SCRAMBLE:rec01}', '');
INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, OriginalDepartment, Password, LibraryRights) VALUES ('CASH01', 'TAN', 'LORNA', 'UY', 'LUT', 'IMG', '{SCRAMBLE:cash01}', '');
INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, OriginalDepartment, Password, LibraryRights) VALUES ('RAD02', 'SANTIAGO', 'PEDRO', '', 'PS', 'IMG', '{SCRAMBLE:rad02}', '');
INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID) VALUES ('REC01', '|1|2|3|19|21|25|30|37|40|44|', '|XR|CT|US|MR|MM|OB|NU|');
INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID) VALUES ('CASH01', '|1|19|20|21|29|43|', '|XR|CT|US|MR|MM|OB|NU|');
INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID) VALUES ('RAD02', '|4|6|13|35|36|38|39|41|50|', '|US|MR|MM|OB|NU|');
UPDATE tbRadioUserRights SET EmployeeRights = '|4|6|13|35|36|38|39|41|50|' WHERE EmployeeID = 'RAD01';
INSERT INTO tbVerifyRights (EmployeeId, Access, UpdatedBy) VALUES ('RAD02', '|3|4|5|6|7', 'ADMIN');
UPDATE tbCoDoctor SET userid = 'RAD02', Title = 'M.D.', Position = 'Radiologist' WHERE DoctorID = 'LD02';

-- The supplies in stock with their selling prices (admissions, out-patients).
UPDATE tbInvent SET SellingPriceIn = 850, SellingPriceOut = 950 WHERE ItemID = '5001';
UPDATE tbInvent SET SellingPriceIn = 12.50, SellingPriceOut = 15 WHERE ItemID = '5002';

-- The e-mail service fee (in the X-ray list, found from every section), and
-- the result e-mail addresses of the demo out-patients.
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateH, RateI, SectionID, Status, Classification, FixRate, isEmailCharge) VALUES ('XR', 'OEM01', 'E-MAIL OF RESULT', 100, 100, 100, 100, 100, 100, 100, 100, '2', 'A', 'A', 'Y', '1');
INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('D0010', 'antonio.reyes@example.org', 1);
INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('D0011', 'liza.villar@example.org', 1);

-- A walk-in patient of the cashier (no visit: found under OPD&CASH).
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, HouseStreet, Town, Province) VALUES ('D0020', 'MAGPAYO', 'RENATO', 'DIAZ', '1969-10-03', 'M', '2', '3 BONIFACIO ST.', 'BINAN', 'LAGUNA');

-- The work-list day's staff: its X-ray and CT results were read and verified
-- by RAD01 (doctor LD01), the other sections' by RAD02 (LD02); its requesting
-- doctor is LD03.
UPDATE tbVizivedurRequests SET RadCode = 'LD01' WHERE RequestNum LIKE 'WL%' AND RevenueID IN ('XR', 'CT');
UPDATE tbVizivedurRequests SET RadCode = 'LD02' WHERE RequestNum LIKE 'WL%' AND RevenueID NOT IN ('XR', 'CT');
UPDATE tbVizivedurRequests SET VerifiedBy = 'RAD02' WHERE RequestNum LIKE 'WL%' AND VerifiedBy = 'RAD01' AND RevenueID NOT IN ('XR', 'CT');
UPDATE tbVizivedurRequests SET RequestDoctorCode = 'LD03' WHERE RequestNum LIKE 'WL%';
UPDATE tbVizivedurResults SET RadiologistID = 'LD01', VerifyByID = 'LD01' WHERE RequestNum LIKE 'WL%' AND RevenueID IN ('XR', 'CT');
UPDATE tbVizivedurResults SET RadiologistID = 'LD02', VerifyByID = 'LD02' WHERE RequestNum LIKE 'WL%' AND RevenueID NOT IN ('XR', 'CT');

-- The work-list day's drafts are listed with the results as the verified ones are.
INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, RadiologistID, ResultDate, StatusColor, EditCount)
SELECT RequestNum, RevenueID, HospNum, RadCode, TransDate, 1, 0 FROM tbVizivedurRequests WHERE RequestNum LIKE 'WL%' AND Status = 'Y';

-- Case numbers: the verified X-ray requests of the work-list day carry theirs.
UPDATE tbVizivedurRequests SET Period = 'DECEMBER 2026', AccessNum = (SELECT CAST(1000 + COUNT(*) AS VARCHAR(10)) FROM tbVizivedurRequests b
    WHERE b.RequestNum LIKE 'WL%' AND b.RevenueID = 'XR' AND b.Status = 'V' AND b.RequestNum <= tbVizivedurRequests.RequestNum)
WHERE RequestNum LIKE 'WL%' AND RevenueID = 'XR' AND Status = 'V';
