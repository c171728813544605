-- The result-format list: one row per section number (Gtype, as in
-- tbVizivedurRevenues) with the text the list shows.
CREATE TABLE tbRadioResultFormat (
    Gtype VARCHAR(5) NOT NULL PRIMARY KEY,
    Format VARCHAR(100) NOT NULL
);
