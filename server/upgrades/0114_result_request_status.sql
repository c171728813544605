-- One naming of the per-section result tables: the revenue row of each
-- standard section names the table its results are written to (by the
-- section keyword), so that the work-list's report search and the release
-- marks read the same table the result saves write. Any other section's
-- results are rows of the shared table tbResultMaster.
UPDATE tbVizivedurRevenues SET resultTableName = 'tbXRResult' WHERE UPPER(TRIM(COALESCE(Form, ''))) = 'XRAY';
UPDATE tbVizivedurRevenues SET resultTableName = 'tbCTResult' WHERE UPPER(TRIM(COALESCE(Form, ''))) = 'CTSCAN';
UPDATE tbVizivedurRevenues SET resultTableName = 'tbULResult' WHERE UPPER(TRIM(COALESCE(Form, ''))) = 'ULTRA';
UPDATE tbVizivedurRevenues SET resultTableName = 'tbMRIResult' WHERE UPPER(TRIM(COALESCE(Form, ''))) = 'MRI';
UPDATE tbVizivedurRevenues SET resultTableName = 'tbMammoResult' WHERE UPPER(TRIM(COALESCE(Form, ''))) = 'MAMMO';
UPDATE tbVizivedurRevenues SET resultTableName = 'tbOBULResult' WHERE UPPER(TRIM(COALESCE(Form, ''))) = 'OBULTRA';
UPDATE tbVizivedurRevenues SET resultTableName = 'tbNucLogBook' WHERE UPPER(TRIM(COALESCE(Form, ''))) = 'NUCLEAR';
UPDATE tbVizivedurRevenues SET resultTableName = 'tbResultMaster'
    WHERE UPPER(TRIM(COALESCE(Form, ''))) NOT IN ('XRAY', 'CTSCAN', 'ULTRA', 'MRI', 'MAMMO', 'OBULTRA', 'NUCLEAR');
