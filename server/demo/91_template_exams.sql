-- needs step 0060
-- The CT section's normal templates belong to their exams: the chest's to
-- the chest CT, the brain's to the brain CT, so that "Normal Temp." never
-- puts one exam's normal text into another's result.
UPDATE tbRadInterpretations SET ExamCode = 'LCT01' WHERE code = 'N1' AND RevenueID = 'CT';
INSERT INTO tbRadInterpretations (code, RevenueID, Description, Interpretation, Normal, ExamCode) VALUES ('N5', 'CT', 'NORMAL CT BRAIN', '{\rtf1\ansi\f0\fs20 Normal CT of the brain.\par}', '1', 'OCT01');
