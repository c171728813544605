// The service mark-ups in the four charging windows, opened from the main
// window on the demo as their users open them: the same lines (a doctor's
// fee of each fee department, an exam, the free exam and the e-mail service
// fee) charged with STAT, with Portable (ticked before the lines or after
// them) and on a Sunday evening beyond regular hours, with no box ticked,
// where two mark-ups meet and the limit applies. Only the exam is marked
// up: a doctor's fee keeps the fee typed and the doctor is credited that
// fee, the free exam stays 0.00 and the e-mail fee its price, in every
// window alike; the saved rows carry what the window showed.
#include "charging/outpatientfixture.h"
#include "chargingwindows.h"
#include "shellfixture.h"
#include "support/controls.h"
#include "support/testrunner.h"

#include <charging/frmAssess.h>
#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>
#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using charging::frmAssess;
using charging::frmInPatient;
using charging::frmOutPatient;

// Named, not anonymous: the unity build compiles this folder's tests together.
namespace sm {

using Window = chargingwindows::Window;

// A weekday morning (regular hours, no holiday) and a Sunday evening after
// the demo's regular hours (06:00 to 18:00).
const QDateTime kWeekdayMorning(QDate(2026, 12, 14), QTime(10, 0));
const QDateTime kSundayEvening(QDate(2026, 12, 13), QTime(20, 30));

struct Line {
    QString dept, code, fee; // fee: what is typed as a doctor's fee
};

// The lines typed, in this order, in every window.
const QList<Line> kLines{
    {"MD", "LD01", "500"}, {"RS", "LD02", "200"}, {"XR", "OXR01", ""}, {"XR", "FXR01", ""}, {"XR", "OEM01", ""}};

// The demo's price list: OXR01 450.00 for these class-A patients; the fees,
// the free exam and the e-mail fee whatever the boxes say.
using Amounts = QMap<QString, QString>;
Amounts expectedFor(const QString& exam) {
    return Amounts{{"LD01", "500.00"}, {"LD02", "200.00"}, {"OXR01", exam}, {"FXR01", "0.00"}, {"OEM01", "100.00"}};
}

QString cents(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }

int lastKey(const char* table, const char* key) {
    return db::open(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table)).valueAt(0, 0).toInt();
}

} // namespace sm

class TstServiceMarkUps : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    frmMain* startAs(const QString& user) {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host_.clear();
        frmMain* w = shelltest::start(host_, user, user.toLower());
        if (w) w->show();
        host_.clear();
        return w;
    }

    // Ticks the boxes as the user does: a click on each.
    static void tick(QWidget& w, const QString& boxes) {
        for (const auto& [mark, name] : {std::pair{'S', "chkStat"}, std::pair{'P', "chkPortable"}}) {
            auto* box = tst::ctl<QCheckBox>(w, name);
            if (boxes.contains(QLatin1Char(mark)) && !box->isChecked()) box->click();
        }
    }

    // Types the lines from row 1 on: department, code, then the cell the
    // cursor stops on (a doctor's fee, a price that may be typed, the
    // quantity); the lines as the window shows them (code -> amount).
    static sm::Amounts typeLines(charging::ChargeGrid& cg, grid::FlexGrid& g) {
        using Col = charging::OutPatientColumn; // the four grids share these columns
        int row = 0;
        for (const sm::Line& l : sm::kLines) {
            ++row;
            if (g.Rows() <= row) g.setRows(row + 1);
            cg.setCell(row, Col::Department);
            cg.enterCell();
            shelltest::typeInLine(cg, l.dept);
            shelltest::typeInLine(cg, l.code);
            if (g.Row() == row && g.Col() == Col::Price)
                shelltest::typeInLine(cg, l.fee.isEmpty() ? g.TextMatrix(row, Col::Price) : l.fee);
            if (g.Row() == row && g.Col() == Col::Quantity) shelltest::typeInLine(cg, QStringLiteral("1"));
            // A line whose amount may be typed stops there too: Enter keeps
            // the line's amount, mark-ups included.
            if (g.Row() == row && g.Col() == Col::Amount) shelltest::typeInLine(cg, g.TextMatrix(row, Col::Amount));
        }
        sm::Amounts shown;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, Col::Code).isEmpty()) shown[g.TextMatrix(r, Col::Code)] = g.TextMatrix(r, Col::Amount);
        return shown;
    }

    // The window's part: the patient, the boxes, the lines, the save.
    void charge(QDialog* d, sm::Window w, const QString& boxes, bool tickAfter, sm::Amounts& shown) {
        chargingwindows::choosePatient(host_, d, w);
        // The e-mail fee's result goes to an address.
        if (auto* mail = d->findChild<QLineEdit*>(QStringLiteral("txtEmailAdd_0")); mail && mail->text().isEmpty())
            mail->setText(QStringLiteral("patient@example.org"));
        host_.clear();
        if (!tickAfter) tick(*d, boxes);
        auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
        shown = typeLines(chargingwindows::chargeGridOf(d), *g);
        if (tickAfter) {
            tick(*d, boxes);
            using Col = charging::OutPatientColumn;
            for (int r = 1; r < g->Rows(); ++r)
                if (!g->TextMatrix(r, Col::Code).isEmpty())
                    shown[g->TextMatrix(r, Col::Code)] = g->TextMatrix(r, Col::Amount);
        }
        QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
        const bool prints = w == sm::Window::OutPatient || w == sm::Window::Assessment;
        tst::ctl<QPushButton>(*d, prints ? "cmdPrint" : "cmdSave")->click();
        const QString said = shelltest::shownMessages(host_);
        QVERIFY2(said.isEmpty() || said == QLatin1String("Requests have been saved."), qPrintable(said));
    }

    void openAs(sm::Window window, frmMain& main, const std::function<int(QDialog*)>& inWindow) {
        chargingwindows::openAs(host_, window, main, inWindow);
    }
    static const char* userOf(sm::Window window) { return chargingwindows::userOf(window); }

private slots:
    // Each case on a fresh demo database: no line is already charged.
    void init() {
        shelltest::prepare();
        optest::assessmentCounterRow();
        // The hospital's reader's-fee department beside the doctors' fees.
        tst::TestDb::exec("INSERT INTO tbCoRevenueCode (RevenueID, Description, DepartmentCode, risactive, "
                          "RecordStatus) VALUES ('RS', 'READERS FEE', '', '1', 'A');\n"
                          "INSERT INTO tbBillExamListing (RevenueID, ItemID, Description) "
                          "VALUES ('XR', 'RS', 'READERS FEE');\n");
        shelltest::printToPdfFolder();
        ui::setHost(&host_);
    }
    void cleanup() {
        shelltest::finish();
        platform::print::resetInstalledPrinters();
        ui::setHost(nullptr);
    }

    void onlyTheExamIsMarkedUp_data() {
        QTest::addColumn<sm::Window>("window");
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QString>("boxes"); // S: STAT, P: Portable
        QTest::addColumn<bool>("tickAfter"); // the boxes ticked after the lines
        QTest::addColumn<QString>("exam"); // OXR01's amount
        const std::pair<const char*, sm::Window> windows[] = {{"out-patient", sm::Window::OutPatient},
                                                              {"in-patient", sm::Window::InPatient},
                                                              {"assessment", sm::Window::Assessment},
                                                              {"receivable", sm::Window::Receivable}};
        for (const auto& [name, w] : windows) {
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s, %s", name, what); };
            row("STAT, weekday") << w << sm::kWeekdayMorning << "S" << false << "550.00";
            row("Portable ticked first, weekday") << w << sm::kWeekdayMorning << "P" << false << "540.00";
            row("Portable ticked after the lines, weekday") << w << sm::kWeekdayMorning << "P" << true << "540.00";
            row("no box, Sunday evening") << w << sm::kSundayEvening << "" << false << "750.00";
            row("Portable ticked first, Sunday evening") << w << sm::kSundayEvening << "P" << false << "750.00";
        }
    }
    void onlyTheExamIsMarkedUp() {
        QFETCH(sm::Window, window);
        QFETCH(QDateTime, clock);
        QFETCH(QString, boxes);
        QFETCH(bool, tickAfter);
        QFETCH(QString, exam);
        db::Connection::setServerNowForTests(clock);
        frmMain* main = startAs(QString::fromLatin1(userOf(window)));
        QVERIFY(main);
        const int charges = sm::lastKey("tbRadioCharges", "ChargeID"), fees = sm::lastKey("tbRadioDoctorFees", "FeeID"),
                  assessed = sm::lastKey("tbCashAssessment", "AssessID");
        sm::Amounts shown;
        bool opened = false;
        const auto inWindow = [&](QDialog* d) {
            if (!chargingwindows::isChargingWindow(d)) return int(QDialog::Rejected);
            opened = true;
            charge(d, window, boxes, tickAfter, shown);
            return d->result();
        };
        openAs(window, *main, inWindow);
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;

        const sm::Amounts expected = sm::expectedFor(exam);
        QCOMPARE(shown, expected);

        // The saved lines: the charges (the assessment's lines), each at the
        // amount shown; the doctors credited their fees.
        sm::Amounts saved;
        const db::Recordset r =
            window == sm::Window::Assessment
                ? db::open(QStringLiteral("SELECT ItemID, Amount FROM tbCashAssessment WHERE AssessID > ?"), {assessed})
                : db::open(QStringLiteral("SELECT ItemID, Amount FROM tbRadioCharges WHERE ChargeID > ?"), {charges});
        for (int i = 0; i < r.rowCount(); ++i) saved[r.textAt(i, "ItemID").trimmed()] = sm::cents(r.valueAt(i, 1));
        for (const char* item : {"OXR01", "FXR01", "OEM01"}) QCOMPARE(saved.value(item), expected.value(item));
        for (const char* doctor : {"LD01", "LD02"})
            if (saved.contains(doctor)) QCOMPARE(saved.value(doctor), expected.value(doctor));
        if (window != sm::Window::Assessment) {
            sm::Amounts credited;
            const db::Recordset f =
                db::open(QStringLiteral("SELECT DoctorID, Amount FROM tbRadioDoctorFees WHERE FeeID > ?"), {fees});
            for (int i = 0; i < f.rowCount(); ++i)
                credited[f.textAt(i, "DoctorID").trimmed()] = sm::cents(f.valueAt(i, 1));
            for (const char* doctor : {"LD01", "LD02"}) QCOMPARE(credited.value(doctor), expected.value(doctor));
        }
    }

    // An intensive-care admission is charged its exam at the ICU rate, the
    // film at the film's ICU rate and the e-mail service fee at its one
    // price: none is refused as a zero amount.
    void anIntensiveCareAdmissionIsChargedTheFeeAndTheFilm() {
        db::Connection::setServerNowForTests(sm::kWeekdayMorning);
        frmMain* main = startAs(QStringLiteral("REC01"));
        QVERIFY(main);
        const int charges = sm::lastKey("tbRadioCharges", "ChargeID");
        sm::Amounts shown;
        bool opened = false;
        host_.onModal([&](QDialog* d) {
            auto* w = qobject_cast<frmInPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            opened = true;
            [&] {
                QApplication::setActiveWindow(w);
                QCoreApplication::processEvents();
                auto* name = tst::ctl<QLineEdit>(*w, "txtSname");
                name->setFocus();
                QTest::keyClicks(name, QStringLiteral("9200004"));
                QTest::keyClick(name, Qt::Key_Return);
                QCOMPARE(tst::ctl<QLineEdit>(*w, "txtAdmNo")->text(), QString("9200004"));
                auto* doctor = tst::ctl<QLineEdit>(*w, "txtDoctorID");
                doctor->setFocus();
                doctor->selectAll();
                QTest::keyClicks(doctor, QStringLiteral("LD03"));
                QTest::keyClick(doctor, Qt::Key_Return);
                tst::ctl<QLineEdit>(*w, "txtEmailAdd_0")->setText(QStringLiteral("ward.patient@example.org"));
                host_.clear();
                auto* g = tst::ctl<grid::FlexGrid>(*w, "grdTable");
                charging::ChargeGrid& cg = w->chargeGrid();
                using Col = charging::InPatientColumn;
                int row = 0;
                for (const char* code : {"OXR01", "LFILM1", "OEM01"}) {
                    ++row;
                    if (g->Rows() <= row) g->setRows(row + 1);
                    cg.setCell(row, Col::Department);
                    cg.enterCell();
                    shelltest::typeInLine(cg, QStringLiteral("XR"));
                    shelltest::typeInLine(cg, QString::fromLatin1(code));
                    if (g->Row() == row && g->Col() == Col::Price) QTest::keyClick(cg.entry(), Qt::Key_Return);
                    if (g->Row() == row && g->Col() == Col::Quantity) shelltest::typeInLine(cg, QStringLiteral("1"));
                    QVERIFY2(host_.shown.isEmpty(), qPrintable(QString(code) + ": " + shelltest::shownMessages(host_)));
                    shown[g->TextMatrix(row, Col::Code)] = g->TextMatrix(row, Col::Amount);
                }
                tst::ctl<QPushButton>(*w, "cmdSave")->click();
                QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
            }();
            return d->result();
        });
        tst::ctl<QPushButton>(*main, "btnInRequest")->click();
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;
        const sm::Amounts expected{{"OXR01", "610.50"}, {"LFILM1", "100.00"}, {"OEM01", "100.00"}};
        QCOMPARE(shown, expected);
        sm::Amounts saved;
        const db::Recordset r =
            db::open(QStringLiteral("SELECT ItemID, Amount FROM tbRadioCharges WHERE ChargeID > ? AND IdNum = ?"),
                     {charges, QStringLiteral("9200004")});
        for (int i = 0; i < r.rowCount(); ++i) saved[r.textAt(i, "ItemID").trimmed()] = sm::cents(r.valueAt(i, 1));
        QCOMPARE(saved, expected);
    }

    // A line whose amount cell opens (the in-patient window's film, of a
    // fixed rate) stops there; Enter on it keeps the line's amount as the
    // window computed it, its mark-ups included, and the save charges that
    // amount. On a Sunday evening the film takes the limit; Enter once wiped
    // it back to price x quantity. (The demo's items open no amount cell in
    // the out-patient window or the assessment.)
    void enterOnTheAmountKeepsTheMarkUps_data() {
        QTest::addColumn<sm::Window>("window");
        QTest::newRow("in-patient") << sm::Window::InPatient;
    }
    void enterOnTheAmountKeepsTheMarkUps() {
        QFETCH(sm::Window, window);
        db::Connection::setServerNowForTests(sm::kSundayEvening);
        frmMain* main = startAs(QString::fromLatin1(userOf(window)));
        QVERIFY(main);
        const int charges = sm::lastKey("tbRadioCharges", "ChargeID"),
                  assessed = sm::lastKey("tbCashAssessment", "AssessID");
        QString before, after;
        bool opened = false;
        openAs(window, *main, [&](QDialog* d) {
            const bool ours =
                qobject_cast<frmOutPatient*>(d) || qobject_cast<frmInPatient*>(d) || qobject_cast<frmAssess*>(d);
            if (!ours) return int(QDialog::Rejected);
            opened = true;
            [&] {
                chargingwindows::choosePatient(host_, d, window);
                host_.clear();
                auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
                charging::ChargeGrid* cg = &chargingwindows::chargeGridOf(d);
                using Col = charging::OutPatientColumn;
                cg->setCell(1, Col::Department);
                cg->enterCell();
                shelltest::typeInLine(*cg, QStringLiteral("XR"));
                shelltest::typeInLine(*cg, QStringLiteral("LFILM1"));
                if (g->Row() == 1 && g->Col() == Col::Price) shelltest::typeInLine(*cg, g->TextMatrix(1, Col::Price));
                if (g->Row() == 1 && g->Col() == Col::Quantity) shelltest::typeInLine(*cg, QStringLiteral("1"));
                QCOMPARE(g->Row(), 1);
                QCOMPARE(g->Col(), int(Col::Amount));
                before = g->TextMatrix(1, Col::Amount);
                shelltest::typeInLine(*cg, before);
                after = g->TextMatrix(1, Col::Amount);
                QVERIFY2(host_.shown.isEmpty(), qPrintable(shelltest::shownMessages(host_)));
                const bool prints = window != sm::Window::InPatient;
                tst::ctl<QPushButton>(*d, prints ? "cmdPrint" : "cmdSave")->click();
                const QString said = shelltest::shownMessages(host_);
                QVERIFY2(said.isEmpty() || said == QLatin1String("Requests have been saved."), qPrintable(said));
            }();
            return d->result();
        });
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(platform::Val(before) > 80.0, qPrintable(before)); // the film's 80.00 and its mark-ups
        QCOMPARE(after, before);
        const db::Recordset r =
            window == sm::Window::Assessment
                ? db::open(QStringLiteral("SELECT Amount FROM tbCashAssessment WHERE AssessID > ? AND ItemID = ?"),
                           {assessed, QStringLiteral("LFILM1")})
                : db::open(QStringLiteral("SELECT Amount FROM tbRadioCharges WHERE ChargeID > ? AND ItemID = ?"),
                           {charges, QStringLiteral("LFILM1")});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(sm::cents(r.valueAt(0, 0)), before);
    }
};

RIS_TEST(TstServiceMarkUps)
#include "tst_servicemarkups.moc"
