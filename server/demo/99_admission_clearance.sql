-- Every demo admission has its clearance row, no section's flag set unless a
-- file above set one. Loaded after every file that adds admissions.
INSERT INTO tbPatient2 (IdNum)
SELECT p.IdNum FROM tbPatient p WHERE NOT EXISTS (SELECT 1 FROM tbPatient2 c WHERE c.IdNum = p.IdNum);
