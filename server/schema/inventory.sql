-- Database INVENTORY: stock locations, items and stock on hand.

CREATE TABLE tbInvLocation (
    LocationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    InventoryType VARCHAR(10)
);

CREATE TABLE tbInvMaster (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(200),
    Unrestricted VARCHAR(1)
);

-- Stock per item and location.
CREATE TABLE tbInvent (
    ItemID VARCHAR(20) NOT NULL,
    LocationID VARCHAR(10) NOT NULL,
    OnHand NUMERIC(14,4),
    PRIMARY KEY (ItemID, LocationID)
);

-- Socialized selling prices per location, item and room class.
CREATE TABLE tbInvSocialize (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    RoomClassID VARCHAR(5) NOT NULL,
    SellingPriceIn NUMERIC(12,4),
    SellingPriceOut NUMERIC(12,4)
);

-- Inventory-wide switches.
CREATE TABLE tbInvSwitch (
    IDKey VARCHAR(10) NOT NULL PRIMARY KEY,
    KeyValue VARCHAR(10)
);

-- Stock movements posted through the drug library (stock cards).
CREATE TABLE tbInvStockCard (
    StockCardID {AUTOINC},
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    ItemID VARCHAR(20),
    TransDate VARCHAR(20),
    RefNum VARCHAR(30),
    Quantity NUMERIC(14,4),
    Amount NUMERIC(14,4),
    UserID VARCHAR(20),
    TransType VARCHAR(10),
    RequestedByID VARCHAR(20),
    LocationID VARCHAR(10),
    RoomID VARCHAR(20),
    DeptCode VARCHAR(10),
    TransFlag VARCHAR(10),
    RequestNum VARCHAR(30),
    MovementCode VARCHAR(5),
    ExtraAmount VARCHAR(20)
);
