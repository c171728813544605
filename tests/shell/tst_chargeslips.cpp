// The same lines charged in the cash assessment and the out-patient window
// for each kind of demo patient (cash, HMO, ER, admitted, the ER admission),
// from the main window as the cashier and the receptionist do: a CT and an
// X-ray exam, a syringe, the e-mail service fee, the free exam and a doctor's
// fee. Every line is priced as the price list gives it for the patient (no
// line refused, no 0.00 but the free exam's), the entry is saved with
// Save&Print and the printed slip lists each line as the window showed it.
#include "charging/outpatientfixture.h"
#include "shellfixture.h"
#include "support/controls.h"
#include "support/pdftext.h"
#include "support/testrunner.h"

#include <charging/ChargeColumns.h>
#include <charging/frmAssess.h>
#include <charging/frmOutPatient.h>
#include <db/connection.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmMain.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charging::frmAssess;
using charging::frmOutPatient;

namespace {

using Prices = QMap<QString, QString>; // item code -> the price its line shows

// The lines typed, each department and code; the doctor's fee is typed in.
const QList<QStringList> kLines{{"CT", "OCT01"}, {"XR", "OXR01"}, {"CS", "5002"},
                                {"XR", "OEM01"}, {"XR", "FXR01"}, {"MD", "LD01"}};
const QString kDoctorsFee = QStringLiteral("500");

// The print's text with the thousands' commas taken out.
QString pdfText(const QString& file) { return tst::pdfText(file).remove(QLatin1Char(',')); }

void type(charging::ChargeGrid& cg, const QString& text) { shelltest::typeInLine(cg, text); }

// Types the lines from row 1 on: department and code, then the cell the
// cursor stops on in the line (a price that may be typed, the quantity, a
// reader or professional-fee doctor's cell, where Enter on "0" names nobody).
void typeLines(charging::ChargeGrid& cg, grid::FlexGrid& g, int priceCol, int quantityCol,
               const QList<int>& doctorCols = {}) {
    int row = 0;
    for (const QStringList& l : kLines) {
        cg.setCell(++row, 1);
        cg.enterCell();
        type(cg, l[0]);
        type(cg, l[1]);
        if (g.Row() == row && g.Col() == priceCol)
            type(cg, l[0] == QLatin1String("MD") ? kDoctorsFee : g.TextMatrix(row, priceCol));
        if (g.Row() == row && g.Col() == quantityCol) type(cg, QStringLiteral("1"));
        while (g.Row() == row && doctorCols.contains(g.Col())) QTest::keyClick(cg.entry(), Qt::Key_Return);
    }
}

// Each coded line as "code|particular|price|amount".
QStringList windowLines(const grid::FlexGrid& g, int priceCol, int amountCol) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 2).isEmpty())
            out << QStringList{g.TextMatrix(r, 2), g.TextMatrix(r, 3), g.TextMatrix(r, priceCol),
                               g.TextMatrix(r, amountCol)}
                       .join(QLatin1Char('|'));
    return out;
}

} // namespace

class TstChargeSlips : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    QString pdfFolder_;

    frmMain* startAs(const QString& user) {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host_.clear();
        frmMain* w = shelltest::start(host_, user, user.toLower());
        if (w) w->show();
        host_.clear();
        return w;
    }
    QStringList pdfs() const { return QDir(pdfFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
    // The charge slip printed since `before`, as text.
    QString printedSlip(const QStringList& before) const {
        for (const QString& f : pdfs())
            if (!before.contains(f)) {
                const QString text = pdfText(pdfFolder_ + QLatin1Char('/') + f);
                if (text.contains(QLatin1String("CHARGE SLIP"))) return text;
            }
        return {};
    }

    // What every row checks: each code priced as expected, no message shown
    // while the lines were typed and saved, and each window line on the slip
    // with its description and amount.
    void compare(const QStringList& lines, const Prices& prices, const QList<ui::MessageBox>& messages,
                 const QString& slip) {
        QStringList said;
        for (const ui::MessageBox& m : messages) said << m.text;
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
        QStringList codes;
        for (const QString& l : lines) {
            const QStringList f = l.split(QLatin1Char('|'));
            codes << f[0];
            QVERIFY2(prices.contains(f[0]), qPrintable("unexpected line " + l));
            QCOMPARE(f[0] + " " + QString::number(QString(f[2]).remove(QLatin1Char(',')).toDouble(), 'f', 2),
                     f[0] + " " + prices.value(f[0]));
        }
        QCOMPARE(codes.size(), prices.size());
        QVERIFY2(!slip.isEmpty(), "no charge slip was printed");
        for (const QString& l : lines) {
            const QStringList f = l.split(QLatin1Char('|'));
            const QString particular = QString(f[1]).remove(QLatin1Char(',')).trimmed();
            const QString amount = QString(f[3]).remove(QLatin1Char(',')).trimmed();
            bool found = false;
            for (const QString& s : slip.split(QLatin1Char('\n')))
                found = found || (s.contains(particular) && s.contains(amount));
            QVERIFY2(found, qPrintable(particular + " " + amount + " is not on the slip:\n" + slip));
        }
    }

private slots:
    void initTestCase() {
        shelltest::prepare();
        optest::assessmentCounterRow();
        // A weekday morning: regular hours, no holiday.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        pdfFolder_ = shelltest::printToPdfFolder();
        ui::setHost(&host_);
    }
    void cleanupTestCase() {
        shelltest::finish();
        platform::print::resetInstalledPrinters();
        ui::setHost(nullptr);
    }

    void theAssessmentPricesAndPrintsEveryPatientsLines_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<Prices>("prices");
        const auto prices = [](const char* ct, const char* xr, const char* fee, const char* syringe) {
            return Prices{{"OCT01", ct},     {"OXR01", xr},     {"OEM01", fee},
                          {"5002", syringe}, {"FXR01", "0.00"}, {"LD01", "500.00"}};
        };
        QTest::newRow("cash out-patient") << "optReg"
                                          << "910010B"
                                          << "910010B" << prices("4500.25", "450.00", "100.00", "15.00");
        QTest::newRow("HMO out-patient") << "optReg"
                                         << "910001B"
                                         << "910001B" << prices("4500.25", "450.00", "100.00", "15.00");
        QTest::newRow("ER visit") << "optReg"
                                  << "VILLAR"
                                  << "910011E" << prices("5000.00", "500.00", "100.00", "15.00");
        QTest::newRow("admission") << "optConfined"
                                   << "9200001"
                                   << "9200001" << prices("4500.25", "450.00", "100.00", "12.50");
        QTest::newRow("ER admission") << "optConfined"
                                      << "9200005"
                                      << "9200005" << prices("5000.00", "500.00", "100.00", "12.50");
    }
    void theAssessmentPricesAndPrintsEveryPatientsLines() {
        QFETCH(QString, option);
        QFETCH(QString, search);
        QFETCH(QString, idNum);
        QFETCH(Prices, prices);
        frmMain* main = startAs(QStringLiteral("CASH01"));
        QVERIFY(main);
        QString found;
        QStringList lines;
        QList<ui::MessageBox> messages;
        host_.onModal([&](QDialog* d) {
            auto* a = qobject_cast<frmAssess*>(d);
            if (!a) return int(QDialog::Rejected);
            QTest::mouseClick(tst::ctl<QRadioButton>(*a, option), Qt::LeftButton);
            tst::ctl<QLineEdit>(*a, "txtSname")->setText(search);
            QTest::mouseClick(tst::ctl<QPushButton>(*a, "cmdFind"), Qt::LeftButton);
            found = tst::ctl<QLineEdit>(*a, "txtIDNum")->text();
            if (tst::ctl<QLineEdit>(*a, "txtDoctor")->text().trimmed().isEmpty())
                tst::ctl<QLineEdit>(*a, "txtDoctor")->setText(QStringLiteral("OUTSIDE DOCTOR"));
            // The result is e-mailed: an address for a patient without one on file.
            if (tst::ctl<QLineEdit>(*a, "txtEmailAdd_0")->text().isEmpty())
                tst::ctl<QLineEdit>(*a, "txtEmailAdd_0")->setText(QStringLiteral("patient@example.org"));
            auto* g = tst::ctl<grid::FlexGrid>(*a, "grdTable");
            typeLines(a->chargeGrid(), *g, 4, 5);
            lines = windowLines(*g, 4, 6);
            tst::ctl<QPushButton>(*a, "cmdPrint")->click();
            messages = host_.shown;
            return d->result();
        });
        const QStringList before = pdfs();
        tst::ctl<QPushButton>(*main, "btnAssessment")->click();
        QCOMPARE(found, idNum);
        compare(lines, prices, messages, printedSlip(before));
    }

    void theOutPatientWindowPricesAndPrintsEveryPatientsLines_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<Prices>("prices");
        const auto prices = [](const char* ct, const char* xr) {
            return Prices{{"OCT01", ct},     {"OXR01", xr},     {"OEM01", "100.00"},
                          {"5002", "15.00"}, {"FXR01", "0.00"}, {"LD01", "500.00"}};
        };
        QTest::newRow("cash out-patient") << "910010B" << prices("4500.25", "450.00");
        QTest::newRow("HMO out-patient") << "910001B" << prices("5400.00", "540.00");
        QTest::newRow("ER visit") << "910011E" << prices("4500.25", "450.00");
    }
    void theOutPatientWindowPricesAndPrintsEveryPatientsLines() {
        QFETCH(QString, idNum);
        QFETCH(Prices, prices);
        frmMain* main = startAs(QStringLiteral("REC01"));
        QVERIFY(main);
        shelltest::pickOutPatient(host_, idNum);
        QString picked;
        QStringList lines;
        QList<ui::MessageBox> messages;
        host_.onModal([&](QDialog* d) {
            auto* op = qobject_cast<frmOutPatient*>(d);
            if (!op) return int(QDialog::Rejected);
            picked = tst::ctl<QLineEdit>(*op, "txtOPDNo")->text();
            if (tst::ctl<QLineEdit>(*op, "txtEmailAdd_0")->text().isEmpty())
                tst::ctl<QLineEdit>(*op, "txtEmailAdd_0")->setText(QStringLiteral("patient@example.org"));
            auto* g = tst::ctl<grid::FlexGrid>(*op, "grdTable");
            typeLines(op->chargeGrid(), *g, 4, 5, {charging::OutPatientColumn::Reader, charging::OutPatientColumn::PF});
            lines = windowLines(*g, 4, 6);
            tst::ctl<QPushButton>(*op, "cmdPrint")->click();
            messages = host_.shown;
            return d->result();
        });
        const QStringList before = pdfs();
        tst::ctl<QPushButton>(*main, "cmdCharge")->click();
        QCOMPARE(picked, idNum);
        compare(lines, prices, messages, printedSlip(before));
    }
};

RIS_TEST(TstChargeSlips)
#include "tst_chargeslips.moc"
