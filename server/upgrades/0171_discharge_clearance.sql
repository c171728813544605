-- Discharge notices as the wards send them, and the department's clearance
-- of an admission for discharge.
--
-- The notice's nurse, the time the doctor ordered the discharge and the
-- ward's remarks.
ALTER TABLE tbNurseDischargeNotice ADD COLUMN DischargeNurse VARCHAR(100);
ALTER TABLE tbNurseDischargeNotice ADD COLUMN OrderedDate {DATETIME};
ALTER TABLE tbNurseDischargeNotice ADD COLUMN Remarks VARCHAR(500);

-- One row per admission and section that cleared it: who cleared it, when,
-- and the clearing remarks.
CREATE TABLE tbRadioDischargeClearance (
    IdNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    UserID VARCHAR(20),
    ClearDate {DATETIME},
    ClearRemarks VARCHAR(500),
    PRIMARY KEY (IdNum, RevenueID)
);
