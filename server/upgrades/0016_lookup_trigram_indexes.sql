-- "Contains" look-ups (a part of a doctor's, employee's or item's name, a
-- part of a file number's hospital number) on PostgreSQL: trigram indexes of
-- the normalised columns, when the pg_trgm extension is there or may be
-- created. Where it is missing or this user may not create it, the step
-- makes no index and succeeds: those look-ups then read their table, as on
-- SQLite. The extension goes into the schema "public" when this user may
-- create it there (so that it outlives any one schema), else into the
-- user's current schema; its operator class is named with its schema.
{ONLY POSTGRESQL} DO $$
DECLARE
    trgm TEXT;
    r RECORD;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm')
       AND EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm') THEN
        -- Two schemas of one database made at once would race to create
        -- it: the second waits until the first has ended, then finds it.
        PERFORM pg_advisory_xact_lock(hashtext('vizivedur pg_trgm'));
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm')
       AND EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm') THEN
        BEGIN
            CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public;
        EXCEPTION WHEN OTHERS THEN
            BEGIN
                CREATE EXTENSION IF NOT EXISTS pg_trgm;
            EXCEPTION WHEN OTHERS THEN
                NULL;
            END;
        END;
    END IF;
    SELECT n.nspname INTO trgm FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
        WHERE e.extname = 'pg_trgm';
    IF trgm IS NULL THEN
        RETURN;
    END IF;
    FOR r IN SELECT * FROM (VALUES
            ('ixCoDoctorLastNameTrgm', 'tbCoDoctor', 'LastName'),
            ('ixCoDoctorFirstNameTrgm', 'tbCoDoctor', 'FirstName'),
            ('ixPasswordMainLastNameTrgm', 'tbPasswordMain', 'LastName'),
            ('ixPasswordMainFirstNameTrgm', 'tbPasswordMain', 'FirstName'),
            ('ixBillExamListingDescTrgm', 'tbBillExamListing', 'Description'),
            ('ixInterpretationDescTrgm', 'tbInterpretationTempMaster', 'Description'),
            ('ixRadFileNumHospNumTrgm', 'tbRadFileNum', 'HospNum')) AS v(ix, tbl, col) LOOP
        EXECUTE format('CREATE INDEX %s ON %s USING gin ((UPPER(REPLACE(COALESCE(%s, %L), %L, %L))) %I.gin_trgm_ops)',
                       r.ix, r.tbl, r.col, '', '`', '''', trgm);
    END LOOP;
END
$$;
