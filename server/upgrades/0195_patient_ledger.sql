-- The patient ledger's work rows: what spRadio_Ledger prepared for one user
-- (the charge lines of one admission in one section, in ledger order),
-- replaced at each preparation and read by the ledger report.
CREATE TABLE tbRadioLedger (
    UserID VARCHAR(20) NOT NULL,
    LineNo INTEGER NOT NULL,
    PatientType VARCHAR(1),
    IdNum VARCHAR(20),
    RevenueID VARCHAR(10),
    TransDate {DATETIME},
    RefNum VARCHAR(30),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Quantity NUMERIC(12,4),
    Debit NUMERIC(12,2),
    Credit NUMERIC(12,2),
    PreparedAt {DATETIME}
);
CREATE INDEX ixRadioLedgerUser ON tbRadioLedger (UserID, LineNo);

-- BUILD_FILE: the daily rate of a room, as the admitting clients keep it
-- (shown with the patient's room by the ledger window).
ALTER TABLE tbCoRoom ADD COLUMN RoomRate NUMERIC(12,2);
