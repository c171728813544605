-- The technologist of each exam of a charge reference, as the departmental
-- technologist list of site VX keeps it (written by that site's other
-- clients; the result window reads it when it opens a request).
CREATE TABLE RadioRadTech (
    RefNum VARCHAR(20),
    ItemID VARCHAR(20),
    RadTech VARCHAR(20)
);
CREATE INDEX ixRadioRadTechRef ON RadioRadTech (RefNum, ItemID);
