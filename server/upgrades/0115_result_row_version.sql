-- Who stored a result's text last and when, and a stamp that changes with
-- every store (a value of the key counter "ResultRowVersion", never reused):
-- a result window stores only over the stamp it loaded. Rows stored before
-- carry no stamp (read as 0).
ALTER TABLE tbVizivedurResults ADD COLUMN RowVersion INTEGER;
ALTER TABLE tbVizivedurResults ADD COLUMN SavedBy VARCHAR(20);
ALTER TABLE tbVizivedurResults ADD COLUMN SaveDate {DATETIME};

-- The plain text of each stored result, for the work-list's report-body
-- search (the rich text holds markup). Rows stored without it get it from
-- their rich text when the search next reads the table.
ALTER TABLE tbXRResult ADD COLUMN InterpretationText TEXT;
ALTER TABLE tbCTResult ADD COLUMN InterpretationText TEXT;
ALTER TABLE tbULResult ADD COLUMN InterpretationText TEXT;
ALTER TABLE tbMRIResult ADD COLUMN InterpretationText TEXT;
ALTER TABLE tbMammoResult ADD COLUMN InterpretationText TEXT;
ALTER TABLE tbOBULResult ADD COLUMN InterpretationText TEXT;
ALTER TABLE tbNucLogBook ADD COLUMN InterpretationText TEXT;
ALTER TABLE tbResultMaster ADD COLUMN InterpretationText TEXT;
