-- needs step 0072
-- The out-patient clinics' requests waiting for their request form ("Print
-- Requests"), as the clinics' own client writes them into the out-patient
-- communication file: one line per exam, a request's lines under one number.
-- No window of this program writes the file; it only marks a request printed.
-- The CT and X-ray lists each hold a printed request ("Show Printed Request").
INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, Printed, TransDate) VALUES ('910010B', 'OPDC0001', 'D0010', 'CT', 'OCT01', 'CT SCAN BRAIN PLAIN', 1, 4500.25, NULL, '2026-12-12 09:10:00');
INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, Printed, TransDate) VALUES ('910011E', 'OPDC0002', 'D0011', 'CT', 'OCT01', 'CT SCAN BRAIN PLAIN', 1, 4500.25, 'Y', '2026-12-11 23:50:00');
INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, Printed, TransDate) VALUES ('910010B', 'OPDC0003', 'D0010', 'XR', 'OXR01', 'CHEST PA AND LATERAL', 1, 450.00, NULL, '2026-12-12 09:10:00');
INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, Printed, TransDate) VALUES ('910010B', 'OPDC0003', 'D0010', 'XR', 'OXR02', 'PELVIS AP', 1, 380.50, NULL, '2026-12-12 09:10:00');
INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, Printed, TransDate) VALUES ('910011E', 'OPDC0004', 'D0011', 'XR', 'OXR02', 'PELVIS AP', 1, 380.50, 'Y', '2026-12-11 23:45:00');
INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, Printed, TransDate) VALUES ('910011E', 'OPDC0005', 'D0011', 'US', 'OUS01', 'KUB ULTRASOUND', 1, 1650.00, NULL, '2026-12-12 10:05:00');
