-- VIZIVEDUR: the department's quantitative measurement rows the result
-- tables window lists for typing values: two measurements a row, each a
-- caption, a value and a normal value.
CREATE TABLE tbResultQuantitativeMeasurements (
    ResultCaption VARCHAR(60),
    Val VARCHAR(30),
    Normal VARCHAR(60),
    ResultCaption2 VARCHAR(60),
    Values2 VARCHAR(30),
    Normal2 VARCHAR(60)
);
