-- The ward's remarks on an exam request, read as the result's reason for
-- imaging when the request gives none.
ALTER TABLE tbNurseCommunicationFile ADD COLUMN Remarks VARCHAR(500);
