-- The department's print template for template-section printing: header,
-- second and third header parts and six footers, as rich text.
CREATE TABLE tbRadioPrintTemplate (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    Header TEXT,
    Header2 TEXT,
    Header3 TEXT,
    Footer1 TEXT,
    Footer2 TEXT,
    Footer3 TEXT,
    Footer4 TEXT,
    Footer5 TEXT,
    Footer6 TEXT
);
