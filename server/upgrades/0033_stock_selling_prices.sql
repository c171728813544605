-- The selling prices of a stock item at its location: for admitted patients
-- (SellingPriceIn) and for out-patients (SellingPriceOut).
ALTER TABLE tbInvent ADD COLUMN SellingPriceIn NUMERIC(12,4);
ALTER TABLE tbInvent ADD COLUMN SellingPriceOut NUMERIC(12,4);
