-- The patient's photo on the master record (the bytes of a JPEG or PNG
-- file), printed on the radiology request form where the site asks for it.
ALTER TABLE tbMaster ADD COLUMN Photo {BLOB};
