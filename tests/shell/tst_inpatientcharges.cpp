// The in-patient window's charges on the demo, for each kind of admission it
// takes (a room-class patient, an HMO patient, an emergency admission): the
// receptionist opens it from the main window, types the ward's everyday
// request (an X-ray and a CT exam, a syringe of the central supply, the
// e-mail service fee) and saves; the request is asked for the address the
// e-mail fee needs, and saved with every line at the window's price, its
// exams marked for e-mail.
#include "shellfixture.h"
#include "support/testclock.h"
#include "support/testrunner.h"
#include "support/typing.h"

#include <charging/ChargeColumns.h>
#include <charging/chargegrid.h>
#include <charging/frmInPatient.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmInPatient;
using InCol = charging::InPatientColumn;

namespace {

struct WardLine {
    QString dept, code, qty;
};

// The ward's request: two sections' exams, a supply between them and the
// next exam, and the e-mail service fee.
const QList<WardLine> kWardRequest{
    {"XR", "OXR01", "1"}, {"CT", "OCT01", "1"}, {"CS", "5002", "2"}, {"XR", "OEM01", "1"}};

QString ipCents(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }

} // namespace

class TstInPatientCharges : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    static void type(charging::ChargeGrid& cg, const QString& text) { shelltest::typeInLine(cg, text); }

    QString messages() const { return shelltest::shownMessages(host_); }

    // What the receptionist does in the window: the admission, the lines,
    // Save, the address asked for, Save again. The lines as the window shows
    // them (department, code, price, quantity, amount) and the slip number.
    void chargeInWindow(frmInPatient& w, const QString& admission, QStringList& shownLines, QString& slip) {
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents(); // the window's activation
        auto* name = tst::ctl<QLineEdit>(w, "txtSname");
        name->setFocus();
        QTest::keyClicks(name, admission);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtAdmNo")->text(), admission);
        // An admission without an attending doctor gets the requesting doctor typed.
        if (tst::ctl<QLineEdit>(w, "txtDoctor")->text().trimmed().isEmpty()) {
            auto* doctor = tst::ctl<QLineEdit>(w, "txtDoctorID");
            doctor->setFocus();
            doctor->selectAll();
            QTest::keyClicks(doctor, QStringLiteral("LD03"));
            QTest::keyClick(doctor, Qt::Key_Return);
            QVERIFY(!tst::ctl<QLineEdit>(w, "txtDoctor")->text().trimmed().isEmpty());
        }
        host_.clear();
        charging::ChargeGrid& cg = w.chargeGrid();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
        for (int i = 0; i < kWardRequest.size(); ++i) {
            const int row = i + 1;
            const WardLine& l = kWardRequest[i];
            if (g->Rows() <= row) g->setRows(row + 1);
            cg.setCell(row, InCol::Department);
            cg.enterCell();
            type(cg, l.dept);
            type(cg, l.code);
            if (g->Row() == row && g->Col() == InCol::Price) QTest::keyClick(cg.entry(), Qt::Key_Return);
            if (g->Row() == row && g->Col() == InCol::Quantity) type(cg, l.qty);
            QVERIFY2(host_.shown.isEmpty(), qPrintable(l.dept + " " + l.code + ": " + messages()));
            QCOMPARE(g->TextMatrix(row, InCol::Code), l.code);
            shownLines << QStringList{g->TextMatrix(row, InCol::Department), g->TextMatrix(row, InCol::Code),
                                      g->TextMatrix(row, InCol::Price), g->TextMatrix(row, InCol::Quantity),
                                      g->TextMatrix(row, InCol::Amount)}
                              .join('|');
        }
        // The e-mail fee needs the address the result goes to: asked for in
        // the e-mail panel, nothing saved until it is given.
        QVERIFY(tst::ctl<QPushButton>(w, "cmdEmailDetails")->isVisible());
        tst::ctl<QLineEdit>(w, "txtEmailAdd_0")->clear();
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(messages(), QString("Atleast 1 email address is required."));
        QVERIFY(tst::ctl<QGroupBox>(w, "fraEmail")->isVisible());
        host_.clear();
        tst::ctl<QLineEdit>(w, "txtEmailAdd_0")->setText(QStringLiteral("ward.patient@example.org"));
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QVERIFY2(host_.shown.isEmpty(), qPrintable(messages()));
        slip = tst::ctl<QLineEdit>(w, "txtCSlip")->text();
    }

private slots:
    // The window's prices are the working day's: after hours, on a Sunday
    // or a holiday the department's mark-ups would come on top.
    void init() {
        shelltest::prepare();
        tst::fixClock();
    }
    void cleanup() { shelltest::finish(); }

    void theWardsRequestIsChargedAtTheWindowsPrices_data() {
        QTest::addColumn<QString>("admission");
        QTest::newRow("room class A") << "9200001";
        QTest::newRow("HMO, class C") << "9200002";
        QTest::newRow("emergency admission") << "9200005";
    }
    void theWardsRequestIsChargedAtTheWindowsPrices() {
        QFETCH(QString, admission);
        frmMain* main = shelltest::start(host_, QStringLiteral("REC01"), QStringLiteral("rec01"));
        QVERIFY(main);
        main->show();
        host_.clear();
        QStringList shownLines;
        QString slip;
        bool opened = false;
        host_.onModal([&](QDialog* d) {
            auto* w = qobject_cast<frmInPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            opened = true;
            chargeInWindow(*w, admission, shownLines, slip);
            return d->result();
        });
        tst::ctl<QPushButton>(*main, "btnInRequest")->click();
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;
        QVERIFY(!slip.isEmpty());

        // Every line priced (none of these is free for any admission), each
        // saved under the slip at the amount the window showed.
        QCOMPARE(shownLines.size(), kWardRequest.size());
        QStringList saved;
        const db::Recordset r =
            db::open(QStringLiteral("SELECT LineRevenueID, ItemID, Quantity, Amount FROM "
                                    "tbRadioCharges WHERE RefNum = ? AND IdNum = ? ORDER BY ChargeID"),
                     {slip, admission});
        for (int i = 0; i < r.rowCount(); ++i)
            saved << QStringList{r.textAt(i, "LineRevenueID"), r.textAt(i, "ItemID"),
                                 QString::number(r.valueAt(i, 2).toDouble()), ipCents(r.valueAt(i, 3))}
                         .join('|');
        QStringList expected;
        for (const QString& line : shownLines) {
            const QStringList c = line.split('|');
            QVERIFY2(c[2].toDouble() > 0, qPrintable("no price: " + line));
            QCOMPARE(QString::number(c[2].toDouble() * c[3].toDouble(), 'f', 2), c[4]);
            expected << QStringList{c[0], c[1], QString::number(c[3].toDouble()), c[4]}.join('|');
        }
        QCOMPARE(saved, expected);

        // The exams' requests (the fee's too) are marked for e-mail, and the
        // address is the patient's.
        QCOMPARE(db::open(QStringLiteral("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RefNum = ? AND IdNum = ?"),
                          {slip, admission})
                     .valueAt(0, 0)
                     .toInt(),
                 3);
        QCOMPARE(db::open(QStringLiteral("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RefNum = ? AND IdNum = ? "
                                         "AND COALESCE(EmailResult, '0') <> '1'"),
                          {slip, admission})
                     .valueAt(0, 0)
                     .toInt(),
                 0);
        QCOMPARE(db::open(QStringLiteral("SELECT a.EmailAddress FROM tbRISPatientEmailAddresses a JOIN tbPatient p "
                                         "ON p.HospNum = a.HospNum WHERE p.IdNum = ?"),
                          {admission})
                     .text(0),
                 QString("ward.patient@example.org"));
    }
    // A receptionist types a line in one burst on the admission's exam:
    // the warning that the admission was already charged the exam does not
    // stop the entry (a box would take one of the typed keys), so the keys
    // land as on a first charge: the quantity confirmed, the next line's
    // department and code.
    void anExamChargedBeforeDoesNotStopTheTypist_data() {
        QTest::addColumn<bool>("chargedBefore");
        QTest::newRow("first charge") << false;
        QTest::newRow("charged before") << true;
    }
    void anExamChargedBeforeDoesNotStopTheTypist() {
        QFETCH(bool, chargedBefore);
        tst::fixClock(QDateTime(QDate(2026, 12, 14), QTime(20, 30))); // a Monday evening
        if (chargedBefore)
            db::execute("INSERT INTO tbVizivedurRequests (RequestNum, IdNum, RevenueID, ItemID, TransDate, RefNum) "
                        "VALUES ('CT260099', '9200001', 'CT', 'OCT01', '2026-12-13 10:00:00', 'C100')");
        frmMain* main = shelltest::start(host_, QStringLiteral("REC01"), QStringLiteral("rec01"));
        QVERIFY(main);
        main->show();
        host_.clear();
        QStringList lines;
        bool typed = false;
        host_.onModal([&](QDialog* d) {
            auto* w = qobject_cast<frmInPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            auto* name = tst::ctl<QLineEdit>(*w, "txtSname");
            name->setFocus();
            QTest::keyClicks(name, "9200001");
            QTest::keyClick(name, Qt::Key_Return);
            w->chargeGrid().setCell(1, InCol::Department);
            w->chargeGrid().enterCell();
            // The section's exam: code, quantity, then Enter on its reader's
            // and its professional-fee doctor's "0" (nobody).
            typed = tst::typeIntoActiveWindow(w, "CT\rOCT01\r\r\r\rXR\rOXR01\r");
            auto* g = tst::ctl<grid::FlexGrid>(*w, "grdTable");
            for (int r : {1, 2})
                lines << g->TextMatrix(r, InCol::Department) + "/" + g->TextMatrix(r, InCol::Code) + "/" +
                             g->TextMatrix(r, InCol::Quantity);
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*main, "btnInRequest")->click();
        QVERIFY(typed);
        QCOMPARE(lines, (QStringList{"CT/OCT01/1", "XR/OXR01/1"}));
        // Nothing stopped the burst; the earlier charge was said all the same.
        QVERIFY2(host_.shown.isEmpty(), qPrintable(messages()));
        QCOMPARE(host_.notices.size(), chargedBefore ? 1 : 0);
        if (chargedBefore) {
            QCOMPARE(host_.notices.first().text,
                     QString("Patient was already charged with (OCT01) CT SCAN BRAIN PLAIN at 2026-12-13 10:00:00"));
            QCOMPARE(host_.notices.first().title, QString("WARNING!"));
        }
    }
};

RIS_TEST(TstInPatientCharges)
#include "tst_inpatientcharges.moc"
