-- Every e-mail of a result that the mail server took: the request, the
-- patient, the section, who sent it and when. The release mark cannot tell an
-- e-mailed result from a printed one (printing marks it released too), so the
-- work-list reads this table to say whether a result was already sent.
CREATE TABLE tbRISResultEmails (
    EmailID {AUTOINC},
    RequestNum VARCHAR(30) NOT NULL,
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    RevenueID VARCHAR(10),
    SentBy VARCHAR(20),
    SentDate {DATETIME}
);
CREATE INDEX ixRISResultEmailsRequest ON tbRISResultEmails (RequestNum, HospNum);

-- Only an e-mail writes the mark "2": such requests were e-mailed before
-- this table was kept (when is not known).
INSERT INTO tbRISResultEmails (RequestNum, HospNum, IdNum, RevenueID)
    SELECT RequestNum, HospNum, IdNum, RevenueID FROM tbVizivedurRequests WHERE isReleased = '2';

-- Numbered settings 17 and 18 are the result e-mail's closing text and its
-- sender; the shipped closing text ended the message in mid-sentence.
UPDATE tbrissettings SET SettingName = 'E-Mail Closing Text' WHERE SettingID = 17 AND SettingName = 'E-Mail Prefix Text';
UPDATE tbrissettings SET SettingValue = 'The result of your examination is attached as a PDF file.'
    WHERE SettingID = 17 AND SettingValue = 'Result of your examination: ';
UPDATE tbrissettings SET SettingName = 'E-Mail Sender' WHERE SettingID = 18 AND SettingName = 'E-Mail Text';
