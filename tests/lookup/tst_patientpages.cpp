// Long patient listings come in pages: the pages of a listing, put together,
// are the whole listing (no row twice, none left out, the same order), and a
// pick list shows its first rows at once and fills the rest as the event
// loop runs, the total counting up with them.
#include "lookuptest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/frmPatientList.h>
#include <lookup/frmRegisteredOPD.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {

// `n` walk-in patients named alike but for their case, backticks and first
// names (the order must still be total), every second one with two visits.
void addPatients(int n) {
    // Every insert below runs in one transaction on the shared test connection, and `t.commit()`
    // closes it once all `n` patients and their visits are written.
    db::Connection& c = TestDb::connection();
    db::Transaction t(c);
    // There are seven last names, and `i % 7` never reaches the trailing nullptr. They differ only
    // in case, a backtick, an apostrophe, and the LIKE wildcards `%` and `_`, so a search must
    // treat the typed text literally and the sort must still place every row.
    static const char* kLast[] = {"SANTOS", "santos", "SAN`JOSE", "SAN'JOSE", "SAN%", "SAN_", "SANCHEZ", nullptr};
    for (int i = 0; i < n; ++i) {
        // The hospital number is "P" plus `i` padded to five digits, so i = 7 gives "P00007". The
        // file-number test rebuilds the same text to link its rows to these patients.
        const QString hosp = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        // The first name is null when `i % 3 == 0`, otherwise "F" plus `i % 5`. So i = 3 gives
        // null and i = 4 gives "F4", and many rows tie on last and first name.
        c.execute(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
                  {hosp, QString::fromLatin1(kLast[i % 7]),
                   i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("F%1").arg(i % 5))});
        // Only even `i` get visits, two each, with ids like "V30-0" and "V30-1". The day is offset
        // by `i % 28` and the minute is `v`, so a patient's two visits differ by one minute.
        if (i % 2 == 0)
            for (int v = 0; v < 2; ++v)
                c.execute(QStringLiteral("INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                          {QStringLiteral("V%1-%2").arg(i).arg(v), hosp,
                           QDateTime(QDate(2026, 11, 1).addDays(i % 28), QTime(9, v, 30))});
    }
    t.commit();
}

// `args` is option, "3", typed text, then an optional first row and row count. With three args the
// procedure returns the whole listing.
QList<QVariantList> rowsOf(const QStringList& args) {
    return db::call(QStringLiteral("Radio_CashAssessmentInfo_WithLastNameSearching"), args).rows();
}

// This spins the event loop until the pick list reports no fill in progress. There is no timeout,
// so a fill that never ends hangs the test.
void waitForFill(common::PickList& list) {
    while (list.Filling()) QCoreApplication::processEvents();
}

} // namespace

// Tests that paged stored-procedure results match the unpaged result exactly, and that the
// pick-list windows fill in the background from the first page on.
class TstPatientPages : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. It starts from a fresh database, pins the server clock, and sets the
    // session to revenue "XR" in the "XRAY" form, which the listings below depend on.
    void init() {
        TestDb::fresh();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
        session().CurrentRevenueID = "XR";
        session().CurrentDeptForm = "XRAY";
    }
    // An invalid QDateTime unpins the server clock, so the next test starts from the real time.
    void cleanup() { db::Connection::setServerNowForTests(QDateTime()); }

    void pagesMakeTheWholeListing_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pageSize");
        // Each data row gives the search option, the typed text and the page size. "1" and "5"
        // select walk-ins and visits, and patients with two visits each test paging over
        // duplicated patients.
        QTest::newRow("walk-ins, one letter") << "1"
                                              << "s" << 7;
        QTest::newRow("walk-ins, apostrophe") << "1"
                                              << "SAN'" << 5;
        QTest::newRow("visits, several per patient") << "5"
                                                     << "SAN" << 4;
        // A page of 1000 takes the whole listing at once. It comes back shorter than 1000, so the
        // loop stops after one page.
        QTest::newRow("visits, a page larger than the listing") << "5"
                                                                << "S" << 1000;
    }
    void pagesMakeTheWholeListing() {
        QFETCH(QString, option);
        QFETCH(QString, typed);
        QFETCH(int, pageSize);
        addPatients(60);
        const QList<QVariantList> whole = rowsOf({option, "3", typed});
        // At least 11 rows make sure the smaller page sizes really split the listing.
        QVERIFY(whole.size() > 10);
        QList<QVariantList> paged;
        // The loop asks for rows from `first`, `pageSize` at a time, until a page comes back
        // short. With 23 rows and size 7 it fetches 7, 7, 7 and then 2 and stops. With 21 rows the
        // fourth page is empty and ends the loop.
        for (int first = 0;; first += pageSize) {
            const QList<QVariantList> page =
                rowsOf({option, "3", typed, QString::number(first), QString::number(pageSize)});
            QVERIFY(page.size() <= pageSize);
            paged << page;
            if (page.size() < pageSize) break;
        }
        // Comparing lists of rows checks order, duplicates and missing rows all at once.
        QCOMPARE(paged, whole);
    }

    // File numbers of two sections of one kind, numbers shared between them
    // and patients: every list of them in pages.
    void fileNumberPagesMakeTheWholeList_data() {
        // The mode chooses the file-number ordering or filter, and the typed text is only used by
        // the "starting with" and last-name modes.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::newRow("newest first") << "0"
                                      << "";
        QTest::newRow("by number") << "1"
                                   << "";
        QTest::newRow("numbers starting with") << "2"
                                               << "x-00";
        QTest::newRow("patients by last name") << "3"
                                               << "san";
    }
    void fileNumberPagesMakeTheWholeList() {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        // Revenues "XR" and "XS" share Gtype '2' and "CT" has '1'. The calls below pass "2", so
        // the listing takes in two sections of one kind.
        addPatients(40);
        db::Connection& c = TestDb::connection();
        c.execute("INSERT INTO tbVizivedurRevenues (RevenueID, Gtype) VALUES ('XR', '2'), ('XS', '2'), ('CT', '1')");
        // The file number is "X-" plus `i / 3` padded to three digits, so patients 0–2 share
        // "X-000" and patient 3 gets "X-001". Each patient has the same number in all three
        // sections, which forces ties the order must still settle.
        for (int i = 0; i < 40; ++i)
            for (const char* section : {"XR", "XS", "CT"})
                c.execute("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES (?, ?, ?)",
                          {section, QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')),
                           QStringLiteral("X-%1").arg(i / 3, 3, 10, QLatin1Char('0'))});
        const QList<QVariantList> whole = db::call("spRadio_ListFileNum", {"2", mode, typed}).rows();
        QVERIFY(whole.size() > 10);
        QList<QVariantList> paged;
        // A fixed page size of 7 is used here, and paging stops on the first short page, just as
        // above.
        for (int first = 0;; first += 7) {
            const QList<QVariantList> page =
                db::call("spRadio_ListFileNum", {"2", mode, typed, QString::number(first), "7"}).rows();
            paged << page;
            if (page.size() < 7) break;
        }
        QCOMPARE(paged, whole);
    }

    // Each row pairs a first-row and a row-count argument, each invalid in a different way:
    // negative, zero, not numeric, or empty.
    void badPageIsRefused_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("count");
        QTest::newRow("negative first row") << "-1"
                                            << "10";
        QTest::newRow("no rows") << "0"
                                 << "0";
        QTest::newRow("not a number") << "0"
                                      << "ten";
        QTest::newRow("count missing") << "5"
                                       << "";
    }
    void badPageIsRefused() {
        QFETCH(QString, first);
        QFETCH(QString, count);
        // QVERIFY_THROWS_EXCEPTION fails the row if `rowsOf` returns normally instead of throwing
        // db::Error.
        QVERIFY_THROWS_EXCEPTION(db::Error, rowsOf({"1", "3", "S", first, count}));
    }

    // The picker shows its first page, fills the rest, counts them, and a
    // new search stops the fill of the one before.
    void pickListFillsAsRowsCome() {
        // 650 patients make the "san" listing many times longer than the first page, so a
        // background fill is needed.
        addPatients(650);
        // The scripted host records message boxes in `shown` and answers modal dialogs with the
        // handlers given to `onModal`.
        ui::ScriptedUiHost host;
        auto& f = lookup::frmPatientList::instance();
        f.PatientList("san", 1, 3);
        auto* grid = f.findChild<grid::FlexGrid*>("flexMSHList");
        // Right after the call, the grid holds exactly the first page and the fill is still
        // pending.
        QCOMPARE(lt::DataRowsOf(grid), common::PickList::kFirstPage);
        QVERIFY(f.Filling());
        waitForFill(f);
        const QList<QVariantList> whole = rowsOf({"1", "3", "san"});
        QCOMPARE(lt::DataRowsOf(grid), int(whole.size()));
        // The samples are the first row, the last row, and the rows on either side of 100 and 500.
        // Each must carry the same column-1 text as the unpaged listing at that position.
        for (int r : {0, 99, 100, 101, 499, 500, int(whole.size()) - 1})
            QCOMPARE(grid->TextMatrix(grid->FixedRows() + r, 1), db::Recordset::textOf(whole[r].value(1)));

        // A search started while another fills shows only its own rows.
        f.PatientList("S", 1, 3);
        QVERIFY(f.Filling());
        // Starting "SANC" while "S" is still filling must stop the earlier fill. The final count
        // equals only SANC's listing, so no leftover "S" row slipped in.
        f.PatientList("SANC", 1, 3);
        QVERIFY(!f.Filling());
        waitForFill(f);
        QCOMPARE(lt::DataRowsOf(grid), int(rowsOf({"1", "3", "SANC"}).size()));

        // Sorting by a heading while the list fills sorts every row: none
        // arrives after the sort.
        bool filling = false, stillFilling = true;
        // This handler runs while `f.Show()` holds the dialog open. It starts a long search,
        // clicks the middle of column 1's heading, records whether a fill is running before and
        // after the click, then rejects the dialog.
        host.onModal([&](QDialog* d) {
            f.PatientList("S", 1, 3);
            filling = f.Filling();
            QHeaderView* heading = grid->horizontalHeader();
            QTest::mouseClick(
                heading->viewport(), Qt::LeftButton, {},
                QPoint(heading->sectionViewportPosition(1) + heading->sectionSize(1) / 2, heading->height() / 2));
            stillFilling = f.Filling();
            d->reject();
            return d->result();
        });
        f.Show();
        QVERIFY(filling);
        // The heading click must finish the fill before sorting. Otherwise rows arriving later
        // would land unsorted below the sorted ones.
        QVERIFY(!stillFilling);
        const int all = int(rowsOf({"1", "3", "S"}).size());
        QCOMPARE(lt::DataRowsOf(grid), all);
        // The sorted copy is reversed when the shown column runs high-to-low, so the check holds
        // for either sort direction the click produced.
        QStringList numbers = lt::column(*grid, 1), sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        if (numbers.first() > numbers.last()) std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(numbers, sorted);
        // One more event-loop turn must not add rows. This proves no queued page was still waiting
        // after the sort.
        QCoreApplication::processEvents();
        QCOMPARE(lt::DataRowsOf(grid), all);
        // None of the steps above may have raised a message box.
        QVERIFY(host.shown.isEmpty());
    }

    // The registered out-patients' list fills the same way.
    void registeredOutpatientsFill() {
        // 700 patients make the registered out-patients' "SAN" listing longer than one page.
        addPatients(700);
        ui::ScriptedUiHost host;
        auto& f = lookup::frmRegisteredOPD::instance();
        f.findChild<QLineEdit*>("txtSearch")->setText("SAN");
        // `Search()` returns true here, and the grid shows only the first page until `waitForFill`
        // ends the fill.
        QVERIFY(f.Search());
        auto* grid = f.findChild<grid::FlexGrid*>("grdTable");
        QCOMPARE(lt::DataRowsOf(grid), common::PickList::kFirstPage);
        waitForFill(f);
        const db::Recordset whole = db::call("spGlobal_RegisteredOPD", {"1", "0", "SAN"});
        QCOMPARE(lt::DataRowsOf(grid), whole.rowCount());
        // Each page's admission date shows as mm/dd/yyyy, whole in its column.
        const QFontMetrics metrics(grid->font());
        for (int r : {0, 100, whole.rowCount() - 1}) {
            const int row = grid->FixedRows() + r;
            // The first non-fixed column must hold the visit's IdNum, in the same row order as the
            // unpaged call.
            QCOMPARE(grid->TextMatrix(row, grid->FixedCols()), whole.textAt(r, "IdNum"));
            const QString shown = grid->TextMatrix(row, 5);
            // The stored admission date is parsed from its first 19 characters, so any fractional
            // seconds are dropped. The grid must show the same day as MM/dd/yyyy.
            const QDateTime stored =
                QDateTime::fromString(whole.textAt(r, "AdmDate").left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            QVERIFY(stored.isValid());
            QCOMPARE(shown, stored.toString(QStringLiteral("MM/dd/yyyy")));
            // ColWidth is divided by 15 to compare it with a pixel width from QFontMetrics. The
            // text plus 8 pixels must fit, so the date is never cut off.
            QVERIFY2(metrics.horizontalAdvance(shown) + 8 <= grid->ColWidth(5) / 15, qPrintable(shown));
        }
    }
};

RIS_TEST(TstPatientPages)
#include "tst_patientpages.moc"
