-- Late charges of billed accounts: each receivable entry saved for an
-- account after its bill was made updates the account's row here, so the
-- billing office sees that charges came after the bill.
CREATE TABLE tbReceivableOtherInfo (
    IdNum VARCHAR(20) NOT NULL PRIMARY KEY,
    LateCharges INTEGER NOT NULL,
    Mode VARCHAR(5),
    LastUpdate {DATETIME}
);
