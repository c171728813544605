-- Where the sections of the own result layout stand on a page, in twips, per
-- layout mode ('0' preview, '1' printer) and department; RevenueID '*' is the
-- row of every department that has none of its own.
CREATE TABLE tbRadioPrintAlignment (
    LayoutMode VARCHAR(1) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    DLeftMargin INTEGER, DTopMargin INTEGER, DRightMargin INTEGER, DBottomMargin INTEGER,
    BodyLeftMargin INTEGER, BodyTopMargin INTEGER, BodyRightMargin INTEGER, BodyBottomMargin INTEGER,
    HTop INTEGER, HP1Top INTEGER, HP1Right INTEGER, HP2Top INTEGER, HP2Left INTEGER, HP2Right INTEGER,
    HPL1Top INTEGER, HPL1Bottom INTEGER, HPL1Left INTEGER, HPL1Right INTEGER,
    HPL2Top INTEGER, HPL2Left INTEGER, HPL2Right INTEGER,
    F1Top INTEGER, F1bottom INTEGER, F2Top INTEGER, F2Right INTEGER, F3Top INTEGER, F3Left INTEGER,
    F4Top INTEGER, F4Bottom INTEGER, F5Top INTEGER, F6Top INTEGER,
    PRIMARY KEY (LayoutMode, RevenueID)
);
-- The default page: letterhead and logos above the top margin, the patient and
-- request blocks side by side under the letterhead, the body below them, the
-- end-of-report line and the signatures above the disclaimer, draft notice and
-- print-date line at the foot of every page. The preview's pages are A4, the
-- printer's Letter (A4 at some sites), so the footers of the preview stand lower.
INSERT INTO tbRadioPrintAlignment VALUES ('0', '*', 0, 2500, 0, 1900, 0, 0, 0, 0,
    800, 1150, 5650, 1150, 3500, -400, 800, 0, 0, 8100, 800, 8100, 0,
    9600, 0, 10300, 4800, 10300, 4800, 12250, 0, 12900, 13450);
INSERT INTO tbRadioPrintAlignment VALUES ('1', '*', 0, 2500, 0, 1900, 0, 0, 0, 0,
    800, 1150, 5950, 1150, 3500, -400, 800, 0, 0, 8100, 800, 8100, 0,
    8600, 0, 9300, 4800, 9300, 4800, 11250, 0, 11900, 12450);
