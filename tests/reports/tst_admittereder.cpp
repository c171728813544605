// The emergency patients later admitted: the list the window opens on, the
// section filter of unified sections, the criterion sent as a bound value.
#include "reportstest.h"
#include "support/testrunner.h"

#include <reports/frmAdmittedER.h>

#include <QDateEdit>
#include <QTreeWidget>

using reports::frmAdmittedER;

namespace {

// VILLAR's emergency visit (910011E) charged X-ray and CT lines, and she was
// admitted after it; REYES's regular visit is not an emergency.
void fixture() {
    // VILLAR's admission (9200099) shares her hospital number D0011 with the emergency visit
    // 910011E and starts at 03:00, after both of that visit's charges at 00:10 and 00:20.
    auto& c = tst::TestDb::connection();
    c.execute("INSERT INTO tbPatient (IdNum, HospNum, AdmDate, RoomID, PatientClass) VALUES "
              "('9200099', 'D0011', ?, 'IP-C201', 'P')",
              {QDateTime(QDate(2026, 12, 12), QTime(3, 0))});
    // The placeholders take, in order: RefNum, RevenueID, ItemID, Description, Amount, HospNum,
    // IdNum, StatText, TransDate.
    const QString insert = "INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, ItemID, Description, Quantity, "
                           "Amount, HospNum, IdNum, RequestDoctorName, StatText, TransDate) "
                           "VALUES (?, 'C', ?, ?, ?, 1, ?, ?, ?, 'SANTOS, JUAN', ?, ?)";
    c.execute(insert, {"C9101X", "XR", "DXR01", "CHEST PA", 1500, "D0011", "910011E", "STAT",
                       QDateTime(QDate(2026, 12, 12), QTime(0, 10))});
    // The CT line has a null amount and no stat text, so its row in the list should show an empty
    // Amount cell.
    c.execute(insert, {"C9102C", "CT", "DCT01", "CT BRAIN PLAIN", QVariant(), "D0011", "910011E", QVariant(),
                       QDateTime(QDate(2026, 12, 12), QTime(0, 20))});
    // This line is on REYES's visit 910010B, so it must never appear in any expected list.
    c.execute(insert, {"C9103X", "XR", "OXR01", "CHEST PA AND LATERAL", 450, "D0010", "910010B", QVariant(),
                       QDateTime(QDate(2026, 12, 12), QTime(8, 0))});
}

// Collects every column's text of one list row, so a whole row can be compared at once.
QStringList rowTexts(QTreeWidgetItem* item) {
    QStringList cells;
    for (int c = 0; c < item->columnCount(); ++c) cells << item->text(c);
    return cells;
}

} // namespace

class TstAdmittedER : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        rpt::demo(host);
        fixture();
        // Pins the server clock to 10:00 on 12/12/2026 so that the window's "today" is the
        // fixture's day.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    }
    void cleanup() {
        // A null date-time unpins the clock, so later tests use the real server time again.
        db::Connection::setServerNowForTests(QDateTime());
        rpt::done(host);
    }

    // Opening lists today's requests at once, of the current section unless
    // the sections are unified; a search with a criterion or other dates
    // lists again; an apostrophe in the criterion breaks nothing.
    void listsOnOpenAndOnSearch_data() {
        QTest::addColumn<bool>("unified");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QStringList>("items");
        // Matches the pinned server date, so rows using it search the fixture's day.
        const QDate today(2026, 12, 12);
        QTest::newRow("X-ray only") << false << "" << today << QStringList{"CHEST PA"};
        QTest::newRow("unified: every section") << true << "" << today << QStringList{"CHEST PA", "CT BRAIN PLAIN"};
        // A lower-case name with a partial first name still finds both of VILLAR's lines.
        QTest::newRow("criterion") << true << "villar, l" << today << QStringList{"CHEST PA", "CT BRAIN PLAIN"};
        // No one named O'BRIEN exists, so the search lists nothing and raises no message.
        QTest::newRow("another patient with an apostrophe") << true << "O'BRIEN" << today << QStringList{};
        // Starting a day after the end date gives an empty list and no message; the dates are not
        // swapped.
        QTest::newRow("start after the end: passed as it is") << true << "" << today.addDays(1) << QStringList{};
    }
    void listsOnOpenAndOnSearch() {
        QFETCH(bool, unified);
        QFETCH(QString, criteria);
        QFETCH(QDate, start);
        QFETCH(QStringList, items);
        session().DeptSetup.UnifiedSections = unified;
        QStringList opened, listed, headings;
        QList<QStringList> rows;
        // The window is modal. The handler records the list as it opened (column 3 is the
        // description), then sets the criterion and start date and searches.
        host->onModal([&](QDialog* d) {
            auto* list = rpt::child<QTreeWidget>(d, "lvwRequest");
            for (int i = 0; i < list->topLevelItemCount(); ++i) opened << list->topLevelItem(i)->text(3);
            rpt::child<QLineEdit>(d, "txtCriteria")->setText(criteria);
            rpt::child<QDateEdit>(d, "dtStart")->setDate(start);
            // Return in the criterion box starts the search; the handler has no other way to
            // search.
            QTest::keyClick(rpt::child(d, "txtCriteria"), Qt::Key_Return);
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                listed << list->topLevelItem(i)->text(3);
                rows << rowTexts(list->topLevelItem(i));
            }
            for (int c = 0; c < list->headerItem()->columnCount(); ++c) headings << list->headerItem()->text(c);
            return 0;
        });
        frmAdmittedER::Show();
        // The opening list depends only on the unified flag, because the criterion and date are
        // set after it is recorded.
        QCOMPARE(opened, unified ? (QStringList{"CHEST PA", "CT BRAIN PLAIN"}) : QStringList{"CHEST PA"});
        QCOMPARE(listed, items);
        QCOMPARE(headings, (QStringList{"Patient", "ID #", "ER Number", "Description", "Req. Date", "Amount",
                                        "Req. Doctor", "Admission Date", "Room", "Stat"}));
        // No message box is shown in any row, including the apostrophe and reversed-date cases.
        QCOMPARE(host->shown.size(), 0);
        if (!rows.isEmpty()) {
            // Only the start of the name is checked, since the cell may carry more after it.
            QVERIFY(rows[0][0].startsWith("VILLAR, LIZA"));
            QCOMPARE(rows[0].mid(1), (QStringList{"9200099", "910011E", "CHEST PA", "12/12/2026", "1500.00",
                                                  "SANTOS, JUAN", "12/12/2026", "IP-C201", "STAT"}));
        }
        // The second row is the CT line, whose amount is null.
        if (rows.size() > 1) QCOMPARE(rows[1][5], QString()); // no amount: an empty cell
    }
};

RIS_TEST(TstAdmittedER)
#include "tst_admittereder.moc"
