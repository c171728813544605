// "Patient was already charged with ..." in the windows that check a visit's
// earlier charges (out-patient, in-patient, receivable), each opened from the
// main window on the demo: a typist's burst of keys (two exams, two doctors'
// fees and the e-mail fee) lands in its cells whether or not the exams were
// charged before. The notices are shown as the program shows them, and the
// keys typed while they come up reach the window system's newest window (a
// window system may give a window it shows the keyboard): none is lost. Each
// check shows one notice, and no notice hides another.
#include "shellfixture.h"
#include "support/testclock.h"
#include "support/testrunner.h"
#include "support/typing.h"

#include <charging/chargegrid.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The scripted host, with each notice also shown as the program shows it.
class ShownNotices : public ui::ScriptedUiHost {
public:
    void notice(const ui::MessageBox& box) override {
        ui::ScriptedUiHost::notice(box);
        real_.notice(box);
    }

private:
    ui::QtUiHost real_;
};

QList<QMessageBox*> noticesShown() {
    QList<QMessageBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) out << m;
    return out;
}

// Each coded line as "department/code/quantity/amount".
QStringList linesOf(const grid::FlexGrid& g) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 2).isEmpty())
            out << QStringList{g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 5), g.TextMatrix(r, 6)}.join(
                '/');
    return out;
}

} // namespace

class TstEarlierCharges : public QObject {
    Q_OBJECT
    ShownNotices host_;

private slots:
    void init() {
        shelltest::prepare();
        tst::fixClock();
    }
    void cleanup() {
        for (QMessageBox* m : noticesShown()) m->close();
        shelltest::finish();
    }

    void aBurstLandsOverTheNotices_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("visit");
        QTest::addColumn<bool>("chargedBefore");
        QTest::addColumn<QString>("firstCode"); // the keys up to the first exam's code, with its Enter
        QTest::addColumn<QString>("rest"); // the keys typed on without a pause
        QTest::addColumn<QStringList>("lines");
        const QStringList fees{"MD/LD01/1/500.00", "MD/LD02/1/300.00", "XR/OEM01/1/100.00"};
        const struct {
            const char *window, *visit, *rest;
            QStringList exams;
        } windows[] = {
            // An exam line of the out-patient and in-patient windows stops on
            // its Reader and PF cells too (the demo charges both per line):
            // two more Enters, one on each 0.
            {"out-patient",
             "910010B",
             "\r\r\r\rXR\rOXR01\r\r\r\r\rMD\rLD01\r500\r\rMD\rLD02\r300\r\rXR\rOEM01\r\r\r\r",
             {"CT/OCT01/1/4500.25", "XR/OXR01/1/450.00"}},
            {"in-patient",
             "9200001",
             "\r\r\rXR\rOXR01\r\r\r\rMD\rLD01\r500\r\rMD\rLD02\r300\r\rXR\rOEM01\r\r\r\r\r",
             {"CT/OCT01/1/4500.25", "XR/OXR01/1/450.00"}},
            {"receivable",
             "9200007",
             "XR\rOXR01\rMD\rLD01\r500\r\rMD\rLD02\r300\r\rXR\rOEM01\r",
             {"CT/OCT01/1/5400.00", "XR/OXR01/1/540.00"}},
        };
        for (const auto& w : windows)
            for (bool before : {false, true})
                QTest::addRow("%s, %s", w.window, before ? "charged before" : "first charge")
                    << QString(w.window) << QString(w.visit) << before << QString("CT\rOCT01\r") << QString(w.rest)
                    << w.exams + fees;
    }
    void aBurstLandsOverTheNotices() {
        QFETCH(QString, window);
        QFETCH(QString, visit);
        QFETCH(bool, chargedBefore);
        QFETCH(QString, firstCode);
        QFETCH(QString, rest);
        QFETCH(QStringList, lines);
        if (chargedBefore)
            for (const char* exam : {"CT|OCT01", "XR|OXR01"}) {
                const QStringList e = QString(exam).split('|');
                db::execute("INSERT INTO tbVizivedurRequests (RequestNum, IdNum, RevenueID, ItemID, TransDate, RefNum) "
                            "VALUES (?, ?, ?, ?, '2026-12-13 10:00:00', 'C100')",
                            {"E" + e[1], visit, e[0], e[1]});
            }
        QStringList typed;
        int shownAtEnd = -1;
        bool apart = true;
        QVERIFY(shelltest::inChargingWindow(host_, window, [&](QDialog& w) {
            auto* cg = w.findChild<charging::ChargeGrid*>();
            cg->setCell(1, 1);
            cg->enterCell();
            tst::typeIntoWindow(w.windowHandle(), firstCode);
            QCoreApplication::processEvents();
            // The window system sends the keys to its newest window.
            const QList<QMessageBox*> shown = noticesShown();
            tst::typeIntoWindow(shown.isEmpty() ? w.windowHandle() : shown.last()->windowHandle(), rest);
            auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
            // Every key is in once the cursor stands on the next line.
            QTRY_COMPARE(QPoint(g->Row(), g->Col()), QPoint(int(lines.size()) + 1, 1));
            typed = linesOf(*g);
            const QList<QMessageBox*> notices = noticesShown();
            shownAtEnd = int(notices.size());
            for (int i = 0; i < notices.size(); ++i)
                for (int j = i + 1; j < notices.size(); ++j)
                    apart = apart && !notices[i]->frameGeometry().intersects(notices[j]->frameGeometry());
        }));
        QCOMPARE(typed, lines);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        // One notice a check, each where it can be read.
        QCOMPARE(host_.notices.size(), chargedBefore ? 2 : 0);
        QCOMPARE(shownAtEnd, int(host_.notices.size()));
        QVERIFY(apart);
        if (chargedBefore)
            QCOMPARE(host_.notices.first().text,
                     QString("Patient was already charged with (OCT01) CT SCAN BRAIN PLAIN at 2026-12-13 10:00:00"));
    }
};

RIS_TEST(TstEarlierCharges)
#include "tst_earliercharges.moc"
