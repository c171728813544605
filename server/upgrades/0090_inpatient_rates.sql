-- In-patient charging: room-class rates of the other-revenue items (classes
-- A to O; RateI is there already), the HMO rate of class O in the exam price list, and the
-- admission's closed-account date, emergency mark and surgical reason.
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateA NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateB NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateC NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateD NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateE NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateF NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateG NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateH NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateJ NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateK NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateL NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateM NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateN NUMERIC(12,4);
ALTER TABLE tbCoOtherRevenue ADD COLUMN RateO NUMERIC(12,4);
ALTER TABLE tbBillExamListing ADD COLUMN HMORateO NUMERIC(12,4);
ALTER TABLE tbPatient ADD COLUMN BillingDate {DATETIME};
ALTER TABLE tbPatient ADD COLUMN ERPatient VARCHAR(1);
ALTER TABLE tbPatient ADD COLUMN SurgicalReason VARCHAR(500);
