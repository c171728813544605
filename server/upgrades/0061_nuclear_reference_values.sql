-- Reference values of the nuclear-medicine exams: minimum, maximum, normal
-- value, units, guide and the sex they apply to; NucCode numbers the rows.
CREATE TABLE tbNucBuild (
    NucCode INTEGER NOT NULL PRIMARY KEY,
    ItemID VARCHAR(20) NOT NULL,
    MinValue VARCHAR(20),
    MaxValue VARCHAR(20),
    NormalValue VARCHAR(500),
    Units VARCHAR(50),
    Gender VARCHAR(1),
    Guide VARCHAR(500)
);
CREATE INDEX ixNucBuildItem ON tbNucBuild (ItemID);
