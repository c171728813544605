-- needs step 0067 0068
-- Result printing in the demo: the e-mail address the verified CT result
-- R1003 of patient L0001 goes to, and the CT section's print template for
-- template-section printing (numbered setting 38 = 2).
INSERT INTO tbRISPatientEmailAddresses (HospNum, EmailAddress, SortOrder) VALUES ('L0001', 'juan.delacruz@example.org', 1);
INSERT INTO tbRadioPrintTemplate (RevenueID, Header, Header2, Header3, Footer1, Footer2, Footer3, Footer4, Footer5, Footer6) VALUES ('CT',
 '{\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\pard\qc\f0\b\fs24 Demo General Hospital\par\b0\fs18 1 Hospital Road, Demo City\par\b\fs20 C.T. SCAN SECTION\par MEDICAL IMAGING REPORT\par}',
 '{\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\f0\fs16\b PATIENT:\b0  DELA CRUZ, JUAN SANTOS\par}',
 '{\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\f0\fs16\b EXAM:\b0  CT SCAN CHEST\par}',
 '{\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\pard\qc\f0\b\fs18 -END OF REPORT-\par}',
 '{\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\pard\qc\f0\b\fs18 MARIA SANTOS, M.D.\par\b0 Chief Radiologist\par}',
 '', '', '', '');
