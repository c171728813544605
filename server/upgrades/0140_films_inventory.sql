-- Films and supplies inventory.
--
-- What a request's film inventory records beside its counts (the counts are
-- rows of tbRadioFilms: kind "U" films used, "W" films spoiled): the exam,
-- the causes of spoilage, where the films are kept, the technologist, when
-- the exam was done and the employee who saved it. One row per request and
-- section number.
CREATE TABLE tbRadioFilmInventory (
    RequestNum VARCHAR(30) NOT NULL,
    GType VARCHAR(5) NOT NULL,
    ExamCode VARCHAR(20),
    WastageCause VARCHAR(4000),
    Location VARCHAR(5),
    RadTechCode VARCHAR(20),
    DateDone {DATETIME},
    EmployeeID VARCHAR(20),
    UpdateDate {DATETIME},
    PRIMARY KEY (RequestNum, GType)
);

-- The films and results released to the patient: when, by which
-- technologist, to whom and what (film only, result only, film and result).
CREATE TABLE tbRadioFilmsReleased (
    RequestNum VARCHAR(30) NOT NULL,
    GType VARCHAR(5) NOT NULL,
    FilmsReleased {DATETIME},
    filmsusercode VARCHAR(20),
    FilmsReceivedBy VARCHAR(1000),
    FilmOnly VARCHAR(1),
    ResultOnly VARCHAR(1),
    FilmResult VARCHAR(1),
    UpdateDate {DATETIME},
    PRIMARY KEY (RequestNum, GType)
);

-- Film-folder loans: one row per request lent. A loan by folder lends
-- several requests at once; its rows share LoanGroup and come back together.
-- A request has at most one open loan (no return date) per department, also
-- when two workstations lend it at the same time.
CREATE TABLE tbRadioBorrowedFilms (
    LoanID {AUTOINC},
    LoanGroup INTEGER NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    RequestNum VARCHAR(30) NOT NULL,
    BorrowedBy VARCHAR(50),
    BorrowerCode VARCHAR(20),
    Location VARCHAR(50),
    BorrowedDate {DATETIME},
    BorrowedUser VARCHAR(20),
    ByFolder VARCHAR(1),
    ReturnedBy VARCHAR(50),
    ReturnerCode VARCHAR(20),
    ReturnedDate {DATETIME},
    ReturnedUser VARCHAR(20)
);
CREATE INDEX ixRadioBorrowedFilmsRequest ON tbRadioBorrowedFilms (RevenueID, RequestNum);
CREATE UNIQUE INDEX uxRadioBorrowedFilmsOpen ON tbRadioBorrowedFilms (RevenueID, RequestNum)
    WHERE ReturnedDate IS NULL;

-- The film build table by section number, with its active flag; the rows a
-- department already has belong to its section and are active.
ALTER TABLE tbBuildFilms ADD COLUMN GType VARCHAR(5);
ALTER TABLE tbBuildFilms ADD COLUMN Active INTEGER;
UPDATE tbBuildFilms SET Active = 1,
    GType = (SELECT r.Gtype FROM tbVizivedurRevenues r WHERE r.RevenueID = tbBuildFilms.revenue);

-- Items held on consignment: the general list and the cath-lab list.
CREATE TABLE tbInvConsignList (
    ItemCode VARCHAR(30) NOT NULL PRIMARY KEY,
    Description VARCHAR(200)
);
CREATE TABLE tbInvCathLabConsignList (
    ItemCode VARCHAR(30) NOT NULL PRIMARY KEY,
    Supplier VARCHAR(100),
    Userid VARCHAR(20)
);
