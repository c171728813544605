// Panels and pick lists of the charging windows as the demo's users meet
// them, each window opened from the main window: the out-patient window's
// "Supplies" shows its supplies grid in sight, inside the window below the
// title band; the billed-patient search's "Select" before a search (or
// after one that found nobody) opens nothing and shows no grid error.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <charging/frmOutPatient.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmOutPatient;

class TstPanelsAndLists : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

private slots:
    void init() { shelltest::prepare(); }
    void cleanup() {
        host_.clear(); // a window's handler the test did not reach
        shelltest::finish();
    }

    // "Supplies" shows the frame across the window under the title band,
    // with its grid (nine columns) in sight inside it; pressed again, hides it.
    void theSuppliesFrameShowsItsGridInsideTheWindow() {
        frmMain* main = shelltest::start(host_, QStringLiteral("REC01"), QStringLiteral("rec01"));
        QVERIFY(main);
        main->show();
        host_.clear();
        shelltest::pickOutPatient(host_, QStringLiteral("910010B"));
        QRect window, band, frame, grid;
        int columns = 0;
        bool buttonShown = false, shown = false, gridShown = false, hiddenAgain = false;
        host_.onModal([&](QDialog* d) {
            auto* op = qobject_cast<frmOutPatient*>(d);
            if (!op) return int(QDialog::Rejected);
            auto* supplies = tst::ctl<QPushButton>(*op, "cmdSupplies");
            buttonShown = supplies->isVisible();
            supplies->click();
            auto* fra = tst::ctl<QGroupBox>(*op, "fraSupplies");
            auto* g = tst::ctl<grid::FlexGrid>(*op, "grdSupplies");
            QCoreApplication::processEvents();
            window = op->rect();
            band = tst::ctl<QWidget>(*op, "Shape2")->geometry();
            frame = fra->geometry();
            grid = QRect(g->mapTo(op, QPoint()), g->size());
            shown = fra->isVisible();
            gridShown = g->isVisible();
            columns = g->Cols();
            supplies->click();
            hiddenAgain = !fra->isVisible();
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*main, "cmdCharge")->click();
        QVERIFY(buttonShown);
        QVERIFY(shown);
        QVERIFY(gridShown);
        QVERIFY(hiddenAgain);
        const auto where = [&] {
            const auto r = [](const QRect& q) {
                return QStringLiteral("%1,%2 %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height());
            };
            return qPrintable(
                QStringLiteral("window %1, band %2, frame %3, grid %4").arg(r(window), r(band), r(frame), r(grid)));
        };
        QVERIFY2(window.contains(frame), where());
        QVERIFY2(frame.top() > band.bottom() && frame.left() < 10, where());
        // Across the window, and tall enough for the heading and a few rows.
        QVERIFY2(frame.width() >= window.width() * 9 / 10, where());
        QVERIFY2(grid.height() >= 100 && frame.contains(grid), where());
        QCOMPARE(columns, 9);
    }

    // "Select" (enabled before any search) or a double-click on the list
    // with no patient listed: nothing opens, nothing is said.
    void selectWithoutAListedPatientOpensNothing_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Select before any search") << "" << false;
        QTest::newRow("double-click before any search") << "" << true;
        QTest::newRow("double-click after a search that found nobody") << "NOBODY OF THAT NAME" << true;
    }
    void selectWithoutAListedPatientOpensNothing() {
        QFETCH(QString, search);
        QFETCH(bool, doubleClick);
        frmMain* main = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main);
        main->show();
        host_.clear();
        QStringList opened;
        bool selectEnabled = false;
        host_.onModal([&](QDialog* d) {
            auto* text = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            if (!text) return int(QDialog::Rejected);
            host_.onModal([&](QDialog* next) {
                opened << next->objectName();
                return int(QDialog::Rejected);
            });
            if (!search.isEmpty()) {
                text->setText(search);
                QTest::keyClick(text, Qt::Key_Return);
            }
            auto* select = d->findChild<QPushButton*>(QStringLiteral("cmdSelect"));
            selectEnabled = select->isEnabled();
            if (doubleClick) lt::doubleClickCell(d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable")), 1, 1);
            else select->click();
            return int(QDialog::Rejected);
        });
        main->findChild<QAbstractButton*>(QStringLiteral("cmdReceivableEntry"))->click();
        // Before a search the button is there to press; a search that found
        // nobody disables it.
        QCOMPARE(selectEnabled, search.isEmpty());
        QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(',')));
    }
};

RIS_TEST(TstPanelsAndLists)
#include "tst_panelsandlists.moc"
