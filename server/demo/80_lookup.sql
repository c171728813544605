-- Look-up demo: doctors of every kind, technologists, patients with
-- admissions and out-patient visits, price-list items, requests and results.
-- Codes start with "L" (patients L0001..., doctors LD..., items L...).
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, userid, radiologist, Title, Position) VALUES ('LD01', 'SANTOS', 'MARIA', 'LOPEZ', 'RAD01', 'Y', 'M.D., FPCR', 'Chief Radiologist');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, radiologist, Title) VALUES ('LD02', 'SANTIAGO', 'PEDRO', NULL, 'Y', '');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, radiologist) VALUES ('LD03', 'DELA SANTA', 'ROSA', 'M', 'Y');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, radiologist) VALUES ('LD04', 'O''NEIL', 'PATRICK', 'J', 'Y');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, resident) VALUES ('LR12', 'BAUTISTA', 'CARLO', 'R', 'Y');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, resident) VALUES ('LR112', 'BAUTISTA', 'LEA', 'S', 'Y');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, cardiologist) VALUES ('LC01', 'MENDOZA', 'ANTONIO', 'P', 'Y');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, vascular) VALUES ('LV01', 'VILLANUEVA', 'JOSE', 'T', 'Y');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, nucmed) VALUES ('LN01', 'AQUINO', 'TERESA', 'D', 'Y');
INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, sonologist) VALUES ('LS01', 'CASTRO', 'LUZ', 'B', 'Y');

INSERT INTO tbRadTechnologist (EmployeeID, NucMed, Active) VALUES ('TECH01', 'N', 'Y');
INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, OriginalDepartment, Password, LibraryRights) VALUES ('LNT01', 'RAMOS', 'ELENA', 'G', 'ERG', 'IMG', '', '');
INSERT INTO tbRadTechnologist (EmployeeID, NucMed, Active) VALUES ('LNT01', 'Y', 'Y');

INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, HouseStreet, Barangay, ZipCode, Town, Province, TelNum) VALUES ('L0001', 'DELA CRUZ', 'JUAN', 'SANTOS', '1980-05-14', 'M', '2', '12 RIZAL ST.', 'SAN ROQUE', '4000', 'calamba', 'laguna', '049-555-0101');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, Town, Province) VALUES ('L0002', 'DELA CRUZ', 'MARIA', 'REYES', '1985-11-02', 'F', '2', 'CALAMBA', 'LAGUNA');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('L0003', 'O''NEIL', 'SEAN', 'P', '1970-03-30', 'M', '1');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('L0004', '100% PURE', 'TEST', NULL, '1990-01-01', 'F', '1');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('L0005', 'A_B', 'UNDERSCORE', NULL, '1991-02-02', 'M', '1');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('L0006', 'AXB', 'LETTER', NULL, '1992-03-03', 'M', '1');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('L0007', 'GARCIA', 'PEDRO', 'L', '1965-07-21', 'M', '2');
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus) VALUES ('L0008', 'GARCIA', 'LUISA', 'M', '1968-09-09', 'F', '2');

INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID) VALUES ('8100001', 'L0001', '2026-11-28 08:00:00', NULL);
INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, DcrDate) VALUES ('8100002', 'L0007', '2026-10-01 08:00:00', NULL, '2026-10-05 10:00:00');
INSERT INTO tbPatient2 (IdNum, OkeyCT, OkeyXRay, OkeyUltra, OkeyMRI, OkeyMM, OkeyOB, OkeyNU) VALUES ('8100001', '1', '1', '0', '0', '0', '0', '0');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DoctorID1, AccountNum, company) VALUES ('810001B', 'L0002', '2026-12-01 09:15:00', 'LD01', 'D-HMO1', 'D-HMO1');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DoctorID1) VALUES ('810002B', 'L0003', '2026-12-02 14:05:00', 'LD02');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RateType) VALUES ('810003B', 'L0008', '2026-11-02 10:00:00', '2026-11-02 16:00:00', '2026-11-03 09:00:00', 'A');
INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate) VALUES ('810004B', 'L0008', '2026-12-03 11:00:00');

INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'L0001', 'X-000101');
INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('CT', 'L0001', 'C-000055');
INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'L0002', 'X-000102');

INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateC, SectionID, WithItems, AccountCode, GroupCode, SearchInventory, LocationID, CashCommunication, InvCode, FORMTYPE, Status, Classification, FixRate, ReportGroup, ReportGroupName) VALUES ('XR', 'LXR01', 'CHEST PA', 350, 400, 450, '2', '0', '4010', 'XRAY', 0, NULL, 1, NULL, NULL, 'A', 'A', 'N', 'G1', 'CHEST');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateB, RateC, SectionID, WithItems, AccountCode, GroupCode, SearchInventory, LocationID, CashCommunication, InvCode, FORMTYPE, Status, Classification, FixRate) VALUES ('XR', 'LXR02', 'CHEST PA AND LATERAL', 500, 550, 600, '2', '0', '4010', 'XRAY', 0, NULL, 1, NULL, 'F1', 'A', 'B', 'Y');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, SectionID, SearchInventory, LocationID, InvCode, Status) VALUES ('XR', 'LXR10', 'SKULL APL', 420, '2', 0, NULL, NULL, 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, SectionID, SearchInventory, LocationID, InvCode, Status) VALUES ('XR', 'LFILM1', 'X-RAY FILM 14X17', 80, '2', 1, 'LOC1', 'INV-F1417', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, SectionID, Status) VALUES ('CT', 'LCT01', 'CT SCAN CHEST', 6500, '1', 'A');
INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, SectionID, Status) VALUES ('US', 'LUS01', 'WHOLE ABDOMEN', 1800, '3', 'A');

INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description, SectionID, RequestDoctorCode, Status, TransDate) VALUES ('L9001', 'XR', 'C100001X', 'L0001', '8100001', 'LXR01', 'CHEST PA', '2', 'LD01', 'W', '2026-12-01 14:05:00');
INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description, SectionID, RequestDoctorCode, Status, TransDate) VALUES ('L9002', 'XR', 'C100001X', 'L0001', '8100001', 'LXR10', 'SKULL APL', '2', 'LD01', 'W', '2026-12-01 14:05:00');
INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description, SectionID, RequestDoctorCode, Status, TransDate) VALUES ('L9003', 'XR', 'OR200001', 'L0002', '810001B', 'LXR02', 'CHEST PA AND LATERAL', '2', 'LD02', 'W', '2026-12-02 09:30:00');
INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description, SectionID, RequestDoctorCode, Status, TransDate) VALUES ('L9004', 'XR', 'C100002X', 'L0003', '810002B', 'LXR01', 'CHEST PA', '2', 'LD02', 'W', '2026-12-02 15:00:00');
INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description, SectionID, Status, TransDate) VALUES ('L9005', 'CT', 'C100003S', 'L0001', '8100001', 'LCT01', 'CT SCAN CHEST', '1', 'W', '2026-12-03 10:00:00');
INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, ItemID, Description, SectionID, Status, TransDate) VALUES ('L9006', 'XR', 'C100004X', 'L0007', '8100002', 'LXR01', 'CHEST PA', '2', 'X', '2026-10-02 10:00:00');

INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, RadiologistID, VerifyByID, VerifyDate, ResultDate, StatusColor) VALUES ('L9001', 'XR', 'L0001', 'LD01', 'LD01', '2026-12-01 16:00:00', '2026-12-01 15:30:00', 2);
INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, RadiologistID, ResultDate, StatusColor) VALUES ('L9002', 'XR', 'L0001', 'LD02', '2026-12-01 15:45:00', 1);
INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, RadiologistID, ResultDate, StatusColor) VALUES ('L9004', 'XR', 'L0003', 'LD01', '2026-12-02 16:00:00', 0);
