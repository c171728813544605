-- Demo users. Passwords are scrambled when the demo is loaded:
-- ADMIN / admin (administrator), RAD01 / rad01 (radiologist), TECH01 / tech01.
INSERT INTO tbPasswordMain VALUES ('ADMIN', 'ADMINISTRATOR', 'SYSTEM', 'D', 'ADM', 'IMG', '{SCRAMBLE:admin}', 'AS');
INSERT INTO tbPasswordMain VALUES ('RAD01', 'SANTOS', 'MARIA', 'LOPEZ', 'MLS', 'IMG', '{SCRAMBLE:rad01}', '');
INSERT INTO tbPasswordMain VALUES ('TECH01', 'REYES', 'JUAN', 'CRUZ', 'JCR', 'IMG', '{SCRAMBLE:tech01}', '');
INSERT INTO tbPasswordMain VALUES ('NUR01', 'GARCIA', 'ANA', 'PEREZ', 'AGP', 'NUR', '{SCRAMBLE:nur01}', '');
