-- The quantity the cashier was paid for on a receipt's item; null counts as one.
ALTER TABLE tbCashCommunicationFile ADD COLUMN Quantity NUMERIC(12,4);
