-- needs step 0140
-- The demo's film build rows belong to their department's section and are
-- active; two consigned items.
UPDATE tbBuildFilms SET Active = 1,
    GType = (SELECT r.Gtype FROM tbVizivedurRevenues r WHERE r.RevenueID = tbBuildFilms.revenue)
    WHERE GType IS NULL;
INSERT INTO tbInvConsignList (ItemCode, Description) VALUES ('C1001', 'GUIDE WIRE 0.035');
INSERT INTO tbInvCathLabConsignList (ItemCode, Supplier, Userid) VALUES ('C1001', 'MEDISUPPLY', 'ADMIN');
