-- Walk-in patients registered by the department under walk-in hospital
-- numbers of its own.
--
-- The walk-in counter: one row holding the last number given out (lastopd,
-- its prefix character included) and the number part alone (transnum). The
-- prefix is whatever the row's number starts with.
CREATE TABLE tbLastWalkInNum (
    lastopd VARCHAR(20),
    transnum VARCHAR(20)
);
INSERT INTO tbLastWalkInNum (lastopd, transnum) VALUES ('W0', '0');

-- One row per registered walk-in patient, keyed by the walk-in number; the
-- patient's master record (tbMaster) is written with it, so that the patient
-- pickers find him.
CREATE TABLE tbCashPatient (
    Hospnum VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    HouseStreet VARCHAR(100),
    Barangay VARCHAR(60),
    ZipCode VARCHAR(10),
    BirthDate {DATETIME},
    CivilStatus VARCHAR(5),
    Age VARCHAR(10),
    Sex VARCHAR(1)
);
