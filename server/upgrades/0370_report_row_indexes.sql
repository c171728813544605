-- The report families read the charge lines and fees of a range of days and
-- a request's charge lines: indexes for those reads, so that a report reads
-- its days' rows only.
CREATE INDEX ixRadioChargesTransDate ON tbRadioCharges (TransDate);
CREATE INDEX ixRadioChargesRequestNum ON tbRadioCharges (RequestNum);
CREATE INDEX ixRadioDoctorFeesTransDate ON tbRadioDoctorFees (TransDate);
