-- Earlier texts of a result: every stored draft (Kind "Draft ") and every
-- verified text replaced by an edit (Kind "Version"), with who saved it and
-- why, for the draft-history and versions lists.
CREATE TABLE tbRadioResultHistory (
    HistoryID {AUTOINC},
    RequestNum VARCHAR(30) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    HospNum VARCHAR(20),
    Kind VARCHAR(10) NOT NULL,
    EntryNo INTEGER,
    Interpretation TEXT,
    RadiologistID VARCHAR(20),
    SavedBy VARCHAR(20),
    SaveDate {DATETIME},
    Reason VARCHAR(500),
    ReasonCategory VARCHAR(100),
    OtherCategory VARCHAR(200)
);
