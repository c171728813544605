-- needs step 0034 0173 0180 0181
-- A paid receipt whose exam the cashier cancelled: VILLAR, LIZA (visit
-- 910011E) paid her pelvis X-ray under receipt OR300001; her request was
-- charged under the receipt, and the cashier's cancellation reversed the
-- charge and left the receipt's line refundable ("R"). The credit memo
-- ("Credit Memo" of the Request menu) lists it for the receipt.
INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, IdNum, HospNum, Amount, RecordStatus, Quantity) VALUES ('OR300001', 'XR', 'OXR02', '910011E', 'D0011', 380.50, 'R', 1);
INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, SlipNum, HospNum, IdNum, ItemID, Description, SectionID, RequestDoctorCode, Status, TransDate, swfin) VALUES ('O9300001', 'XR', 'OR300001', 'OR300001', 'D0011', '910011E', 'OXR02', 'PELVIS AP', '2', 'LD02', 'W', '2026-12-10 23:55:00', 'C');
INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, SectionID, RevenueID, LineRevenueID, ItemID, Description, Quantity, Amount, HospNum, IdNum, RequestDoctorCode, UserID, RoomID, RequestNum, CancelStatus, TransDate) VALUES ('OR300001', 'O', 'C', '2', 'XR', 'XR', 'OXR02', 'PELVIS AP', 1, 380.50, 'D0011', '910011E', 'LD02', 'REC01', 'ER', 'O9300001', 'C', '2026-12-10 23:55:00');
INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, SectionID, RevenueID, LineRevenueID, ItemID, Description, Quantity, Amount, HospNum, IdNum, UserID, RoomID, RequestNum, CancelStatus, ReversalOf, TransDate)
SELECT RefNum, PatientType, LineKind, SectionID, RevenueID, LineRevenueID, ItemID, Description, -Quantity, -Amount, HospNum, IdNum, 'CASH01', RoomID, RequestNum, 'C', ChargeID, '2026-12-11 07:40:00' FROM tbRadioCharges WHERE RefNum = 'OR300001' AND ReversalOf IS NULL;
INSERT INTO tbRadioRevokeCharges (RevenueID, RequestNum, RefNum, ItemID, PatientType, UserID, Reason, RevokeDate) VALUES ('XR', 'O9300001', 'OR300001', 'OXR02', 'O', 'CASH01', 'PATIENT LEFT BEFORE THE EXAM', '2026-12-11 07:40:00');
-- The credit-memo advice counter holds the next advice number: the demo's
-- first advice is 1 (the counter row as the schema's step 0030 makes it,
-- where the database has none).
INSERT INTO tbAssessmentNum (AssessmentNum) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM tbAssessmentNum);
UPDATE tbAssessmentNum SET CMAdvisenum = 1;
