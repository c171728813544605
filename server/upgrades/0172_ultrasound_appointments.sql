-- The appointments' own particulars: the patient's name as typed, the
-- procedure booked, the doctor, the time, the contact number and who
-- recorded the appointment. Status stays empty while the appointment is
-- open, "P" once the patient came, "R" when it was revoked.
ALTER TABLE tbUltraAppointment ADD COLUMN PatientName VARCHAR(100);
ALTER TABLE tbUltraAppointment ADD COLUMN ProcedureName VARCHAR(200);
ALTER TABLE tbUltraAppointment ADD COLUMN Doctor VARCHAR(100);
ALTER TABLE tbUltraAppointment ADD COLUMN AppointmentTime VARCHAR(20);
ALTER TABLE tbUltraAppointment ADD COLUMN ContactNo VARCHAR(60);
ALTER TABLE tbUltraAppointment ADD COLUMN RecordedBy VARCHAR(20);
