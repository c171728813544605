-- The addresses the code search lists for the walk-in registration and the
-- walk-in master file: one row per zip code with its town and province. A
-- walk-in patient keeps the zip code (tbCashPatient.ZipCode); his master
-- record takes the town and province from here.
CREATE TABLE tbCoAddress (
    ZipCode VARCHAR(10) NOT NULL PRIMARY KEY,
    Town VARCHAR(60),
    Province VARCHAR(60)
);
