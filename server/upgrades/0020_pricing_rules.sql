-- Pricing rules: the department's option mark-up, the holiday calendar of
-- the mark-ups, the ward request's stat mark and station, the film sizes of
-- each department and the dosages of the code search.

-- The option mark-up of a department (DepartmentID = revenue code).
CREATE TABLE tbRadioMarkUpOptions (
    DepartmentID VARCHAR(10) NOT NULL PRIMARY KEY,
    Markup VARCHAR(20),
    Operator VARCHAR(1)
);

-- Holidays of the mark-ups: isFixed "1" marks an annual holiday (it falls on
-- the same month and day every year); Status "1" marks an active row.
CREATE TABLE tbcoHolidays (
    HolidayID {AUTOINC},
    HolidayDate {DATETIME} NOT NULL,
    Description VARCHAR(100),
    isFixed VARCHAR(1),
    Status VARCHAR(1)
);

-- A ward request's stat mark ("Y") and the station that sent it.
ALTER TABLE tbNurseCommunicationFile ADD COLUMN Stat VARCHAR(1);
ALTER TABLE tbNurseCommunicationFile ADD COLUMN stationID VARCHAR(20);

-- Film sizes of each department (revenue = revenue code).
CREATE TABLE tbBuildFilms (
    revenue VARCHAR(10) NOT NULL,
    Code VARCHAR(20) NOT NULL,
    Description VARCHAR(100),
    Used VARCHAR(1),
    PRIMARY KEY (revenue, Code)
);

-- Dosages (code, name and how many times a day).
CREATE TABLE tbCoDosage (
    DosageID VARCHAR(20) NOT NULL PRIMARY KEY,
    Dosage VARCHAR(100),
    Frequency VARCHAR(20)
);
