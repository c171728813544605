-- Exams whose quantity may be typed on a charge line (1), else 0 or null.
ALTER TABLE tbBillExamListing ADD COLUMN OpenQuantity VARCHAR(1);
