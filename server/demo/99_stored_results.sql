-- Every drafted and verified request of the demo (the work-list day's and the
-- report history's) has its stored result in its section's result table, a
-- verified one with its verifier. Loaded last, after both sets of requests.
INSERT INTO tbXRResult (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, ExamDate, DoctorID, RadiologistID, TranscribedByID, VerifyByID, RadTech, Interpretation)
SELECT RequestNum, HospNum, IdNum, RevenueID, '0000000001', Description, COALESCE(VerifyDate, TransDate), TransDate, RequestDoctorCode, RadCode, 'RAD01', CASE WHEN Status = 'V' THEN RadCode END, TranscribedBy,
    '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 ' || Description || '\par No fracture or dislocation. The soft tissues are unremarkable.\par IMPRESSION: Normal study.\par}'
FROM tbVizivedurRequests WHERE (RequestNum LIKE 'WL%' OR RequestNum LIKE 'RH%') AND RevenueID = 'XR' AND Status IN ('V', 'Y');
INSERT INTO tbCTResult (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, ExamDate, DoctorID, RadiologistID, TranscribedByID, VerifyByID, RadTech, Interpretation)
SELECT RequestNum, HospNum, IdNum, RevenueID, '0000000001', Description, COALESCE(VerifyDate, TransDate), TransDate, RequestDoctorCode, RadCode, 'RAD01', CASE WHEN Status = 'V' THEN RadCode END, TranscribedBy,
    '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 ' || Description || '\par No mass, bleed or collection is seen.\par IMPRESSION: Normal study.\par}'
FROM tbVizivedurRequests WHERE (RequestNum LIKE 'WL%' OR RequestNum LIKE 'RH%') AND RevenueID = 'CT' AND Status IN ('V', 'Y');
INSERT INTO tbULResult (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, ExamDate, DoctorID, RadiologistID, TranscribedByID, VerifyByID, RadTech, Interpretation)
SELECT RequestNum, HospNum, IdNum, RevenueID, '0000000001', Description, COALESCE(VerifyDate, TransDate), TransDate, RequestDoctorCode, RadCode, 'RAD02', CASE WHEN Status = 'V' THEN RadCode END, TranscribedBy,
    '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 ' || Description || '\par The organs examined are of normal size and echo pattern.\par IMPRESSION: Normal study.\par}'
FROM tbVizivedurRequests WHERE (RequestNum LIKE 'WL%' OR RequestNum LIKE 'RH%') AND RevenueID = 'US' AND Status IN ('V', 'Y');
INSERT INTO tbMRIResult (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, ExamDate, DoctorID, RadiologistID, TranscribedByID, VerifyByID, RadTech, Interpretation)
SELECT RequestNum, HospNum, IdNum, RevenueID, '0000000001', Description, COALESCE(VerifyDate, TransDate), TransDate, RequestDoctorCode, RadCode, 'RAD02', CASE WHEN Status = 'V' THEN RadCode END, TranscribedBy,
    '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 ' || Description || '\par No abnormal signal is seen.\par IMPRESSION: Normal study.\par}'
FROM tbVizivedurRequests WHERE (RequestNum LIKE 'WL%' OR RequestNum LIKE 'RH%') AND RevenueID = 'MR' AND Status IN ('V', 'Y');
INSERT INTO tbMammoResult (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, ExamDate, DoctorID, RadiologistID, TranscribedByID, VerifyByID, RadTech, Interpretation)
SELECT RequestNum, HospNum, IdNum, RevenueID, '0000000001', Description, COALESCE(VerifyDate, TransDate), TransDate, RequestDoctorCode, RadCode, 'RAD02', CASE WHEN Status = 'V' THEN RadCode END, TranscribedBy,
    '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 ' || Description || '\par Scattered fibroglandular densities.\par IMPRESSION: BI-RADS 1.\par}'
FROM tbVizivedurRequests WHERE (RequestNum LIKE 'WL%' OR RequestNum LIKE 'RH%') AND RevenueID = 'MM' AND Status IN ('V', 'Y');
INSERT INTO tbOBULResult (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, ExamDate, DoctorID, RadiologistID, TranscribedByID, VerifyByID, RadTech, Interpretation)
SELECT RequestNum, HospNum, IdNum, RevenueID, '0000000001', Description, COALESCE(VerifyDate, TransDate), TransDate, RequestDoctorCode, RadCode, 'RAD02', CASE WHEN Status = 'V' THEN RadCode END, TranscribedBy,
    '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 ' || Description || '\par A single live intrauterine pregnancy.\par IMPRESSION: Normal study.\par}'
FROM tbVizivedurRequests WHERE (RequestNum LIKE 'WL%' OR RequestNum LIKE 'RH%') AND RevenueID = 'OB' AND Status IN ('V', 'Y');
INSERT INTO tbNucLogBook (RequestNum, HospNum, IdNum, RevenueID, ControlNum, Examination, ResultDate, DoctorID, RadiologistID, TranscribedByID, VerifyByID, Interpretation)
SELECT RequestNum, HospNum, IdNum, RevenueID, '0000000001', Description, COALESCE(VerifyDate, TransDate), RequestDoctorCode, RadCode, 'RAD02', CASE WHEN Status = 'V' THEN RadCode END,
    '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 ' || Description || '\par Normal tracer distribution.\par IMPRESSION: Normal study.\par}'
FROM tbVizivedurRequests WHERE (RequestNum LIKE 'WL%' OR RequestNum LIKE 'RH%') AND RevenueID = 'NU' AND Status IN ('V', 'Y');
