/*
 * Seeds the in-patient tests' database by direct inserts: admissions() puts four patients into
 * rooms, each set up for one case a test needs, and priceList() fills the X-ray and CT sections'
 * listing with exams, class rates, fees, a doctor and one stocked supply. Neither function reads
 * or clears what is already there, so each is run once per database on top of the tables the
 * department set-up provides.
 */
#pragma once
// Shared fixture of the in-patient window tests: admissions in a class-C
// room and the price list of the X-ray and CT sections (see outpatientfixture.h
// for the department itself).
#include "outpatientfixture.h"

#include <QDateTime>

namespace ipwindow {

// Class-C room R201; patients: 7001 plain, 7002 under cash basis for X-ray,
// 7003 in a room without a class, 7004 with a closed account.
inline void admissions() {
    // The four patients are H100 to H400 admitted as 7001 to 7004 in the same order; only H100 has
    // a full address, so the patient header can be checked field by field, and only 7002 gets a
    // tbPatient2 row, so the others carry no such flag at all.
    tst::TestDb::exec(
        "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R201', 'C', 'MED');\n"
        "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('R999', NULL, 'MED');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, HouseStreet, Barangay, Town, Province) "
        "VALUES ('H100', 'DELA CRUZ', 'JUAN', 'P', 'M', '12 MABINI', 'SAN ROQUE', 'NAGA', 'CAMARINES SUR');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H200', 'REYES', 'ANA', 'F');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H300', 'SANTOS', 'PEDRO', 'M');\n"
        "INSERT INTO tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H400', 'GARCIA', 'LUZ', 'F');\n"
        "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('7001', 'H100', 'R201');\n"
        "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('7002', 'H200', 'R201');\n"
        "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('7003', 'H300', 'R999');\n"
        "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('7004', 'H400', 'R201');\n"
        "INSERT INTO tbPatient2 (IdNum, OkeyXRay) VALUES ('7002', '0');\n");
    // Bound as a parameter so the billing date goes in as a date-time value rather than as text
    // inside the script; 7001 to 7003 keep no billing date.
    db::execute("UPDATE tbPatient SET BillingDate = ? WHERE IdNum = '7004'",
                {QDateTime(QDate(2026, 12, 11), QTime(8, 0))});
}

// Each section lists its own exams plus the other section's, the doctors' fee and the central
// supply; the central-supply rows carry LocationID 20, the same location as the syringe's stock
// row in tbInvent.
inline void priceList() {
    // The syringe's two selling prices differ (10 against 12.75), so a line priced from the wrong
    // one of the two columns gives a different amount; X1 with RateA 300 and RateC 350.50 works
    // the same way for the room class.
    tst::TestDb::exec(
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'XR', 'X-RAY');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'CT', 'CT-SCAN');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('XR', 'MD', 'DOCTORS FEE');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) VALUES ('XR', 'CS', 'CENTRAL SUPPLY', '20');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'CT', 'CT-SCAN');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'XR', 'X-RAY');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) VALUES ('CT', 'MD', 'DOCTORS FEE');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, LocationID) VALUES ('CT', 'CS', 'CENTRAL SUPPLY', '20');\n"
        // Class C prices differ from class A, so a wrong rung shows.
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateC, ReaderFeeC, ProfFeeC, Classification, OpenQuantity, FixRate) "
        "VALUES ('XR', 'X1', 'CHEST PA', 300, 350.50, 100, 50, 'A', '1', 'N');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, RateC, Classification, FixRate) "
        "VALUES ('XR', 'X2', 'SKULL APL', 380, 420, 'A', 'N');\n"
        "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateC, ReaderFeeC, Classification, FixRate) "
        "VALUES ('CT', 'C1', 'CT BRAIN PLAIN', 4500.25, 750, 'B', 'N');\n"
        "INSERT INTO tbCoXrayExam (XrayExamID, Description, Unrestricted, FixRate) VALUES ('X1', 'CHEST PA', '0', 'N');\n"
        "INSERT INTO tbCoXrayExam (XrayExamID, Description, Unrestricted, FixRate) VALUES ('X2', 'SKULL APL', '0', 'N');\n"
        "INSERT INTO tbCoCTExam (CTExamID, Description, Unrestricted, FixRate) VALUES ('C1', 'CT BRAIN PLAIN', '0', 'N');\n"
        // Doctors' fees and the central supply belong to no section.
        "INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) VALUES ('MD', 'DOCTORS FEE', '', '1', 'A');\n"
        "INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, RecordStatus) VALUES ('CS', 'CENTRAL SUPPLY', '', '1', 'A');\n"
        "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D7', 'SANTOS', 'ANA', 'M');\n"
        "INSERT INTO tbInvMaster (ItemID, Description) VALUES ('1001', 'SYRINGE 5CC');\n"
        "INSERT INTO tbInvent (ItemID, LocationID, OnHand, SellingPriceIn, SellingPriceOut) VALUES ('1001', '20', 40, 10, 12.75);\n");
}

} // namespace ipwindow
