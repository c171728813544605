-- The technologist who performs the exams of an assessment line (the sites
-- whose assessment window names one).
ALTER TABLE tbCashAssessment ADD COLUMN RadTechID VARCHAR(20);
