// A line's quantity and amount in the four charging windows, opened from the
// main window on the demo as their users open them: a syringe and a doctor's
// fee charged three times, then the cursor brought back into the line (a
// click into its quantity, Enter on its price, a new price typed there), or
// the quantity emptied and entered again. A quantity in the cell stays; only
// an empty one becomes 1; the amount is always price times quantity; the
// printed slip, the charge row and the stock card read what the window shows.
#include "chargingwindows.h"
#include "charging/outpatientfixture.h"
#include "shellfixture.h"
#include "support/pdftext.h"
#include "support/testrunner.h"

#include <charging/ChargeColumns.h>
#include <charging/ChargeLines.h>
#include <db/connection.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Named, not anonymous: the unity build compiles this folder's tests together.
namespace cq {

using chargingwindows::Window;
using Col = charging::OutPatientColumn; // the four grids share these columns

// How the cursor comes back into the line.
enum class Way { ClickQuantity, EnterOnPrice, EmptiedQuantity };

// A weekday morning: regular hours, no holiday, no mark-up on any line.
const QDateTime kWeekdayMorning(QDate(2026, 12, 14), QTime(10, 0));

QString cents(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }

int lastKey(const char* table, const char* key) {
    return db::open(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table)).valueAt(0, 0).toInt();
}

} // namespace cq

Q_DECLARE_METATYPE(cq::Way)

class TstChargeQuantities : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    QString pdfFolder_;

    static void type(charging::ChargeGrid& cg, const QString& text) { shelltest::typeInLine(cg, text); }

    // The texts of the PDFs printed since `before`, the thousands' commas taken out.
    QString printedSince(const QStringList& before) const {
        QString out;
        for (const QString& f : QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (!before.contains(f)) out += tst::pdfText(pdfFolder_ + QLatin1Char('/') + f).remove(QLatin1Char(','));
        return out;
    }

private slots:
    void init() {
        shelltest::prepare();
        optest::assessmentCounterRow();
        db::Connection::setServerNowForTests(cq::kWeekdayMorning);
        pdfFolder_ = shelltest::printToPdfFolder();
        ui::setHost(&host_);
    }
    void cleanup() {
        shelltest::finish();
        platform::print::resetInstalledPrinters();
        ui::setHost(nullptr);
    }

    void theQuantityStaysAndTheAmountFollows_data() {
        QTest::addColumn<cq::Window>("window");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fee"); // typed as a doctor's fee
        QTest::addColumn<cq::Way>("way");
        QTest::addColumn<QString>("price"); // typed on the price when the cursor comes back; empty: kept
        QTest::addColumn<QString>("quantity"); // what the line then holds
        const std::pair<const char*, cq::Window> windows[] = {{"out-patient", cq::Window::OutPatient},
                                                              {"in-patient", cq::Window::InPatient},
                                                              {"assessment", cq::Window::Assessment},
                                                              {"receivable", cq::Window::Receivable}};
        for (const auto& [name, w] : windows) {
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s, %s", name, what); };
            row("syringe, a click into its quantity") << w << "CS"
                                                      << "5002"
                                                      << "" << cq::Way::ClickQuantity << ""
                                                      << "3";
            row("doctor's fee, Enter on its price") << w << "MD"
                                                    << "LD01"
                                                    << "500" << cq::Way::EnterOnPrice << ""
                                                    << "3";
            row("doctor's fee, a new price and Enter") << w << "MD"
                                                       << "LD01"
                                                       << "500" << cq::Way::EnterOnPrice << "600"
                                                       << "3";
            row("syringe, its quantity emptied and entered again") << w << "CS"
                                                                   << "5002"
                                                                   << "" << cq::Way::EmptiedQuantity << ""
                                                                   << "1";
        }
        // The receivable stops on a supply's price too.
        QTest::addRow("receivable, syringe, a new price and Enter") << cq::Window::Receivable << "CS"
                                                                    << "5002"
                                                                    << "" << cq::Way::EnterOnPrice << "20"
                                                                    << "3";
    }
    void theQuantityStaysAndTheAmountFollows() {
        QFETCH(cq::Window, window);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, fee);
        QFETCH(cq::Way, way);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        host_.clear();
        frmMain* main = shelltest::start(host_, QString::fromLatin1(chargingwindows::userOf(window)),
                                         QString::fromLatin1(chargingwindows::userOf(window)).toLower());
        QVERIFY(main);
        main->show();
        host_.clear();
        const int charges = cq::lastKey("tbRadioCharges", "ChargeID"),
                  assessed = cq::lastKey("tbCashAssessment", "AssessID"),
                  cards = cq::lastKey("tbInvStockCard", "StockCardID");
        const QStringList pdfsBefore = QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QString shownPrice, shownQuantity, shownAmount;
        bool opened = false;
        chargingwindows::openAs(host_, window, *main, [&](QDialog* d) {
            if (!chargingwindows::isChargingWindow(d)) return int(QDialog::Rejected);
            opened = true;
            [&] {
                chargingwindows::choosePatient(host_, d, window);
                host_.clear();
                charging::ChargeGrid& cg = chargingwindows::chargeGridOf(d);
                auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
                // The line charged three times, as the cursor goes through it.
                cg.setCell(1, cq::Col::Department);
                cg.enterCell();
                type(cg, dept);
                type(cg, code);
                if (g->Row() == 1 && g->Col() == cq::Col::Price)
                    type(cg, fee.isEmpty() ? g->TextMatrix(1, cq::Col::Price) : fee);
                QCOMPARE(g->Col(), int(cq::Col::Quantity));
                type(cg, QStringLiteral("3"));
                QCOMPARE(g->TextMatrix(1, cq::Col::Quantity), QString("3"));
                QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));

                // Back into the line.
                QLineEdit* entry = cg.entry();
                switch (way) {
                case cq::Way::ClickQuantity: lt::clickCell(g, 1, cq::Col::Quantity); break;
                case cq::Way::EnterOnPrice:
                    lt::clickCell(g, 1, cq::Col::Price);
                    QVERIFY2(entry->isVisible() && g->Col() == cq::Col::Price, "the price does not open");
                    if (!price.isEmpty()) {
                        entry->selectAll();
                        QTest::keyClicks(entry, price);
                    }
                    QTest::keyClick(entry, Qt::Key_Return);
                    break;
                case cq::Way::EmptiedQuantity:
                    lt::clickCell(g, 1, cq::Col::Quantity);
                    QVERIFY(entry->isVisible());
                    entry->selectAll();
                    QTest::keyClick(entry, Qt::Key_Backspace);
                    QTest::keyClick(entry, Qt::Key_Escape);
                    QCOMPARE(g->TextMatrix(1, cq::Col::Quantity), QString());
                    lt::clickCell(g, 1, cq::Col::Quantity);
                    break;
                }
                QCOMPARE(g->Row(), 1);
                QCOMPARE(g->Col(), int(cq::Col::Quantity));
                QVERIFY(entry->isVisible());
                QCOMPARE(entry->text(), quantity);
                shownPrice = g->TextMatrix(1, cq::Col::Price);
                shownQuantity = g->TextMatrix(1, cq::Col::Quantity);
                shownAmount = g->TextMatrix(1, cq::Col::Amount);
                QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
                tst::ctl<QPushButton>(*d, "cmdPrint")->click();
                const QString said = shelltest::shownMessages(host_);
                QVERIFY2(said.isEmpty() || said == QLatin1String("Requests have been saved."), qPrintable(said));
            }();
            return d->result();
        });
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;

        // The window: the price (a new one as typed), the quantity, price x quantity.
        if (!price.isEmpty()) QCOMPARE(shownPrice, price + QStringLiteral(".00"));
        QCOMPARE(shownQuantity, quantity);
        const QString amount = charging::Cents(charging::CellMoney(shownPrice).times(charging::CellMoney(quantity)));
        QCOMPARE(shownAmount, amount);

        // The charge row, the stock card and the printed slip read the same.
        const db::Recordset r =
            window == cq::Window::Assessment
                ? db::open(QStringLiteral("SELECT Quantity, Amount FROM tbCashAssessment WHERE AssessID > ? AND "
                                          "ItemID = ?"),
                           {assessed, code})
                : db::open(QStringLiteral("SELECT Quantity, Amount FROM tbRadioCharges WHERE ChargeID > ? AND "
                                          "ItemID = ?"),
                           {charges, code});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.valueAt(0, 0).toDouble(), quantity.toDouble());
        QCOMPARE(cq::cents(r.valueAt(0, 1)), amount);
        if (dept == QLatin1String("CS") && window != cq::Window::Assessment) {
            const db::Recordset card = db::open(
                QStringLiteral("SELECT Quantity, Amount FROM tbInvStockCard WHERE StockCardID > ? AND ItemID = ?"),
                {cards, code});
            QCOMPARE(card.rowCount(), 1);
            QCOMPARE(card.valueAt(0, 0).toDouble(), quantity.toDouble());
            QCOMPARE(cq::cents(card.valueAt(0, 1)), amount);
        }
        // The slip's line: code, description, quantity, amount.
        const QString printed = printedSince(pdfsBefore);
        const QRegularExpression slipLine(
            QStringLiteral("^\\s*%1\\s.*\\s%2\\s+%3\\s*$")
                .arg(QRegularExpression::escape(code), quantity, QRegularExpression::escape(amount)),
            QRegularExpression::MultilineOption);
        QVERIFY2(slipLine.match(printed).hasMatch(),
                 qPrintable(code + " " + quantity + " " + amount + " is not on the slip:\n" + printed));
    }
};

RIS_TEST(TstChargeQuantities)
#include "tst_chargequantities.moc"
