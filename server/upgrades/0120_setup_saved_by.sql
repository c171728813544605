-- VIZIVEDUR: the employee who last saved a section's set-up row (the acting
-- employee of the set-up window's save: the confirmed administrator while the
-- section asks for a login on saving, otherwise the logged-in user).
ALTER TABLE tbRadioSetup ADD COLUMN SavedBy VARCHAR(20);
