-- VIZIVEDUR: the films a request's films-used saves have taken out of film
-- stock, per film-size slot (ItemID, the slot's stock code). A correction of
-- the used counts moves the stock by the difference against these, never
-- against counts recorded without a stock movement. Counts recorded before
-- this step are taken as issued, as the saves until now assumed.
CREATE TABLE tbRadioFilmStockIssued (
    RequestNum VARCHAR(30) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Quantity INTEGER NOT NULL,
    PRIMARY KEY (RequestNum, ItemID)
);

INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '1', MAX(Film1) FROM tbRadioFilms WHERE Kind = 'U' AND Film1 > 0 GROUP BY RequestNum;
INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '2', MAX(Film2) FROM tbRadioFilms WHERE Kind = 'U' AND Film2 > 0 GROUP BY RequestNum;
INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '3', MAX(Film3) FROM tbRadioFilms WHERE Kind = 'U' AND Film3 > 0 GROUP BY RequestNum;
INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '4', MAX(Film4) FROM tbRadioFilms WHERE Kind = 'U' AND Film4 > 0 GROUP BY RequestNum;
INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '5', MAX(Film5) FROM tbRadioFilms WHERE Kind = 'U' AND Film5 > 0 GROUP BY RequestNum;
INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '6', MAX(Film6) FROM tbRadioFilms WHERE Kind = 'U' AND Film6 > 0 GROUP BY RequestNum;
INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '7', MAX(Film7) FROM tbRadioFilms WHERE Kind = 'U' AND Film7 > 0 GROUP BY RequestNum;
INSERT INTO tbRadioFilmStockIssued (RequestNum, ItemID, Quantity)
SELECT RequestNum, '8', MAX(Film8) FROM tbRadioFilms WHERE Kind = 'U' AND Film8 > 0 GROUP BY RequestNum;
