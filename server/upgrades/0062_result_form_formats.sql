-- Result form formats of a department: a format code, its description and
-- whether it is active ("1"). An exam's format is tbBillExamListing.FORMTYPE.
CREATE TABLE tbRadioFormFormats (
    FormType VARCHAR(10) NOT NULL,
    FormDescription VARCHAR(200),
    Active VARCHAR(1),
    RevenueID VARCHAR(10)
);
CREATE INDEX ixRadioFormFormatsType ON tbRadioFormFormats (FormType);
