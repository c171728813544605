-- Each fill of the print work table is a print job of its own: its rows carry
-- the job's key while the print or e-mail that made them runs, and the
-- report reads that job's rows only. Two prints or e-mails of one visit under
-- one user key (every e-mail's "AdminEmail", one user on two workstations)
-- no longer remove or read each other's rows. A job's key starts with the
-- server's time of the fill ("yyyyMMddHHmmss-"); the key is cleared when the
-- job ends, and rows without one are the user's earlier rows of the visit,
-- kept until the user's next fill of the visit as before.
ALTER TABLE tbRadioResult ADD COLUMN PrintJob VARCHAR(50);
CREATE INDEX ixRadioResultPrintJob ON tbRadioResult (PrintJob);
