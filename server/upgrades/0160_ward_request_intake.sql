-- What the department's request intake reads of a ward request beside the
-- columns the nursing stations' client already writes: the date and time
-- the station sent it and the employee code of the requesting nurse. Both
-- may be null (requests sent by an older station client); the inbox then
-- shows an empty date and hands no nurse on.
ALTER TABLE tbNurseCommunicationFile ADD COLUMN RequestDate {DATETIME};
ALTER TABLE tbNurseCommunicationFile ADD COLUMN NurseID VARCHAR(20);
CREATE INDEX ixNurseCommRevenue ON tbNurseCommunicationFile (RevenueID, RecordStatus);

-- A booking of the scheduling window: the requesting doctor, the employee
-- who booked it and when. Status: empty while booked, "C" cancelled, "X"
-- taken into a request.
ALTER TABLE tbRadioSchedule ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE tbRadioSchedule ADD COLUMN UserID VARCHAR(20);
ALTER TABLE tbRadioSchedule ADD COLUMN TransDate {DATETIME};
