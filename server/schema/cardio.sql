-- Database CARDIO: request items of the cardiology requests.
CREATE TABLE tbHrtRequestItems (
    ItemLineID {AUTOINC},
    RequestNum VARCHAR(30),
    RevenueID VARCHAR(10),
    TransDate VARCHAR(30),
    HospNum VARCHAR(20),
    IdNum VARCHAR(20),
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    Quantity NUMERIC(14,4),
    Amount NUMERIC(14,4),
    RoomID VARCHAR(20),
    RefNum VARCHAR(30),
    NurseRequest VARCHAR(30),
    DoctorsID VARCHAR(20)
);
