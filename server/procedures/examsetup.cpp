// Procedures of the exam master: the exam list of a section, an exam's
// extras (open quantity, format, default film), the exam save with its class
// values, the exam's build supplies and its default film.
#include "procargs.h"
#include "registrations.h"

#include <calls/setupargs.h>
#include <db/connection.h>
#include <db/procedures.h>

namespace server {

using db::Connection;
using db::Recordset;

namespace examsetup {

// The exam master of a section keyword: table and key column; the other
// sections keep theirs in tbCoOtherRevenue, keyed by item and section.
struct ExamMaster {
    QString table, key;
    bool other = false;
};
ExamMaster examMaster(const QString& deptForm) {
    const QString f = deptForm.trimmed().toUpper();
    if (f == QLatin1String("XRAY")) return {QStringLiteral("tbCoXrayExam"), QStringLiteral("XrayExamID")};
    if (f == QLatin1String("CTSCAN")) return {QStringLiteral("tbCoCTExam"), QStringLiteral("CTExamID")};
    if (f == QLatin1String("ULTRA")) return {QStringLiteral("tbCoUltraExam"), QStringLiteral("UltraExamID")};
    // The nuclear master's key column carries the ultrasound name in this schema.
    if (f == QLatin1String("NUCLEAR")) return {QStringLiteral("tbCoNucExam"), QStringLiteral("UltraExamID")};
    return {QStringLiteral("tbCoOtherRevenue"), QStringLiteral("OtherRevenueID"), true};
}
QString sectionForm(Connection& c, const QString& revenueID) {
    const Recordset r = c.open(QStringLiteral("SELECT Form FROM tbVizivedurRevenues WHERE RevenueID = ?"), {revenueID});
    return r.isEmpty() ? QString() : r.text(0);
}
QString masterWhere(const ExamMaster& m) {
    return QStringLiteral(" WHERE ") + m.key +
           (m.other ? QStringLiteral(" = ? AND OtherSectionID = ?") : QStringLiteral(" = ?"));
}
db::Params masterKey(const ExamMaster& m, const QString& exam, const QString& revenueID) {
    return m.other ? db::Params{exam, revenueID} : db::Params{exam};
}

// spRadio_ViewExams(revenue code, status letter, search text): the section's
// exams of that status whose code starts with the text or whose name holds it
// (backticks read as apostrophes); the code is the first column.
Recordset viewExams(Connection& c, const QStringList& a) {
    const QString revenueID = a.value(0).trimmed(), status = a.value(1).trimmed().toUpper();
    const QString text = a.value(2).trimmed();
    return c.open(QStringLiteral("SELECT ItemID AS Code, Description AS Examination, SectionID AS Section, "
                                 "RateA, RateB, RateC, "
                                 "COALESCE(Status, 'A') AS Status, Classification FROM tbBillExamListing "
                                 "WHERE RevenueID = ? AND COALESCE(Status, 'A') = ? AND (%1 OR %2) ORDER BY "
                                 "Description, ItemID")
                      .arg(likeColumn(QStringLiteral("ItemID")), likeColumn(QStringLiteral("Description"))),
                  {revenueID, status, prefixPattern(text), containsPattern(text)});
}

// spRadio_SearchExamSub(section keyword, revenue code, exam code): the exam's
// open-quantity rule and maximum quantity (its section's exam master), its
// result format with the format's name, and its default film with the film's
// name; no row when the exam is not in the section's price list.
Recordset searchExamSub(Connection& c, const QStringList& a) {
    const ExamMaster m = examMaster(a.value(0));
    const QString revenueID = a.value(1).trimmed(), exam = a.value(2).trimmed();
    const QString join = m.other ? QStringLiteral("x.%1 = b.ItemID AND x.OtherSectionID = b.RevenueID").arg(m.key)
                                 : QStringLiteral("x.%1 = b.ItemID").arg(m.key);
    return c.open(QStringLiteral("SELECT COALESCE(x.OpenQuantity, b.OpenQuantity, '0') AS "
                                 "OpenQuantity, x.MaxQty AS MaxQuantity, "
                                 "b.FORMTYPE, (SELECT MIN(f.FormDescription) FROM "
                                 "tbRadioFormFormats f WHERE f.FormType = b.FORMTYPE "
                                 "AND f.RevenueID = b.RevenueID) AS FormDescription, d.FilmCode, "
                                 "(SELECT MIN(bf.Description) FROM tbBuildFilms bf WHERE bf.Code = "
                                 "d.FilmCode) AS FilmDesc "
                                 "FROM tbBillExamListing b LEFT OUTER JOIN %1 x ON %2 "
                                 "LEFT OUTER JOIN tbInvDefaultFilm d ON d.ItemID = b.ItemID AND "
                                 "d.DepartmentID = b.RevenueID "
                                 "WHERE b.RevenueID = ? AND b.ItemID = ?")
                      .arg(m.table, join),
                  {revenueID, exam});
}

// The price-list columns of a build-type letter, classes A to N.
QStringList kindColumns(const QString& letter) {
    static const char* kPrefix[] = {"Rate", "ReaderFee", "HMORate", "HMOReaderFee"};
    const int kind = QStringLiteral("ABCD").indexOf(letter);
    QStringList cols;
    if (letter.size() != 1 || kind < 0) return cols;
    for (char cls = 'A'; cls <= 'N'; ++cls) cols << QLatin1String(kPrefix[kind]) + QLatin1Char(cls);
    return cols;
}

// A class value as the price list keeps it: an empty box stores 0; any other
// text must be a number.
QVariant classValue(const QString& text, char cls) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        refuse(QStringLiteral("spRadio_SaveExamBuild: the value of class %1 (%2) is not a number.")
                   .arg(QLatin1Char(cls))
                   .arg(t));
    return v;
}

// spRadio_SaveExamBuild (calls::ExamBuildArgs): stores the exam in the
// section's price list (the class values in the columns of the build type;
// none with an empty type; the site that prices classes A to H leaves I to N
// as stored) and its name in the section's exam master. The code "NEW" takes
// the next free code of the section: its revenue code followed by a number.
// Returns one row, ItemID, the code stored.
Recordset saveExamBuild(Connection& c, const QStringList& args) {
    const calls::ExamBuildArgs a = calls::ExamBuildArgs::fromArgs(args);
    const QString revenueID = a.RevenueID.trimmed(), name = a.Name.trimmed(), section = a.SectionID.trimmed();
    const QString status = a.Status.trimmed(), letter = a.BuildType.trimmed(), format = a.FormatID.trimmed();
    QString exam = a.ExamID.trimmed();
    if (revenueID.isEmpty() || exam.isEmpty() || name.isEmpty())
        refuse(QStringLiteral("spRadio_SaveExamBuild: the section, the exam code and the name are required."));
    const QStringList cols = kindColumns(letter).mid(0, a.classCount());
    db::Params values;
    for (int i = 0; i < cols.size(); ++i) values << classValue(a.Classes[i], char('A' + i));

    db::Transaction t(c);
    if (exam.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0) {
        do {
            exam = revenueID.toUpper() + QString::number(c.nextKey(QStringLiteral("ExamCode.") + revenueID.toUpper()))
                                             .rightJustified(4, QLatin1Char('0'));
        } while (!c.open(QStringLiteral("SELECT ItemID FROM tbBillExamListing WHERE ItemID = ? AND RevenueID = ?"),
                         {exam, revenueID})
                      .isEmpty());
        c.execute(QStringLiteral("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, "
                                 "SectionID, Status, Classification, FORMTYPE) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {revenueID, exam, name, section, status, letter, format});
    } else {
        const int n = c.execute(QStringLiteral("UPDATE tbBillExamListing SET Description = ?, "
                                               "SectionID = ?, Status = ?, Classification = ?, "
                                               "FORMTYPE = ? WHERE RevenueID = ? AND ItemID = ?"),
                                {name, section, status, letter, format, revenueID, exam});
        if (n == 0)
            c.execute(QStringLiteral("INSERT INTO tbBillExamListing (RevenueID, ItemID, "
                                     "Description, SectionID, Status, Classification, FORMTYPE) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {revenueID, exam, name, section, status, letter, format});
    }
    if (!cols.isEmpty())
        c.execute(QStringLiteral("UPDATE tbBillExamListing SET ") + cols.join(QStringLiteral(" = ?, ")) +
                      QStringLiteral(" = ? WHERE RevenueID = ? AND ItemID = ?"),
                  values + db::Params{revenueID, exam});

    const ExamMaster m = examMaster(sectionForm(c, revenueID));
    const int n =
        c.execute(QStringLiteral("UPDATE ") + m.table + QStringLiteral(" SET Description = ?") + masterWhere(m),
                  db::Params{name} + masterKey(m, exam, revenueID));
    if (n == 0)
        c.execute(m.other ? QStringLiteral("INSERT INTO tbCoOtherRevenue (OtherRevenueID, "
                                           "OtherSectionID, Description) VALUES (?, ?, ?)")
                          : QStringLiteral("INSERT INTO %1 (%2, Description) VALUES (?, ?)").arg(m.table, m.key),
                  m.other ? db::Params{exam, revenueID, name} : db::Params{exam, name});
    t.commit();
    return db::singleValue(QStringLiteral("ItemID"), exam);
}

// spRadio_UpdateExamQuantity(section keyword, revenue code, exam code, open
// quantity "1"/"0", maximum quantity, supply tag "1"/"0"): the three columns
// of the exam's row in its section's exam master.
Recordset updateExamQuantity(Connection& c, const QStringList& a) {
    const ExamMaster m = examMaster(a.value(0));
    const QString revenueID = a.value(1).trimmed(), exam = a.value(2).trimmed();
    c.execute(QStringLiteral("UPDATE ") + m.table + QStringLiteral(" SET OpenQuantity = ?, MaxQty = ?, isSupply = ?") +
                  masterWhere(m),
              db::Params{a.value(3), a.value(4), a.value(5)} + masterKey(m, exam, revenueID));
    // Charging reads the open-quantity rule from the price list.
    c.execute(QStringLiteral("UPDATE tbBillExamListing SET OpenQuantity = ? WHERE RevenueID = ? AND ItemID = ?"),
              {a.value(3), revenueID, exam});
    return {};
}

// Vizivedur_BuildInvDefaultFilm('2', film, exam code, department, film's
// revenue code, inventory code, location): the exam's default film; an
// empty film removes it.
Recordset buildInvDefaultFilm(Connection& c, const QStringList& a) {
    if (a.value(0).trimmed() != QLatin1String("2"))
        refuse(QStringLiteral("Vizivedur_BuildInvDefaultFilm: mode '%1' is not supported.").arg(a.value(0)));
    const QString film = a.value(1).trimmed(), exam = a.value(2).trimmed(), department = a.value(3).trimmed();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbInvDefaultFilm WHERE ItemID = ? AND DepartmentID = ?"), {exam, department});
    if (!film.isEmpty())
        c.execute(QStringLiteral("INSERT INTO tbInvDefaultFilm (ItemID, DepartmentID, RevenueID, "
                                 "FilmCode) VALUES (?, ?, ?, ?)"),
                  {exam, department, a.value(4).trimmed(), film});
    t.commit();
    return {};
}

// Radio_SaveBuildSupplies(mode, revenue code, exam code, ...): '0' the exam's
// build supplies (RevenueID, ItemID, Itemdesc, Quantity, Location,
// InventoryCode), '2' removes them, '1' adds one row (department, item,
// description, quantity, location, inventory code follow).
Recordset buildSupplies(Connection& c, const QStringList& a) {
    const QString mode = a.value(0).trimmed(), revenueID = a.value(1).trimmed(), exam = a.value(2).trimmed();
    if (mode == QLatin1String("0"))
        return c.open(QStringLiteral("SELECT SupplyRevenueID AS RevenueID, ItemID, Itemdesc, "
                                     "Quantity, Location, InventoryCode, "
                                     "ExamCode FROM tbRadioExamSupplies WHERE RevenueID = ? AND "
                                     "ExamCode = ? ORDER BY ItemID"),
                      {revenueID, exam});
    if (mode == QLatin1String("2")) {
        c.execute(QStringLiteral("DELETE FROM tbRadioExamSupplies WHERE RevenueID = ? AND ExamCode = ?"),
                  {revenueID, exam});
        return {};
    }
    if (mode != QLatin1String("1"))
        refuse(QStringLiteral("Radio_SaveBuildSupplies: mode '%1' is not supported.").arg(a.value(0)));
    c.execute(QStringLiteral("INSERT INTO tbRadioExamSupplies (RevenueID, ExamCode, SupplyRevenueID, "
                             "ItemID, Itemdesc, Quantity, "
                             "Location, InventoryCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {revenueID, exam, a.value(3), a.value(4), a.value(5), a.value(6), a.value(7), a.value(8)});
    return {};
}

} // namespace examsetup

void registerExamSetupProcedures() {
    using namespace examsetup;
    db::procedures::add(QStringLiteral("spRadio_ViewExams"), viewExams);
    db::procedures::add(QStringLiteral("spRadio_SearchExamSub"), searchExamSub);
    db::procedures::add(QStringLiteral("spRadio_SaveExamBuild"), saveExamBuild);
    db::procedures::add(QStringLiteral("spRadio_UpdateExamQuantity"), updateExamQuantity);
    db::procedures::add(QStringLiteral("Vizivedur_BuildInvDefaultFilm"), buildInvDefaultFilm);
    db::procedures::add(QStringLiteral("Radio_SaveBuildSupplies"), examsetup::buildSupplies);
}

} // namespace server
