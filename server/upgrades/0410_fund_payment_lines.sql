-- BILLING: a sponsor-fund payment names the charge row (tbRadioCharges) of
-- the line it pays for, so that cancelling one of two lines of the same item
-- on a slip reverses only that line's payments; a reversal row names the row
-- of the payment it reverses. RequestNum keeps the fund account's sequence
-- number that the payment was posted under.
ALTER TABLE tbPDAFPayment ADD COLUMN ChargeID INTEGER;

-- A payment written before names its line where the visit's slip holds its
-- item under its department on one charge row only. Where the slip holds the
-- item on several rows nothing tells which one the payment paid for: such a
-- payment stays without its line (the cancellation gives it back by amount,
-- see billing/BillingQueries.h).
UPDATE tbPDAFPayment SET ChargeID = (
    SELECT MIN(ch.ChargeID) FROM tbRadioCharges ch
    WHERE ch.IdNum = tbPDAFPayment.IdNum AND ch.RefNum = tbPDAFPayment.RefNum AND ch.ItemID = tbPDAFPayment.ItemID
      AND (ch.RevenueID = tbPDAFPayment.RevenueID OR ch.LineRevenueID = tbPDAFPayment.RevenueID)
      AND ch.ReversalOf IS NULL)
WHERE (
    SELECT COUNT(*) FROM tbRadioCharges ch
    WHERE ch.IdNum = tbPDAFPayment.IdNum AND ch.RefNum = tbPDAFPayment.RefNum AND ch.ItemID = tbPDAFPayment.ItemID
      AND (ch.RevenueID = tbPDAFPayment.RevenueID OR ch.LineRevenueID = tbPDAFPayment.RevenueID)
      AND ch.ReversalOf IS NULL) = 1;
