-- Sections that have cleared an admission for discharge: no further charges
-- of the section may be entered for it (RecordStatus true: cleared).
CREATE TABLE tbRadioClearance (
    IdNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    RecordStatus VARCHAR(10),
    ClearedDate {DATETIME}
);
CREATE INDEX ixRadioClearanceIdNum ON tbRadioClearance (IdNum);
