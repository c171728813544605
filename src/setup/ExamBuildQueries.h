#pragma once
// The statements of the exam master windows: the default radiologist of a
// section and the exam build (list, class values, extras, supplies, save).
// Each runs on the session's connection and throws db::Error.
#include <db/recordset.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace setup {

// ---- Default radiologist ---------------------------------------------------------------
// The section's row of tbRadDefaultRadiologist (Code and the three names).
db::Recordset ReadDefaultRadiologist(const QString& revenueID);
// Stores the section's default radiologist (the row is made when the section
// has none) and its audit row, in one transaction.
void SaveDefaultRadiologist(const QString& revenueID, const QString& code, const QString& lastName,
                            const QString& firstName, const QString& middleName, const QString& actingEmployee,
                            const QString& deptForm);

// ---- Exam build ------------------------------------------------------------------------
// The section's exams of a status ("A" or "I") matching the search text; the
// exam code is the first column.
db::Recordset ViewExams(const QString& revenueID, const QString& status, const QString& search);
// The stored values of an exam's price-list columns (first row only); no
// row when the exam is not in the section's price list.
db::Recordset ExamClassValues(const QString& revenueID, const QString& examID, const QStringList& columns);
// OpenQuantity, MaxQuantity, FORMTYPE, FormDescription, FilmCode, FilmDesc.
db::Recordset ExamExtras(const QString& deptForm, const QString& revenueID, const QString& examID);
// The exam's build supplies (RevenueID, ItemID, Itemdesc, Quantity, Location, InventoryCode).
db::Recordset BuildSupplies(const QString& revenueID, const QString& examID);
// "MachineID-MachineName" of every machine, by MachineID.
QStringList MachineList();
// The revenue codes offered to a section (RevenueID, Revenue) by its flag
// column of tbCoRevenueCode; nothing for a section keyword without one.
db::Recordset SectionSupplyRevenues(const QString& deptForm);

// One build supply as stored.
struct BuildSupply {
    QString department, itemID, description, quantity, location, inventoryCode;
    bool operator==(const BuildSupply&) const = default;
};

// An exam as the build window saves it.
struct ExamBuildEntry {
    QString revenueID, deptForm; // the section the exam belongs to
    QString examID; // "NEW" for a new exam
    QString name, sectionID;
    QStringList classValues; // the 14 boxes, classes A to N
    QString status, buildType; // "A"/"I"; "A".."D" or empty
    QString formatID;
    QString filmID, filmRevenueID, inventoryCode, locationID;
    bool openQuantity = false, isSupply = false;
    QString maxQty;
    // The build supplies that replace the stored ones; none: the stored
    // supplies stay exactly as they are.
    std::optional<QList<BuildSupply>> supplies;
    bool arlo = false; // the site sends classes A to H only
};

// The quantity a supply row stores: the number its text begins with (0 when
// none), kept exactly as a decimal text ("0.5", "2.5"); std::nullopt beyond
// 32767.
std::optional<QString> SupplyQuantity(const QString& text);

// Stores the exam in one transaction: the price-list row with its class
// values (a new exam gets its real code here), then under that code its build
// supplies (replaced only when given), the open quantity and supply tag of its exam master,
// its default film and the audit row. Returns the exam's code. Nothing is
// stored when any statement fails.
QString SaveExamBuild(const ExamBuildEntry& e, const QString& actingEmployee);

} // namespace setup
