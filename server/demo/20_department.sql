-- The imaging department (IMG) with its seven standard sections, each with
-- its standard section number: 1 CT scan, 2 X-ray, 3 ultrasound, 4 MRI,
-- 5 mammography, 6 OB ultrasound, 7 nuclear medicine (revenue code NU).
-- Every section's requests are rows of tbVizivedurRequests (where the
-- being-typed mark is kept); each names the result table its results are
-- written to.
INSERT INTO tbVizivedurRevenues VALUES ('XR', 'XRAY', '2', 'X-RAY', 'X', 'tbVizivedurRequests', 'tbXRResult', 'tbXrayHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('CT', 'CTSCAN', '1', 'CT-SCAN', 'S', 'tbVizivedurRequests', 'tbCTResult', 'tbCTHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('US', 'ULTRA', '3', 'ULTRASOUND', 'U', 'tbVizivedurRequests', 'tbULResult', 'tbUltraHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('MR', 'MRI', '4', 'MRI', 'N', 'tbVizivedurRequests', 'tbMRIResult', 'tbMRIHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('MM', 'MAMMO', '5', 'MAMMOGRAPHY', 'M', 'tbVizivedurRequests', 'tbMammoResult', 'tbMammoHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('OB', 'OBULTRA', '6', 'OB-ULTRASOUND', 'W', 'tbVizivedurRequests', 'tbOBULResult', 'tbOBUltraHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('NU', 'NUCLEAR', '7', 'NUCLEAR MEDICINE', 'K', 'tbVizivedurRequests', 'tbNucLogBook', 'tbNuclearHistory', '1', 'IMG');
