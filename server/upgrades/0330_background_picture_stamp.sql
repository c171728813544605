-- The SHA-256 (hex) of the stored background picture, written with it: a
-- workstation keeps its cached copy only while that copy's bytes have this
-- stamp (and the stored picture's length), so a picture stored later
-- replaces every cached one. Pictures stored before carry none and are read
-- from the table until they are stored again.
ALTER TABLE tbRadBG ADD COLUMN BGHash VARCHAR(64);
