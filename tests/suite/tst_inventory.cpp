// The inventory library's physical-count adjustment: the count becomes the
// stock on hand and the difference goes to the stock card, in one
// transaction; bad counts and unknown items change nothing.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <suite/clsCurrentUser.h>
#include <suite/clsInventory.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {
double onHand(const QString& item, const QString& location) {
    return TestDb::connection()
        .open("SELECT OnHand FROM tbInvent WHERE ItemID = ? AND LocationID = ?", {item, location})
        .toDouble("OnHand");
}
db::Recordset cards() {
    return TestDb::connection().open(
        "SELECT ItemID, Quantity, UserID, TransType, LocationID, MovementCode FROM tbInvStockCard ORDER BY StockCardID");
}
} // namespace

class TstInventory : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
    }

    // Demo stock: item 5001 holds 24 at the pharmacy (20), 5002 holds 300 at central supply (21).
    void adjustToCount_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("counted");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("cardRows");
        QTest::addColumn<double>("difference");
        QTest::newRow("fewer on the shelf") << "20"
                                            << "5001" << 20.0 << false << 1 << -4.0;
        QTest::newRow("more on the shelf") << "21"
                                           << "5002" << 312.5 << false << 1 << 12.5;
        QTest::newRow("down to nothing") << "20"
                                         << "5001" << 0.0 << false << 1 << -24.0;
        QTest::newRow("as recorded") << "20"
                                     << "5001" << 24.0 << false << 0 << 0.0;
        QTest::newRow("negative count") << "20"
                                        << "5001" << -1.0 << true << 0 << 0.0;
        QTest::newRow("not stocked at that location") << "21"
                                                      << "5001" << 5.0 << true << 0 << 0.0;
    }
    void adjustToCount() {
        QFETCH(QString, location);
        QFETCH(QString, item);
        QFETCH(double, counted);
        QFETCH(bool, fails);
        QFETCH(int, cardRows);
        QFETCH(double, difference);
        bool failed = false;
        suite::inventory::Adjustment a;
        try {
            a = suite::inventory::AdjustToCount(TestDb::connection(), location, item, counted, "ADMIN");
        } catch (const db::Error&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
        // Stock after: the count, or as it was when the save failed.
        QCOMPARE(onHand("5001", "20"), item == "5001" && !fails ? counted : 24.0);
        QCOMPARE(onHand("5002", "21"), item == "5002" && !fails ? counted : 300.0);
        const db::Recordset c = cards();
        QCOMPARE(c.rowCount(), cardRows);
        if (!fails) QCOMPARE(a.difference(), difference);
        if (cardRows) {
            QCOMPARE(c.toDouble("Quantity"), difference);
            QCOMPARE(c.text("UserID"), QString("ADMIN"));
            QCOMPARE(c.text("TransType"), QString("ADJ"));
            QCOMPARE(c.text("MovementCode"), QString("PC"));
            QCOMPARE(c.text("LocationID"), location);
            QCOMPARE(c.text("ItemID"), item);
        }
    }

    // The window as a user meets it: pick the location and the item, type
    // the count, save; a count that is not a number is refused.
    void countedThroughTheWindow() {
        ui::ScriptedUiHost host;
        suite::clsCurrentUser& user = TestDb::loginAs("ADMIN", "admin");
        suite::clsInventory lib;
        lib.setconnection(&user);
        QStringList locations;
        host.onModal([&](QDialog* d) {
            auto* location = d->findChild<QComboBox*>("cmbLocation");
            for (int i = 0; i < location->count(); ++i) locations << location->itemData(i).toString();
            location->setCurrentIndex(location->findData("20"));
            auto* g = d->findChild<grid::FlexGrid*>("grdStock");
            [&] {
                QCOMPARE(g->Rows(), 2);
                QCOMPARE(g->TextMatrix(1, 0), QString("5001"));
                QCOMPARE(g->TextMatrix(1, 2), QString("24.00"));
            }();
            auto* count = d->findChild<QLineEdit*>("txtCount");
            auto* save = d->findChild<QPushButton*>("cmdSave");
            count->setText("a dozen");
            save->click();
            count->setText("18");
            save->click();
            [&] { QCOMPARE(g->TextMatrix(1, 2), QString("18.00")); }();
            d->findChild<QPushButton*>("cmdClose")->click();
            return d->result();
        });
        lib.Adjust();
        QCOMPARE(locations, (QStringList{"20", "21"}));
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(host.shown[0].text, QString("Enter the quantity counted, a number of 0 or more."));
        QCOMPARE(host.shown[1].text, QString("Stock of 5001 at location 20 set to 18.00 (was 24.00)."));
        QCOMPARE(onHand("5001", "20"), 18.0);
        QCOMPARE(cards().rowCount(), 1);
        QCOMPARE(cards().toDouble("Quantity"), -6.0);
    }

    // Enter in the count box saves the count once: no button of the window
    // takes the key as well (one stock-card row, one message).
    void enterInTheCountSavesItOnce() {
        ui::ScriptedUiHost host;
        suite::clsCurrentUser& user = TestDb::loginAs("ADMIN", "admin");
        suite::clsInventory lib;
        lib.setconnection(&user);
        host.onModal([&](QDialog* d) {
            d->show();
            auto* location = d->findChild<QComboBox*>("cmbLocation");
            location->setCurrentIndex(location->findData("20"));
            auto* count = d->findChild<QLineEdit*>("txtCount");
            count->setFocus();
            count->setText("20");
            QTest::keyClick(count, Qt::Key_Return);
            d->hide();
            return int(QDialog::Rejected);
        });
        lib.Adjust();
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Stock of 5001 at location 20 set to 20.00 (was 24.00)."));
        QCOMPARE(cards().rowCount(), 1);
        QCOMPARE(onHand("5001", "20"), 20.0);
    }
};

RIS_TEST(TstInventory)
#include "tst_inventory.moc"
