-- BUILD_FILE: the open-quantity rule, the maximum quantity and the supply tag
-- of an exam in each section's exam master (written by the exam build window,
-- whose supply tag lets the work-list leave supply items out).
ALTER TABLE tbCoXrayExam ADD COLUMN OpenQuantity VARCHAR(1);
ALTER TABLE tbCoXrayExam ADD COLUMN MaxQty VARCHAR(10);
ALTER TABLE tbCoXrayExam ADD COLUMN isSupply VARCHAR(1);
ALTER TABLE tbCoCTExam ADD COLUMN OpenQuantity VARCHAR(1);
ALTER TABLE tbCoCTExam ADD COLUMN MaxQty VARCHAR(10);
ALTER TABLE tbCoCTExam ADD COLUMN isSupply VARCHAR(1);
ALTER TABLE tbCoUltraExam ADD COLUMN OpenQuantity VARCHAR(1);
ALTER TABLE tbCoUltraExam ADD COLUMN MaxQty VARCHAR(10);
ALTER TABLE tbCoUltraExam ADD COLUMN isSupply VARCHAR(1);
ALTER TABLE tbCoNucExam ADD COLUMN OpenQuantity VARCHAR(1);
ALTER TABLE tbCoNucExam ADD COLUMN MaxQty VARCHAR(10);
ALTER TABLE tbCoNucExam ADD COLUMN isSupply VARCHAR(1);
ALTER TABLE tbCoOtherRevenue ADD COLUMN OpenQuantity VARCHAR(1);
ALTER TABLE tbCoOtherRevenue ADD COLUMN MaxQty VARCHAR(10);
ALTER TABLE tbCoOtherRevenue ADD COLUMN isSupply VARCHAR(1);

-- VIZIVEDUR: the department's imaging machines, offered by the exam build window.
CREATE TABLE tbRadioBuildMachines (
    MachineID VARCHAR(10) NOT NULL PRIMARY KEY,
    MachineName VARCHAR(60)
);
