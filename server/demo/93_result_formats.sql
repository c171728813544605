-- needs step 0075
-- The result-format list of the demo: one row per standard section.
INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('1', 'CT SCAN RESULT');
INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('2', 'X-RAY RESULT');
INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('3', 'ULTRASOUND RESULT');
INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('4', 'MRI RESULT');
INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('5', 'MAMMOGRAPHY RESULT');
INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('6', 'OB ULTRASOUND RESULT');
INSERT INTO tbRadioResultFormat (Gtype, Format) VALUES ('7', 'NUCLEAR MEDICINE RESULT');
