-- One result per request and section. Two workstations saving the first
-- result of a request at the same moment could store it twice; such a
-- request could then never be verified again. The duplicates are settled
-- here, keeping the verified row (then the one with the most edits, then
-- the one stored first); the text of a section row that goes, when it
-- differs from the one kept, is kept in the request's draft history. Then
-- the key makes a second result of a request impossible.

-- The saves and the work-list's report search find a section's row by its
-- request; the settling below does too.
CREATE INDEX ixXRResultRequest ON tbXRResult (RequestNum);
CREATE INDEX ixCTResultRequest ON tbCTResult (RequestNum);
CREATE INDEX ixULResultRequest ON tbULResult (RequestNum);
CREATE INDEX ixMRIResultRequest ON tbMRIResult (RequestNum);
CREATE INDEX ixMammoResultRequest ON tbMammoResult (RequestNum);
CREATE INDEX ixOBULResultRequest ON tbOBULResult (RequestNum);
CREATE INDEX ixNucLogBookRequest ON tbNucLogBook (RequestNum);
CREATE INDEX ixResultMasterRequest ON tbResultMaster (RequestNum);
CREATE INDEX ixVizivedurResultsSettle ON tbVizivedurResults (RequestNum);

-- SQLite: rows are told apart by their rowid.
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbXRResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbXRResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbXRResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbXRResult k WHERE k.rowid = (SELECT c.rowid FROM tbXRResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbXRResult WHERE rowid IN (SELECT a.rowid FROM tbXRResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbXRResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbXRResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbCTResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbCTResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbCTResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbCTResult k WHERE k.rowid = (SELECT c.rowid FROM tbCTResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbCTResult WHERE rowid IN (SELECT a.rowid FROM tbCTResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbCTResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbCTResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbULResult k WHERE k.rowid = (SELECT c.rowid FROM tbULResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbULResult WHERE rowid IN (SELECT a.rowid FROM tbULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbMRIResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMRIResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbMRIResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbMRIResult k WHERE k.rowid = (SELECT c.rowid FROM tbMRIResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbMRIResult WHERE rowid IN (SELECT a.rowid FROM tbMRIResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMRIResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbMRIResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbMammoResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMammoResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbMammoResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbMammoResult k WHERE k.rowid = (SELECT c.rowid FROM tbMammoResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbMammoResult WHERE rowid IN (SELECT a.rowid FROM tbMammoResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMammoResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbMammoResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbOBULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbOBULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbOBULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbOBULResult k WHERE k.rowid = (SELECT c.rowid FROM tbOBULResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbOBULResult WHERE rowid IN (SELECT a.rowid FROM tbOBULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbOBULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbOBULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbNucLogBook a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbNucLogBook GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbNucLogBook b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbNucLogBook k WHERE k.rowid = (SELECT c.rowid FROM tbNucLogBook c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbNucLogBook WHERE rowid IN (SELECT a.rowid FROM tbNucLogBook a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbNucLogBook GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbNucLogBook b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbResultMaster a
    WHERE a.RequestNum || '|' || COALESCE(a.RevenueID, '') IN (SELECT RequestNum || '|' || COALESCE(RevenueID, '')
        FROM tbResultMaster GROUP BY RequestNum, COALESCE(RevenueID, '') HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbResultMaster b WHERE b.RequestNum = a.RequestNum AND COALESCE(b.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbResultMaster k WHERE k.rowid = (SELECT c.rowid FROM tbResultMaster c WHERE c.RequestNum = a.RequestNum AND COALESCE(c.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.rowid LIMIT 1)), '');
{ONLY SQLITE} DELETE FROM tbResultMaster WHERE rowid IN (SELECT a.rowid FROM tbResultMaster a
    WHERE a.RequestNum || '|' || COALESCE(a.RevenueID, '') IN (SELECT RequestNum || '|' || COALESCE(RevenueID, '')
        FROM tbResultMaster GROUP BY RequestNum, COALESCE(RevenueID, '') HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbResultMaster b WHERE b.RequestNum = a.RequestNum AND COALESCE(b.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.rowid LIMIT 1));
{ONLY SQLITE} DELETE FROM tbVizivedurResults WHERE rowid IN (SELECT a.rowid FROM tbVizivedurResults a
    WHERE a.RequestNum || '|' || COALESCE(a.RevenueID, '') IN (SELECT RequestNum || '|' || COALESCE(RevenueID, '')
        FROM tbVizivedurResults GROUP BY RequestNum, COALESCE(RevenueID, '') HAVING COUNT(*) > 1)
    AND a.rowid <> (SELECT b.rowid FROM tbVizivedurResults b WHERE b.RequestNum = a.RequestNum AND COALESCE(b.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, COALESCE(b.EditCount, 0) DESC, b.rowid LIMIT 1));

-- PostgreSQL: rows are told apart by their ctid.
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbXRResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbXRResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbXRResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbXRResult k WHERE k.ctid = (SELECT c.ctid FROM tbXRResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbXRResult WHERE ctid IN (SELECT a.ctid FROM tbXRResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbXRResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbXRResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbCTResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbCTResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbCTResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbCTResult k WHERE k.ctid = (SELECT c.ctid FROM tbCTResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbCTResult WHERE ctid IN (SELECT a.ctid FROM tbCTResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbCTResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbCTResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbULResult k WHERE k.ctid = (SELECT c.ctid FROM tbULResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbULResult WHERE ctid IN (SELECT a.ctid FROM tbULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbMRIResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMRIResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbMRIResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbMRIResult k WHERE k.ctid = (SELECT c.ctid FROM tbMRIResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbMRIResult WHERE ctid IN (SELECT a.ctid FROM tbMRIResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMRIResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbMRIResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbMammoResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMammoResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbMammoResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbMammoResult k WHERE k.ctid = (SELECT c.ctid FROM tbMammoResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbMammoResult WHERE ctid IN (SELECT a.ctid FROM tbMammoResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbMammoResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbMammoResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbOBULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbOBULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbOBULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbOBULResult k WHERE k.ctid = (SELECT c.ctid FROM tbOBULResult c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbOBULResult WHERE ctid IN (SELECT a.ctid FROM tbOBULResult a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbOBULResult GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbOBULResult b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbNucLogBook a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbNucLogBook GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbNucLogBook b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbNucLogBook k WHERE k.ctid = (SELECT c.ctid FROM tbNucLogBook c WHERE c.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbNucLogBook WHERE ctid IN (SELECT a.ctid FROM tbNucLogBook a
    WHERE a.RequestNum IN (SELECT RequestNum FROM tbNucLogBook GROUP BY RequestNum HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbNucLogBook b WHERE b.RequestNum = a.RequestNum
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} INSERT INTO tbRadioResultHistory (RequestNum, RevenueID, HospNum, Kind, EntryNo, Interpretation,
        RadiologistID, SavedBy, SaveDate)
    SELECT a.RequestNum, COALESCE(a.RevenueID, (SELECT q.RevenueID FROM tbVizivedurRequests q WHERE q.RequestNum = a.RequestNum), ''),
        a.HospNum, 'Draft ',
        COALESCE((SELECT MAX(h.EntryNo) FROM tbRadioResultHistory h WHERE h.RequestNum = a.RequestNum AND h.Kind = 'Draft '), 0) + 1,
        a.Interpretation, a.RadiologistID, a.TranscribedByID, a.ResultDate
    FROM tbResultMaster a
    WHERE a.RequestNum || '|' || COALESCE(a.RevenueID, '') IN (SELECT RequestNum || '|' || COALESCE(RevenueID, '')
        FROM tbResultMaster GROUP BY RequestNum, COALESCE(RevenueID, '') HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbResultMaster b WHERE b.RequestNum = a.RequestNum AND COALESCE(b.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1)
    AND COALESCE(a.Interpretation, '') <> COALESCE((SELECT k.Interpretation FROM tbResultMaster k WHERE k.ctid = (SELECT c.ctid FROM tbResultMaster c WHERE c.RequestNum = a.RequestNum AND COALESCE(c.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(c.VerifyByID, '') <> '' THEN 0 ELSE 1 END, c.ctid LIMIT 1)), '');
{ONLY POSTGRESQL} DELETE FROM tbResultMaster WHERE ctid IN (SELECT a.ctid FROM tbResultMaster a
    WHERE a.RequestNum || '|' || COALESCE(a.RevenueID, '') IN (SELECT RequestNum || '|' || COALESCE(RevenueID, '')
        FROM tbResultMaster GROUP BY RequestNum, COALESCE(RevenueID, '') HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbResultMaster b WHERE b.RequestNum = a.RequestNum AND COALESCE(b.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, b.ctid LIMIT 1));
{ONLY POSTGRESQL} DELETE FROM tbVizivedurResults WHERE ctid IN (SELECT a.ctid FROM tbVizivedurResults a
    WHERE a.RequestNum || '|' || COALESCE(a.RevenueID, '') IN (SELECT RequestNum || '|' || COALESCE(RevenueID, '')
        FROM tbVizivedurResults GROUP BY RequestNum, COALESCE(RevenueID, '') HAVING COUNT(*) > 1)
    AND a.ctid <> (SELECT b.ctid FROM tbVizivedurResults b WHERE b.RequestNum = a.RequestNum AND COALESCE(b.RevenueID, '') = COALESCE(a.RevenueID, '')
        ORDER BY CASE WHEN COALESCE(b.VerifyByID, '') <> '' THEN 0 ELSE 1 END, COALESCE(b.EditCount, 0) DESC, b.ctid LIMIT 1));

DROP INDEX ixVizivedurResultsSettle;
CREATE UNIQUE INDEX ixVizivedurResultsRequest ON tbVizivedurResults (RequestNum, RevenueID);
