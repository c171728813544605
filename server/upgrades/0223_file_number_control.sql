-- The file-number register's running control number: each stored number
-- gets the next one; the number offered in place of another patient's is
-- built from it. Numbers already stored are numbered in section and
-- hospital-number order.
ALTER TABLE tbRadFileNum ADD COLUMN ControlNum BIGINT;
UPDATE tbRadFileNum SET ControlNum = n.rn
FROM (SELECT RevenueID, HospNum, ROW_NUMBER() OVER (ORDER BY RevenueID, HospNum) AS rn FROM tbRadFileNum) n
WHERE n.RevenueID = tbRadFileNum.RevenueID AND n.HospNum = tbRadFileNum.HospNum;
