-- needs step 0310
-- Addresses of the demo hospital's catchment, by zip code.
INSERT INTO tbCoAddress (ZipCode, Town, Province) VALUES ('4000', 'SAN PABLO', 'LAGUNA');
INSERT INTO tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA');
INSERT INTO tbCoAddress (ZipCode, Town, Province) VALUES ('4026', 'SANTA ROSA', 'LAGUNA');
INSERT INTO tbCoAddress (ZipCode, Town, Province) VALUES ('4217', 'LIPA', 'BATANGAS');
INSERT INTO tbCoAddress (ZipCode, Town, Province) VALUES ('4200', 'BATANGAS CITY', 'BATANGAS');
INSERT INTO tbCoAddress (ZipCode, Town, Province) VALUES ('1100', 'QUEZON CITY', 'METRO MANILA');
