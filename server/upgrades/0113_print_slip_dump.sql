-- VIZIVEDUR: charge slips printed for a visit by a user, kept so that the
-- assessment window can print the saved slips again.
CREATE TABLE tbDumpPrintSlipDetails (
    RequestNum VARCHAR(30) NOT NULL,
    IdNum VARCHAR(20),
    RevenueID VARCHAR(10),
    UserID VARCHAR(20)
);
CREATE INDEX ixDumpPrintSlipDetailsIdNum ON tbDumpPrintSlipDetails (IdNum, UserID);
