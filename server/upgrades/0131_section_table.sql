-- VIZIVEDUR: what the section table editor keeps of a section beside its row
-- of tbVizivedurRevenues: the start-up description, the "Common" mark (items
-- displayed at start-up) and the stock location of its revenue code.
CREATE TABLE tbVizivedurRevenueDetails (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    Common VARCHAR(1),
    LocationID VARCHAR(20)
);

-- BUILD_FILE: the stock location of a revenue code (offered with the code
-- when a section is tied to it).
ALTER TABLE tbCoRevenueCode ADD COLUMN LocationID VARCHAR(20);
