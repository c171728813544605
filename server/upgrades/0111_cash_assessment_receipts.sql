-- BILLING: the official-receipt number the cashier gives a paid assessment
-- line (RecordStatus "1"); empty while the line waits at the cashier.
ALTER TABLE tbCashAssessment ADD COLUMN ORNumber VARCHAR(30);
