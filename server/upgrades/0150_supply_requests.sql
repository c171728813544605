-- Pharmacy and central-supply requests of the department, written to the
-- nursing stations' log book (one row per requested item), and the patient
-- flags the request windows check before they accept a patient.

-- A request row of the log book: the patient, the item with its amount,
-- quantity and dosage, the department that fills it (RevenueID, "PH" or
-- "CS"), who asked for it and from which section.
ALTER TABLE tbNurseLogbook ADD COLUMN HospNum VARCHAR(20);
ALTER TABLE tbNurseLogbook ADD COLUMN PatientType VARCHAR(1);
ALTER TABLE tbNurseLogbook ADD COLUMN Amount NUMERIC(14,4);
ALTER TABLE tbNurseLogbook ADD COLUMN Quantity NUMERIC(12,4);
ALTER TABLE tbNurseLogbook ADD COLUMN Dosage VARCHAR(20);
ALTER TABLE tbNurseLogbook ADD COLUMN ChargeRevenueID VARCHAR(10);
ALTER TABLE tbNurseLogbook ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE tbNurseLogbook ADD COLUMN UserID VARCHAR(20);
ALTER TABLE tbNurseLogbook ADD COLUMN Remarks VARCHAR(100);
ALTER TABLE tbNurseLogbook ADD COLUMN Description VARCHAR(200);
ALTER TABLE tbNurseLogbook ADD COLUMN RequestingRevenueID VARCHAR(10);
ALTER TABLE tbNurseLogbook ADD COLUMN ItemFlag VARCHAR(5);
CREATE INDEX ixNurseLogbookItem ON tbNurseLogbook (IdNum, ItemID, RevenueID);

-- An out-patient visit revoked by registration has OPDStatus "R".
ALTER TABLE tbOutPatient ADD COLUMN OPDStatus VARCHAR(1);

-- Pharmacy and central-supply clearance of a patient's account: AskCashbasis
-- other than 0 puts the account under cash basis; OkeyPH 0 marks it closed
-- for supply requests (null counts as open).
ALTER TABLE tbPatient2 ADD COLUMN AskCashbasis VARCHAR(5);
ALTER TABLE tbPatient2 ADD COLUMN OkeyPH VARCHAR(5);

-- An inactive stock item has Status "1"; null or "0" is active.
ALTER TABLE tbInvMaster ADD COLUMN Status VARCHAR(1);
