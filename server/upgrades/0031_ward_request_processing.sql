-- What the request windows record on the wards' requests when they take them
-- over: who processed or revoked a request, and the request's own details
-- (requesting doctor, portable exam, reason and remarks; the priority
-- column Stat comes with the pricing rules' step).
ALTER TABLE tbNurseCommunicationFile ADD COLUMN Revoke_UserID VARCHAR(20);
ALTER TABLE tbNurseCommunicationFile ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE tbNurseCommunicationFile ADD COLUMN isportable VARCHAR(1);
ALTER TABLE tbNurseCommunicationFile ADD COLUMN Reason VARCHAR(500);
ALTER TABLE tbNurseCommunicationFile ADD COLUMN Remarks VARCHAR(500);
ALTER TABLE tbNurseLogbook ADD COLUMN ProcessBy VARCHAR(20);
ALTER TABLE tbNurseLogbook ADD COLUMN RecordStatus VARCHAR(1);
