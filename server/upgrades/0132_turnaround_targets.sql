-- VIZIVEDUR: the result turnaround-time target of an exam in a section:
-- hours and minutes for a complicated (In) and an uncomplicated (Out) case,
-- whether it is active, and who saved it last.
CREATE TABLE tbBuildTAT (
    revenueid VARCHAR(10) NOT NULL,
    itemid VARCHAR(20) NOT NULL,
    InHours VARCHAR(10),
    InMinutes VARCHAR(10),
    OutHours VARCHAR(10),
    OutMinutes VARCHAR(10),
    Active VARCHAR(1),
    SavedBy VARCHAR(20),
    PRIMARY KEY (revenueid, itemid)
);
