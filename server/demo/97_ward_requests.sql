-- needs step 0160
-- The nursing stations' open requests of the demo day, as the stations'
-- client writes them (a line in the request file and its twin in the log
-- book): a STAT request of two X-ray exams for an admission, a request whose
-- form was printed, an emergency out-patient's request, a credit-memo line
-- and a CT request. The request number begins with the department's code.
INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, Stat, stationID, DoctorID, isportable, Reason, Remarks, RequestDate, NurseID) VALUES ('XR260001', '9200001', 'DXR01', 'XR', 300, NULL, 'Y', 'NS1', 'LD02', '0', 'R/O PNEUMONIA, FEVER 3 DAYS', 'PORTABLE IF UNSTABLE', '2026-12-12 07:40:00', 'RN014');
INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, Stat, stationID, DoctorID, isportable, Reason, Remarks, RequestDate, NurseID) VALUES ('XR260001', '9200001', 'DXR02', 'XR', 900, NULL, 'Y', 'NS1', 'LD02', '0', 'LOW BACK PAIN AFTER FALL', 'PORTABLE IF UNSTABLE', '2026-12-12 07:40:00', 'RN014');
INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, Stat, stationID, DoctorID, isportable, Reason, Remarks, RequestDate, NurseID) VALUES ('XR260002', '9200004', 'DXR01', 'XR', 330, 'P', 'N', 'ICU', 'LD01', '1', 'ETT PLACEMENT CHECK', 'ON VENTILATOR', '2026-12-12 08:05:00', 'RN022');
INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, Stat, stationID, DoctorID, isportable, Reason, Remarks, RequestDate, NurseID) VALUES ('XR260003', '910002E', 'DXR01', 'XR', 310, NULL, 'N', 'ER', 'LD02', '0', 'CHEST PAIN', 'ER PATIENT', '2026-12-12 09:10:00', 'RN031');
INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, Stat, stationID, DoctorID, isportable, Reason, Remarks, RequestDate, NurseID) VALUES ('XR260004', '9200002', '00', 'XR', -325, NULL, 'N', 'NS2', NULL, '0', 'CREDIT MEMO', 'RETURNED EXAM', '2026-12-12 09:30:00', 'RN014');
INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus, Stat, stationID, DoctorID, isportable, Reason, Remarks, RequestDate, NurseID) VALUES ('CT260001', '9200003', 'DCT01', 'CT', 5040, NULL, 'N', 'NS3', 'LD01', '0', 'SEVERE HEADACHE, R/O BLEED', 'FOR PLAIN CT', '2026-12-12 10:00:00', 'RN040');
INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES ('XR260001', 'XR260001', '9200001', 'DXR01', 'XR', '2026-12-12 07:40:00', NULL);
INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES ('XR260001', 'XR260001', '9200001', 'DXR02', 'XR', '2026-12-12 07:40:00', NULL);
INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES ('XR260002', 'XR260002', '9200004', 'DXR01', 'XR', '2026-12-12 08:05:00', NULL);
INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES ('XR260003', 'XR260003', '910002E', 'DXR01', 'XR', '2026-12-12 09:10:00', NULL);
INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES ('XR260004', 'XR260004', '9200002', '00', 'XR', '2026-12-12 09:30:00', NULL);
INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, RequestDate, RecordStatus) VALUES ('CT260001', 'CT260001', '9200003', 'DCT01', 'CT', '2026-12-12 10:00:00', NULL);
-- The emergency out-patient's birth date and address, which his request's
-- hand-off shows in the out-patient window.
UPDATE tbMaster SET BirthDate = '1978-08-14 00:00:00', HouseStreet = '27 P. BURGOS ST', Barangay = 'SAN FRANCISCO', Town = 'NAGA CITY', Province = 'CAMARINES SUR' WHERE HospNum = 'D0002';
