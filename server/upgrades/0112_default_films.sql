-- VIZIVEDUR: the films and supplies an exam uses by default; the assessment
-- window adds the first one as a supply line when the department keeps its
-- films on a stock card.
CREATE TABLE tbInvDefaultFilm (
    ItemID VARCHAR(20) NOT NULL,
    DepartmentID VARCHAR(10) NOT NULL,
    RevenueID VARCHAR(10),
    FilmCode VARCHAR(20)
);
CREATE INDEX ixInvDefaultFilmItem ON tbInvDefaultFilm (ItemID, DepartmentID);
