-- needs step 0070
-- The charge line of each request of the work-list's demo day, as the
-- request's slip charged it: one exam at the section's demo rate, taken by
-- the receptionist and done by the technologist, so that the reports that
-- count requests by user or section give their amounts.
INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, RevenueID, LineRevenueID, ItemID, Description, Quantity, Amount, HospNum, IdNum, RequestDoctorCode, UserID, RoomID, RadTechID, RequestNum, TransDate)
SELECT r.RefNum, CASE WHEN r.RoomID = 'OPD' THEN 'O' ELSE 'I' END, 'C', r.RevenueID, r.RevenueID, r.ItemID, r.Description, 1,
       CASE r.RevenueID WHEN 'XR' THEN 450 WHEN 'CT' THEN 4500 WHEN 'US' THEN 1200 WHEN 'MR' THEN 8500
                        WHEN 'MM' THEN 1800 WHEN 'OB' THEN 1000 ELSE 5000 END,
       r.HospNum, r.IdNum, r.RequestDoctorCode, 'REC01', r.RoomID, 'TECH01', r.RequestNum, r.TransDate
FROM tbVizivedurRequests r WHERE r.RequestNum LIKE 'WL%';
