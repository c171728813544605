/*
 * Builds each charging window's LineColumns from that window's column enum, so code shared by
 * every window can reach a grid cell by its meaning. One template copies the places that all grids
 * name alike, and a second adds the request windows' extra columns on top of it. Each factory then
 * sets its own window's remaining places. Any member that no step sets keeps its -1, and ReadLine
 * and WriteLine then skip it.
 */
#include "ChargeColumns.h"

namespace charging {

// Named, not anonymous: the unity build compiles this folder's files together.
namespace columnmaps {

// The places every grid names alike, taken from the grid's enum.
template <typename C> LineColumns sharedPlaces() {
    LineColumns c;
    c.Department = C::Department;
    c.Code = C::Code;
    c.Exam = C::Exam;
    c.Price = C::Price;
    c.Quantity = C::Quantity;
    c.Amount = C::Amount;
    c.Classification = C::Classification;
    c.FilmMark = C::FilmMark;
    c.CanEdit = C::CanEdit;
    c.RegularPrice = C::RegularPrice;
    c.PortablePrice = C::PortablePrice;
    c.FirstFilm = C::FirstFilm;
    c.LastFilm = C::LastFilm;
    c.Location = C::Location;
    c.Limit = C::Limit;
    c.Beyond = C::Beyond;
    c.Company = C::Company;
    c.Stat = C::Stat;
    c.ER = C::ER;
    c.Holiday = C::Holiday;
    c.LineStat = C::LineStat;
    c.Reader = C::Reader;
    c.ReaderName = C::ReaderName;
    c.ReaderFee = C::ReaderFee;
    c.Count = C::Count;
    return c;
}

// The request windows' doctors' and supply columns.
template <typename C> LineColumns requestPlaces() {
    // C must name all the shared places plus these six, so only the out-patient and in-patient
    // enums fit.
    LineColumns c = sharedPlaces<C>();
    c.FixedRate = C::FixedRate;
    c.InventoryCode = C::InventoryCode;
    c.PF = C::PF;
    c.PFName = C::PFName;
    c.PFFee = C::PFFee;
    c.Priority = C::Priority;
    return c;
}

} // namespace columnmaps

// ReceivableColumn sets its reader places to -1 in the enum, so sharedPlaces copies -1 and those
// columns stay absent, like Priority and the PF columns.
LineColumns LineColumns::Receivable() {
    using C = ReceivableColumn;
    LineColumns c = columnmaps::sharedPlaces<C>();
    c.FixedRate = C::FixedRate;
    c.InventoryCode = C::InventoryCode;
    c.Reference = C::Reference;
    return c;
}

LineColumns LineColumns::OutPatient() {
    using C = OutPatientColumn;
    LineColumns c = columnmaps::requestPlaces<C>();
    c.Reference = C::Reference;
    c.DiscountUnit = C::DiscountUnit;
    c.NetUnit = C::NetUnit;
    c.Discount = C::Discount;
    c.Net = C::Net;
    return c;
}

LineColumns LineColumns::InPatient() {
    using C = InPatientColumn;
    LineColumns c = columnmaps::requestPlaces<C>();
    // The in-patient grid's RequestNum fills the Reference slot, so code that reads Reference gets
    // the ward request from either request window.
    c.Reference = C::RequestNum;
    return c;
}

// Sets only the shared places, so FixedRate, InventoryCode, Reference, Priority, the PF columns
// and the discount columns keep -1 here.
LineColumns LineColumns::Assessment() { return columnmaps::sharedPlaces<AssessColumn>(); }

} // namespace charging
