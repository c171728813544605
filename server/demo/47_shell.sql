-- The application shell's demo: numbered settings, users' rights, a holiday,
-- standard operating procedures and the X-ray set-up row.

INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (1, 'Setting 1', '');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (2, 'E-Mail Details', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (3, 'File Number Entry', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (4, 'In-Patient Request Option', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (5, 'Not Used', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (6, 'Manual Posting', '1');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (7, 'PEME Filter', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (8, 'Not Used', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (9, 'Result Date Handling', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (10, 'Queue Numbers', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (11, 'Item Code Entry', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (12, 'Ward Request List', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (13, 'Request Status Printing', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (14, 'Charge Slip By Revenue', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (15, 'Not Used', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (16, 'Setting 16', '');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (17, 'E-Mail Closing Text', 'The result of your examination is attached as a PDF file.');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (18, 'E-Mail Sender', '');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (19, 'Setting 19', '');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (20, 'Exam Date Required', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (21, 'E-Mail Charge Required', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (22, 'Work-list Status Column', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (23, 'Patient Photo On Form', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (24, 'ICU Rate Class G', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (25, 'Image Availability', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (26, 'Film Controls', '1');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (27, 'Personal Account Cash Only', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (28, 'Supply Price Column', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (29, 'Physician Signature', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (30, 'Technologist Signature', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (31, 'Request Window Option', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (32, 'Package Request Poll', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (33, 'Setting 33', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (34, 'Patient List Option', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (35, 'Ward Request Option', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (36, 'Result Entry Library', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (37, 'Verify Rights', '1');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (38, 'Print Layout Mode', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (39, 'Professional Fee Menu', '1');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (40, 'Edit Referring Physician', '1');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (41, 'Cathlab Consignment', '1');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (42, 'Inventory', '1');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (43, 'Result Option 43', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (44, 'Result Option 44', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (45, 'Result Option 45', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (46, 'Ongoing Exam Colour', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (47, 'RTF Letterhead', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (48, 'Reading Radiologist Only', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (49, 'In-Patient Cash Basis', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (50, 'Ward Request Amount', '0');
INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (51, 'Ward Request Pricing', '0');

-- ADMIN holds every right; the radiologist results and cancellation; the technologist requests and films.
INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID) VALUES ('ADMIN', '|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30|31|32|33|34|35|36|37|38|39|40|41|42|43|44|45|46|47|48|49|50|51|', '|XR|CT|US|MR|MM|OB|NU|');
INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID) VALUES ('RAD01', '|4|6|13|35|36|39|', '|XR|CT|');
INSERT INTO tbRadioUserRights (EmployeeID, EmployeeRights, RadioSectionID) VALUES ('TECH01', '|2|3|4|7|11|16|17|19|21|25|26|27|30|', '|XR|');

INSERT INTO tbRadioHolidays (HolidayDate, HolidayName) VALUES ('2026-12-25 00:00:00', 'Christmas Day');
INSERT INTO tbRadioHolidays (HolidayDate, HolidayName) VALUES ('2027-01-01 00:00:00', 'New Year''s Day');

INSERT INTO tbRadioSOP (Department, SOPCode, SOPTitle, QPNumber, SOPDescription) VALUES ('XR', 'XR-001', 'Chest PA Positioning', 'QP-RAD-001', 'Patient erect, chest against the detector, shoulders rolled forward; exposure on full inspiration.');
INSERT INTO tbRadioSOP (Department, SOPCode, SOPTitle, QPNumber, SOPDescription) VALUES ('XR', 'XR-002', 'Pregnancy Screening Before Exposure', 'QP-RAD-002', 'Ask every female patient of child-bearing age about pregnancy and record the answer before the exposure.');
INSERT INTO tbRadioSOP (Department, SOPCode, SOPTitle, QPNumber, SOPDescription) VALUES ('XR', 'XR-003', 'Portable X-Ray Request Handling', 'QP-RAD-003', 'Confirm the ward, the patient and the request; bring the portable unit and the lead aprons.');
INSERT INTO tbRadioSOP (Department, SOPCode, SOPTitle, QPNumber, SOPDescription) VALUES ('CT', 'CT-001', 'Contrast Media Screening', 'QP-RAD-010', 'Check creatinine and allergy history before any contrast study.');

-- The sections' set-up rows, unless another demo file gave them.
INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, ColorScheme, BGImage, UnifiedSections)
SELECT 'CT', '2', '3', '0', '0', '0', '0', '0' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbRadioSetup WHERE Department = 'CT');
INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, ColorScheme, BGImage, UnifiedSections)
SELECT 'XR', '2', '3', '0', '0', '0', '0', '0' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbRadioSetup WHERE Department = 'XR');
INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, ColorScheme, BGImage, UnifiedSections)
SELECT 'US', '2', '3', '0', '0', '0', '0', '0' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbRadioSetup WHERE Department = 'US');
INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, ColorScheme, BGImage, UnifiedSections)
SELECT 'MR', '2', '3', '0', '0', '0', '0', '0' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbRadioSetup WHERE Department = 'MR');
INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, ColorScheme, BGImage, UnifiedSections)
SELECT 'MM', '2', '3', '0', '0', '0', '0', '0' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbRadioSetup WHERE Department = 'MM');
INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, ColorScheme, BGImage, UnifiedSections)
SELECT 'OB', '2', '3', '0', '0', '0', '0', '0' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbRadioSetup WHERE Department = 'OB');
INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, ColorScheme, BGImage, UnifiedSections)
SELECT 'NU', '2', '3', '0', '0', '0', '0', '0' FROM tbHospitalInfo WHERE NOT EXISTS (SELECT 1 FROM tbRadioSetup WHERE Department = 'NU');
