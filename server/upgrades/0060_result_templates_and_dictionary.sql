-- Result templates carry the section they are filed under, the exam they
-- belong to and the equipment text; further exams link to a template.
ALTER TABLE tbRadInterpretations ADD COLUMN SectionID VARCHAR(20);
ALTER TABLE tbRadInterpretations ADD COLUMN ExamCode VARCHAR(20);
ALTER TABLE tbRadInterpretations ADD COLUMN Equipment VARCHAR(100);
CREATE INDEX ixRadInterpretationsCode ON tbRadInterpretations (RevenueID, code);

CREATE TABLE tbBuildInterpretExamCode (
    ItemID VARCHAR(20) NOT NULL,
    Description VARCHAR(200),
    InterpretCode VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL
);

-- The spell checker's dictionary, one list for every department: the word
-- and its 4-character sound code (suggestions are looked up by the code);
-- words are compared without regard to letter case.
CREATE TABLE Dictionary (
    Word VARCHAR(100),
    Soundex VARCHAR(4)
);
CREATE INDEX ixDictionaryWord ON Dictionary (UPPER(Word));
CREATE INDEX ixDictionarySoundex ON Dictionary (Soundex);
