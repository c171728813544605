-- VIZIVEDUR: the result turnaround-time target of an exam in a section:
-- hours and minutes for a complicated (In) and an uncomplicated (Out) case,
-- whether it is active, and who saved it last (UserID).
CREATE TABLE tbBuildTAT (
    itemid VARCHAR(20) NOT NULL,
    revenueid VARCHAR(10) NOT NULL,
    InHours INTEGER,
    InMinutes INTEGER,
    OutHours INTEGER,
    OutMinutes INTEGER,
    Active VARCHAR(1),
    UserID VARCHAR(20),
    PRIMARY KEY (itemid, revenueid)
);
