// The keys of a charge line in the four charging windows, opened from the
// main window on the demo as their users open them, typed in one burst as
// README's typing guide gives them: the department and Enter, the code and
// Enter, then a value and Enter for each cell the line stops on (a price, a
// quantity), and the next line's department. Every key lands in its cell and
// the burst ends on the next line. A department that matches nothing says
// so, in the words a code that matches nothing says.
#include "chargingwindows.h"
#include "charging/outpatientfixture.h"
#include "shellfixture.h"
#include "support/testrunner.h"
#include "support/typing.h"

#include <charging/ChargeColumns.h>
#include <db/connection.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QLineEdit>
#include <QTest>

// Named, not anonymous: the unity build compiles this folder's tests together.
namespace lk {

using chargingwindows::Window;
using Col = charging::OutPatientColumn; // the four grids share these columns

// A weekday morning: regular hours, no holiday.
const QDateTime kWeekdayMorning(QDate(2026, 12, 14), QTime(10, 0));

// What is typed in each stop: a price, a quantity, the amount kept.
QString typedIn(const QString& stop) {
    return stop == QLatin1String("Price") ? QStringLiteral("500") : stop == QLatin1String("Quantity") ? "3" : "";
}

} // namespace lk

class TstLineKeys : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    frmMain* startAs(lk::Window window) {
        const QString user = QString::fromLatin1(chargingwindows::userOf(window));
        frmMain* main = shelltest::start(host_, user, user.toLower());
        if (main) main->show();
        host_.clear();
        return main;
    }

    // Runs `inGrid` in the window's grid, its first line's department cell
    // entered, the patient chosen.
    bool inWindow(lk::Window window,
                  const std::function<void(QDialog*, charging::ChargeGrid&, grid::FlexGrid&)>& inGrid) {
        frmMain* main = startAs(window);
        if (!main) return false;
        bool opened = false;
        chargingwindows::openAs(host_, window, *main, [&](QDialog* d) {
            if (!chargingwindows::isChargingWindow(d)) return int(QDialog::Rejected);
            opened = true;
            chargingwindows::choosePatient(host_, d, window);
            host_.clear();
            charging::ChargeGrid& cg = chargingwindows::chargeGridOf(d);
            auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
            cg.setCell(1, lk::Col::Department);
            cg.enterCell();
            inGrid(d, cg, *g);
            return int(QDialog::Rejected);
        });
        return opened;
    }

private slots:
    void init() {
        shelltest::prepare();
        optest::assessmentCounterRow();
        db::Connection::setServerNowForTests(lk::kWeekdayMorning);
        ui::setHost(&host_);
    }
    void cleanup() {
        shelltest::finish();
        ui::setHost(nullptr);
    }

    void aLineTypedInOneBurstStopsWhereTheGuideSays_data() {
        QTest::addColumn<lk::Window>("window");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("stops"); // the cells after the code, in order
        using W = lk::Window;
        const QStringList fee{"Price", "Quantity"}, quantity{"Quantity"};
        // The demo's sections charge readers' and professional fees per line:
        // an exam line of the out-patient and in-patient windows stops on its
        // Reader and PF cells, each offering 0 (nobody).
        const QStringList fees{"Reader", "PF"};
        QTest::newRow("out-patient, exam of an open price") << W::OutPatient << "XR"
                                                            << "OXR01" << fee + fees;
        QTest::newRow("out-patient, exam of a fixed rate") << W::OutPatient << "XR"
                                                           << "OEM01" << quantity + fees;
        QTest::newRow("out-patient, supply") << W::OutPatient << "CS"
                                             << "5002" << quantity;
        QTest::newRow("out-patient, doctor's fee") << W::OutPatient << "MD"
                                                   << "LD01" << fee;
        QTest::newRow("in-patient, exam") << W::InPatient << "XR"
                                          << "OXR01" << quantity + fees;
        QTest::newRow("in-patient, exam of a fixed rate") << W::InPatient << "XR"
                                                          << "LFILM1" << QStringList{"Quantity", "Amount"} + fees;
        QTest::newRow("in-patient, supply") << W::InPatient << "CS"
                                            << "5002" << quantity;
        QTest::newRow("in-patient, doctor's fee") << W::InPatient << "MD"
                                                  << "LD01" << fee;
        QTest::newRow("assessment, exam") << W::Assessment << "XR"
                                          << "OXR01" << QStringList{};
        QTest::newRow("assessment, supply") << W::Assessment << "CS"
                                            << "5002" << quantity;
        QTest::newRow("assessment, doctor's fee") << W::Assessment << "MD"
                                                  << "LD01" << fee;
        QTest::newRow("receivable, exam") << W::Receivable << "XR"
                                          << "OXR01" << QStringList{};
        QTest::newRow("receivable, supply") << W::Receivable << "CS"
                                            << "5002" << fee;
        QTest::newRow("receivable, doctor's fee") << W::Receivable << "MD"
                                                  << "LD01" << fee;
        QTest::newRow("receivable, exam of a fixed rate") << W::Receivable << "XR"
                                                          << "LFILM1" << QStringList{"Amount"};
    }
    void aLineTypedInOneBurstStopsWhereTheGuideSays() {
        QFETCH(lk::Window, window);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QStringList, stops);
        QString burst = dept + "\r" + code + "\r";
        for (const QString& stop : stops) burst += lk::typedIn(stop) + "\r";
        QString nextDepartment;
        int row = 0, col = 0;
        bool typed = false;
        const bool opened = inWindow(window, [&](QDialog* d, charging::ChargeGrid& cg, grid::FlexGrid& g) {
            typed = tst::typeIntoActiveWindow(d, burst);
            row = g.Row();
            col = g.Col();
            nextDepartment = cg.entry()->isVisible() ? cg.entry()->text() : QString();
            QCOMPARE(g.TextMatrix(1, lk::Col::Department), dept);
            QCOMPARE(g.TextMatrix(1, lk::Col::Code), code);
            if (stops.contains("Price")) QCOMPARE(g.TextMatrix(1, lk::Col::Price), QString("500.00"));
            QCOMPARE(g.TextMatrix(1, lk::Col::Quantity), stops.contains("Quantity") ? QString("3") : QString("1"));
        });
        QVERIFY(opened);
        QVERIFY(typed);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        // The burst ends on the next line's department, nothing typed there.
        QCOMPARE(row, 2);
        QCOMPARE(col, int(lk::Col::Department));
        QVERIFY2(!nextDepartment.isEmpty() && !nextDepartment.contains('3') && !nextDepartment.contains("500"),
                 qPrintable(nextDepartment));
    }

    // A department or a code that matches nothing says so, once, in the
    // window's words, and the cursor stays in the cell: "RD", a doctors'
    // department the demo does not have; a supply and an exam code that no
    // list holds.
    void aCellThatMatchesNothingSaysSo_data() {
        QTest::addColumn<lk::Window>("window");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("col"); // where the cursor stays
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("icon");
        const std::pair<const char*, lk::Window> windows[] = {{"out-patient", lk::Window::OutPatient},
                                                              {"in-patient", lk::Window::InPatient},
                                                              {"assessment", lk::Window::Assessment},
                                                              {"receivable", lk::Window::Receivable}};
        for (const auto& [name, w] : windows) {
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s, %s", name, what); };
            row("department") << w << "RD\r" << int(lk::Col::Department) << "Item does not exists."
                              << int(ui::vbExclamation);
            row("supply code") << w << "CS\r9999\r" << int(lk::Col::Code) << "Supply not found on file."
                               << int(ui::vbInformation);
            const bool assessment = w == lk::Window::Assessment;
            row("exam code") << w << "XR\rZZZ9\r" << int(lk::Col::Code)
                             << (assessment ? "Invalid Code." : "Item does not exists.") << int(ui::vbExclamation);
        }
    }
    void aCellThatMatchesNothingSaysSo() {
        QFETCH(lk::Window, window);
        QFETCH(QString, keys);
        QFETCH(int, col);
        QFETCH(QString, said);
        QFETCH(int, icon);
        const bool opened = inWindow(window, [&](QDialog* d, charging::ChargeGrid& cg, grid::FlexGrid& g) {
            QVERIFY(tst::typeIntoActiveWindow(d, keys));
            QCOMPARE(shelltest::shownMessages(host_), said);
            QCOMPARE(host_.shown.first().icon(), icon);
            QCOMPARE(g.Row(), 1);
            QCOMPARE(g.Col(), col);
            QVERIFY(cg.entry()->isVisible());
            QVERIFY(g.TextMatrix(1, lk::Col::Code).isEmpty());
        });
        QVERIFY(opened);
    }
};

RIS_TEST(TstLineKeys)
#include "tst_linekeys.moc"
