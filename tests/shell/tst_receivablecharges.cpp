// The receivable entry's charges on the demo, for each billed patient it
// takes (an admission, a cash out-patient visit): the administrator picks the
// patient in the billed-patient search of the main window and enters late
// charges after hours with STAT ticked (two exams of two sections, three
// syringes, a doctor's fee, the e-mail service fee). The exams carry the
// service mark-ups; the syringes, the doctor's fee and the e-mail fee keep
// their prices; everything is saved as the window shows it, with nothing
// asked that the window cannot give, and the exams marked for e-mail (the
// address the fee needs asked for in the e-mail panel).
#include "shellfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeColumns.h>
#include <charging/chargegrid.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <receivables/frmReceivableEntry.h>
#include <shell/frmMain.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using receivables::frmReceivableEntry;
using RcCol = charging::ReceivableColumn;

namespace {

// After the department's regular hours (the demo's run 06:00 to 18:00).
const QDateTime kLateEvening(QDate(2026, 12, 12), QTime(20, 30));

struct LateLine {
    QString dept, code, qty, price;
    bool markedUp; // the service mark-ups apply: an exam of a section
};

const QList<LateLine> kLateLines{{"XR", "OXR01", "", "", true},
                                 {"CT", "OCT01", "", "", true},
                                 {"CS", "5002", "3", "", false},
                                 {"MD", "LD01", "", "500", false},
                                 {"XR", "OEM01", "", "", false}};

QString rcCents(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }

int rcCount(const QString& sql, const db::Params& p) { return db::open(sql, p).valueAt(0, 0).toInt(); }

} // namespace

class TstReceivableCharges : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    static void type(charging::ChargeGrid& cg, const QString& text) { shelltest::typeInLine(cg, text); }

    QString messages() const { return shelltest::shownMessages(host_); }

    // The lines typed and saved; the window's lines (department, code,
    // price, quantity, amount).
    void chargeInWindow(frmReceivableEntry& w, QStringList& shownLines) {
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents(); // the window's activation
        // A visit without a doctor gets the requesting doctor picked from
        // the doctors' list.
        auto* doctor = tst::ctl<QLineEdit>(w, "txtDoctorID");
        if (doctor->text().trimmed().isEmpty()) {
            shelltest::pickDoctor(host_, QStringLiteral("LD03"));
            tst::ctl<QPushButton>(w, "cmdDoctor")->click();
            QCOMPARE(doctor->text(), QString("LD03"));
        }
        auto* stat = tst::ctl<QCheckBox>(w, "chkStat");
        QVERIFY(stat->isVisible());
        stat->setChecked(true);
        host_.clear();
        charging::ChargeGrid& cg = w.chargeGrid();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
        for (int i = 0; i < kLateLines.size(); ++i) {
            const int row = i + 1;
            const LateLine& l = kLateLines[i];
            if (g->Rows() <= row) g->setRows(row + 1);
            cg.setCell(row, RcCol::Department);
            cg.enterCell();
            type(cg, l.dept);
            type(cg, l.code);
            if (g->Row() == row && g->Col() == RcCol::Price)
                type(cg, l.price.isEmpty() ? g->TextMatrix(row, RcCol::Price) : l.price);
            if (!l.qty.isEmpty() && g->Row() == row && g->Col() == RcCol::Quantity) type(cg, l.qty);
            QVERIFY2(host_.shown.isEmpty(), qPrintable(l.dept + " " + l.code + ": " + messages()));
            QCOMPARE(g->TextMatrix(row, RcCol::Code), l.code);
        }
        for (int row = 1; row <= kLateLines.size(); ++row)
            shownLines << QStringList{g->TextMatrix(row, RcCol::Department), g->TextMatrix(row, RcCol::Code),
                                      g->TextMatrix(row, RcCol::Price), g->TextMatrix(row, RcCol::Quantity),
                                      g->TextMatrix(row, RcCol::Amount)}
                              .join('|');
        // Neither billed patient has an address on file: the e-mail fee
        // needs the one the result goes to, asked for in the e-mail panel.
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(messages(), QString("Atleast 1 email address is required."));
        QVERIFY(tst::ctl<QGroupBox>(w, "fraEmail")->isVisible());
        host_.clear();
        tst::ctl<QLineEdit>(w, "txtEmailAdd_0")->setText(QStringLiteral("billed.patient@example.org"));
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(messages(), QString("Requests have been saved."));
    }

private slots:
    void init() {
        shelltest::prepare();
        db::Connection::setServerNowForTests(kLateEvening);
    }
    void cleanup() { shelltest::finish(); }

    void lateChargesAreSavedAsTheWindowShowsThem_data() {
        QTest::addColumn<QString>("visit");
        QTest::newRow("admission") << "9200006";
        QTest::newRow("cash out-patient") << "810003B";
    }
    void lateChargesAreSavedAsTheWindowShowsThem() {
        QFETCH(QString, visit);
        frmMain* main = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main);
        main->show();
        host_.clear();
        const int before = rcCount(QStringLiteral("SELECT COALESCE(MAX(ChargeID), 0) FROM tbRadioCharges"), {});
        QStringList shownLines;
        const bool opened = shelltest::inReceivableEntry(host_, *main, visit, [&](QDialog& d) {
            chargeInWindow(*qobject_cast<frmReceivableEntry*>(&d), shownLines);
        });
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;

        // The exams are marked up after hours with STAT; a syringe, a
        // doctor's own fee and the e-mail fee keep price times quantity.
        QCOMPARE(shownLines.size(), kLateLines.size());
        QStringList expected;
        for (int i = 0; i < kLateLines.size(); ++i) {
            const QStringList c = shownLines[i].split('|');
            const double price = c[2].toDouble(), quantity = c[3].toDouble(), amount = c[4].toDouble();
            QVERIFY2(price > 0, qPrintable("no price: " + shownLines[i]));
            if (kLateLines[i].markedUp) QVERIFY2(amount > price * quantity, qPrintable("no mark-up: " + shownLines[i]));
            else QCOMPARE(c[4], QString::number(price * quantity, 'f', 2));
            expected << QStringList{c[0], c[1], QString::number(quantity), c[4]}.join('|');
        }
        QCOMPARE(shownLines[3].section('|', 4), QString("500.00"));

        // Saved under one slip as the window showed them; the doctor is
        // credited his fee, the stock card the syringes' amount.
        const db::Recordset r = db::open(QStringLiteral("SELECT RefNum, LineRevenueID, ItemID, Quantity, Amount FROM "
                                                        "tbRadioCharges WHERE ChargeID > ? ORDER BY ChargeID"),
                                         {before});
        QStringList saved;
        for (int i = 0; i < r.rowCount(); ++i)
            saved << QStringList{r.textAt(i, "LineRevenueID"), r.textAt(i, "ItemID"),
                                 QString::number(r.valueAt(i, 3).toDouble()), rcCents(r.valueAt(i, 4))}
                         .join('|');
        QCOMPARE(saved, expected);
        const QString slip = r.text("RefNum");
        QCOMPARE(rcCents(db::open(QStringLiteral("SELECT Amount FROM tbRadioDoctorFees WHERE RefNum = ? AND DoctorID = "
                                                 "'LD01'"),
                                  {slip})
                             .value(0)),
                 QString("500.00"));
        QCOMPARE(
            rcCents(db::open(QStringLiteral("SELECT Amount FROM tbInvStockCard WHERE RefNum = ? AND ItemID = '5002'"),
                             {slip})
                        .value(0)),
            shownLines[2].section('|', 4));

        // The request charged the e-mail fee: its exams are marked for
        // e-mail (served at the patient's stored addresses).
        QCOMPARE(rcCount(QStringLiteral("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RefNum = ? AND IdNum = ?"),
                         {slip, visit}),
                 3);
        QCOMPARE(rcCount(QStringLiteral("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RefNum = ? AND IdNum = ? AND "
                                        "COALESCE(EmailResult, '0') <> '1'"),
                         {slip, visit}),
                 0);
    }
};

RIS_TEST(TstReceivableCharges)
#include "tst_receivablecharges.moc"
