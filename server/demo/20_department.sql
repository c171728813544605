-- The imaging department (IMG) with its seven standard sections, each with
-- its standard section number: 1 CT scan, 2 X-ray, 3 ultrasound, 4 MRI,
-- 5 mammography, 6 OB ultrasound, 7 nuclear medicine (revenue code NU).
INSERT INTO tbVizivedurRevenues VALUES ('XR', 'XRAY', '2', 'X-RAY', 'X', 'tbXrayRequest', 'tbXrayResult', 'tbXrayHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('CT', 'CTSCAN', '1', 'CT-SCAN', 'S', 'tbCTRequest', 'tbCTResult', 'tbCTHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('US', 'ULTRA', '3', 'ULTRASOUND', 'U', 'tbUltraRequest', 'tbUltraResult', 'tbUltraHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('MR', 'MRI', '4', 'MRI', 'N', 'tbMRIRequest', 'tbMRIResult', 'tbMRIHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('MM', 'MAMMO', '5', 'MAMMOGRAPHY', 'M', 'tbMammoRequest', 'tbMammoResult', 'tbMammoHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('OB', 'OBULTRA', '6', 'OB-ULTRASOUND', 'W', 'tbOBUltraRequest', 'tbOBUltraResult', 'tbOBUltraHistory', '1', 'IMG');
INSERT INTO tbVizivedurRevenues VALUES ('NU', 'NUCLEAR', '7', 'NUCLEAR MEDICINE', 'K', 'tbNuclearRequest', 'tbNuclearResult', 'tbNuclearHistory', '1', 'IMG');
