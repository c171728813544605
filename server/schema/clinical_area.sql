-- Database CLINICAL_AREA: charge-slip counters of the site that numbers by revenue code.
CREATE TABLE tbChargeSlipSetup (
    RevenueID VARCHAR(10) NOT NULL PRIMARY KEY,
    IPDSlip INTEGER,
    OPDSlip INTEGER
);
