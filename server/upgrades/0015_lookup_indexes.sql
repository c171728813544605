-- Indexes of the look-ups. A typed text is compared case-insensitively, a
-- backtick read as an apostrophe and a null as empty text, so each searched
-- column is indexed in that normalised form: an exact look-up compares it
-- with "=", a "starts with" look-up with a range of it (compared by its
-- bytes, so that the range holds exactly the texts with that start, whatever
-- the database's collation). The expression indexes need nothing of the
-- programs that write the rows.

-- Patients: by last name (in the order the listings show them, so that a
-- listing's first rows need no sort of the others), by hospital number.
CREATE INDEX ixMasterLastNameKey ON tbMaster ((UPPER(REPLACE(COALESCE(LastName, ''), '`', '''')){BYTEWISE}), FirstName, HospNum);
CREATE INDEX ixMasterHospNumKey ON tbMaster ((UPPER(REPLACE(COALESCE(HospNum, ''), '`', '''')){BYTEWISE}));

-- Visits and admissions: by number, and a patient's own.
CREATE INDEX ixOutPatientIdNumKey ON tbOutPatient ((UPPER(REPLACE(COALESCE(IdNum, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixOutPatientHospNum ON tbOutPatient (HospNum);
CREATE INDEX ixPatientIdNumKey ON tbPatient ((UPPER(REPLACE(COALESCE(IdNum, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixPatientHospNum ON tbPatient (HospNum);

-- File numbers: by number, in the lists' order, a patient's own, a
-- section's highest.
CREATE INDEX ixRadFileNumKey ON tbRadFileNum ((UPPER(REPLACE(COALESCE(FileNum, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixRadFileNumOrder ON tbRadFileNum (FileNum, RevenueID, HospNum);
CREATE INDEX ixRadFileNumHospNum ON tbRadFileNum (HospNum, RevenueID);
CREATE INDEX ixRadFileNumRevenue ON tbRadFileNum (RevenueID, FileNum);

-- Requests: by request number, charge slip, admission number; a patient's
-- and a charge slip's own.
CREATE INDEX ixRequestsRequestNumKey ON tbVizivedurRequests ((UPPER(REPLACE(COALESCE(RequestNum, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixRequestsRefNumKey ON tbVizivedurRequests ((UPPER(REPLACE(COALESCE(RefNum, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixRequestsIdNumKey ON tbVizivedurRequests ((UPPER(REPLACE(COALESCE(IdNum, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixRequestsHospNum ON tbVizivedurRequests (HospNum);
CREATE INDEX ixRequestsRefNum ON tbVizivedurRequests (RefNum);

-- Doctors, employees and price-list items by the start of their code.
CREATE INDEX ixCoDoctorIdKey ON tbCoDoctor ((UPPER(REPLACE(COALESCE(DoctorID, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixPasswordMainIdKey ON tbPasswordMain ((UPPER(REPLACE(COALESCE(EmployeeID, ''), '`', '''')){BYTEWISE}));
CREATE INDEX ixBillExamListingItemKey ON tbBillExamListing ((UPPER(REPLACE(COALESCE(ItemID, ''), '`', '''')){BYTEWISE}));
