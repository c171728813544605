// Amounts stay exact from the price through each window's mark-up pass and
// save to the saved rows and the sums a report makes of them: tenths add up,
// thirds and half-cents round as the windows show them, the largest line
// amount survives the trip, and a SUM over thousands of saved lines is the
// exact sum of its lines on both backends.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeColumns.h>
#include <charging/ChargeLines.h>
#include <charging/ChargeSave.h>
#include <charging/InPatientSave.h>
#include <charging/MarkUpEngine.h>
#include <charging/OutPatientSave.h>
#include <db/db.h>
#include <platform/money.h>

#include <QTest>

using namespace charging;
using platform::Money;

namespace {

enum class Window { OutPatient, InPatient, Assessment };

MarkUpVariant variantOf(Window w) {
    switch (w) {
    case Window::OutPatient: return MarkUpVariant::OutPatient();
    case Window::InPatient: return MarkUpVariant::InPatient();
    case Window::Assessment: break;
    }
    return MarkUpVariant::Assessment();
}

LineColumns mapOf(Window w) {
    switch (w) {
    case Window::OutPatient: return LineColumns::OutPatient();
    case Window::InPatient: return LineColumns::InPatient();
    case Window::Assessment: break;
    }
    return LineColumns::Assessment();
}

// "price x quantity" per line.
struct Typed {
    QString price, quantity;
};

// The window's lines after its mark-up pass; with `statThird` the
// department's stat mark-up is "/ 3" (a third of the price) and Stat is ticked.
TableLines passed(Window w, const QList<Typed>& typed, bool statThird) {
    const LineColumns c = mapOf(w);
    TableLines lines(int(typed.size()), c.Count);
    for (int i = 0; i < typed.size(); ++i) {
        const int row = i + 1;
        lines.setTextMatrix(row, c.Department, "XR");
        lines.setTextMatrix(row, c.Code, QString("X%1").arg(row));
        lines.setTextMatrix(row, c.Exam, QString("EXAM %1").arg(row));
        lines.setTextMatrix(row, c.Price, typed[i].price);
        lines.setTextMatrix(row, c.Quantity, typed[i].quantity);
    }
    MarkUpEngine engine(variantOf(w));
    MarkUpBoxes boxes;
    if (statThird) {
        engine.Settings.MarkUpOperator = "/";
        engine.Settings.Markup = Money::whole(3);
        boxes.Stat = true;
    }
    engine.InitMarkUps(lines, boxes);
    return lines;
}

// Saves the lines through the window's save; returns the saved rows' amounts
// in line order, read back as the reports read them.
QStringList savedAmounts(Window w, const TableLines& lines) {
    const LineColumns c = mapOf(w);
    QString table = "tbRadioCharges", ref;
    // One request through each window's variant of the one save.
    ChargeRequest q;
    q.Header.LastName = "DELA CRUZ";
    q.Header.FirstName = "JUAN";
    q.Header.HospNum = "H100";
    q.Header.IdNum = w == Window::InPatient ? "7001" : w == Window::Assessment ? "CASH" : "V200";
    q.Header.DoctorID = "0";
    q.Header.ActingUser = "U1";
    for (int r = 1; r < lines.Rows(); ++r) {
        RequestItem l;
        static_cast<ChargeLine&>(l) = ReadLine(lines, r, c);
        l.Row = r;
        q.Lines << l;
    }
    SaveOutcome saved;
    switch (w) {
    case Window::OutPatient: saved = SaveOutPatientRequest(q); break;
    case Window::InPatient: saved = SaveInPatientRequest(q); break;
    case Window::Assessment:
        saved = SaveAssessment(q);
        table = "tbCashAssessment";
        break;
    }
    if (!saved.saved()) return {"refused " + saved.refusal->message};
    ref = saved.Number;
    const db::Recordset r =
        db::open("SELECT Amount FROM " + table + " WHERE RefNum = ? AND ItemID LIKE 'X%' ORDER BY ItemID", {ref});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << Money::fromVariant(r.valueAt(i, 0)).toFixed(2);
    return out;
}

void departmentWithCounters() {
    optest::freshDepartment();
    tst::TestDb::exec("INSERT INTO tbXROpd (CSlip) VALUES (100);\n"
                      "INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES ('H100', 'DELA "
                      "CRUZ', 'JUAN');\n"
                      "INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate, RateType) "
                      "VALUES ('V200', 'H100', '2026-12-12 08:00:00', 'A');\n");
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(QList<Typed>)

class TstChargeAmounts : public QObject {
    Q_OBJECT
private slots:
    void init() { departmentWithCounters(); }

    // Each window's variant, from the typed price to the saved row: the
    // amounts shown, saved and summed to the cent.
    void amountsToTheCentThroughEachWindow_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QList<Typed>>("typed");
        QTest::addColumn<bool>("statThird");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("sum");
        const std::pair<const char*, Window> windows[] = {
            {"out-patient", Window::OutPatient}, {"in-patient", Window::InPatient}, {"assessment", Window::Assessment}};
        for (const auto& [name, w] : windows) {
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", name, what); };
            row("0.1 + 0.2") << w << QList<Typed>{{"0.10", "1"}, {"0.20", "1"}} << false << QStringList{"0.10", "0.20"}
                             << "0.30";
            row("thirds") << w << QList<Typed>{{"33.3333", "3"}, {"0.3333", "1"}} << false
                          << QStringList{"100.00", "0.33"} << "100.33";
            row("a third as a stat mark-up") << w << QList<Typed>{{"100.00", "1"}, {"10.00", "1"}} << true
                                             << QStringList{"133.33", "13.33"} << "146.66";
            row("half-cents") << w << QList<Typed>{{"1.005", "1"}, {"2.675", "1"}, {"0.125", "3"}} << false
                              << QStringList{"1.01", "2.68", "0.38"} << "4.07";
            row("the largest line amount")
                << w << QList<Typed>{{"99999999.99", "1"}} << false << QStringList{"99999999.99"} << "99999999.99";
        }
    }
    void amountsToTheCentThroughEachWindow() {
        QFETCH(Window, window);
        QFETCH(QList<Typed>, typed);
        QFETCH(bool, statThird);
        QFETCH(QStringList, amounts);
        QFETCH(QString, sum);
        const TableLines lines = passed(window, typed, statThird);
        const LineColumns c = mapOf(window);
        QStringList shown;
        Money charged;
        for (int r = 1; r < lines.Rows(); ++r) {
            shown << lines.TextMatrix(r, c.Amount);
            charged += CellMoney(lines.TextMatrix(r, c.Amount));
        }
        QCOMPARE(shown, amounts);
        QCOMPARE(Cents(charged), sum);
        QCOMPARE(savedAmounts(window, lines), amounts);
        const QString table = window == Window::Assessment ? "tbCashAssessment" : "tbRadioCharges";
        const db::Recordset total = db::open("SELECT SUM(Amount) FROM " + table + " WHERE ItemID LIKE 'X%'");
        QCOMPARE(Money::fromVariant(total.valueAt(0, 0)).toFixed(2), sum);
    }

    // A report's SUM over 10,000 saved lines is the exact sum of the lines.
    void aReportSumOverTenThousandLinesIsExact() {
        QList<Typed> typed;
        Money expected;
        for (int i = 0; i < 10000; ++i) {
            // Amounts with every cent ending, tenths that binary floating point cannot hold among
            // them.
            const Money price = Money::fromUnits(100 * (i * 37 % 100000) + 100 * (i % 10) + 1000);
            typed << Typed{price.toFixed(2), "1"};
            expected += price.rounded(2);
        }
        const TableLines lines = passed(Window::Assessment, typed, false);
        QCOMPARE(savedAmounts(Window::Assessment, lines).size(), 10000);
        const db::Recordset r = db::open("SELECT SUM(Amount) AS Total, COUNT(*) AS N FROM tbCashAssessment");
        QCOMPARE(r.text("N"), QString("10000"));
        QCOMPARE(Money::fromVariant(r.value("Total")), expected);
    }
};

RIS_TEST(TstChargeAmounts)
#include "tst_chargeamounts.moc"
