// The patient ledger window: the statement of account's totals against the
// ledger's own rows and the receipts the patient paid; the patient type from
// the trimmed admission number; a cancelled pick; the department options.
#include "ledgertest.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/convert.h>
#include <reports/frmLedger.h>

#include <QCheckBox>
#include <QRadioButton>

using reports::frmLedger;

namespace {

QLineEdit* box(QWidget* w, const char* name) { return rpt::child<QLineEdit>(w, name); }

// Picks the patient in the open ledger window.
void pick(ui::ScriptedUiHost& host, QWidget* w, const QString& hospNum, const QString& idNum) {
    ldg::pickPatient(host, hospNum, idNum);
    rpt::child<QPushButton>(w, "cmdSearch")->click();
}

} // namespace

class TstLedger : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Runs `inside` in the ledger window, opened as the main window opens it.
    void inLedger(const std::function<void(QDialog*)>& inside) {
        bool opened = false;
        host->onModal([&](QDialog* d) {
            opened = d->objectName() == "frmLedger";
            inside(d);
            return 0;
        });
        frmLedger::Show();
        QVERIFY(opened);
    }

private slots:
    void init() {
        rpt::demo(host);
        ldg::fixture();
    }
    void cleanup() { rpt::done(host); }

    // The statement's charges are the X-ray ledger's rows (the reversal
    // subtracted), its payments the X-ray receipts, its balance the
    // difference; the department ledger shows the same charges line by line
    // and closes the window, the statement leaves it open.
    void statementTotalsMatchLedgerAndPayments() {
        using platform::Money;
        Money charges, paid;
        const Money fees = ldg::money("300.00");
        int lines = 0;
        for (const ldg::Line& l : ldg::charges())
            if (QString(l.idNum) == "9200001" && QString(l.revenue) == "XR") {
                charges += ldg::money(l.amount);
                ++lines;
            }
        for (const ldg::Payment& p : ldg::payments())
            if (QString(p.revenue) == "XR") paid += ldg::money(p.amount);

        rpt::Shown statement, ledger;
        inLedger([&](QDialog* w) {
            pick(*host, w, "I0001", "9200001");
            QCOMPARE(box(w, "txtLastName")->text(), QString("AQUINO, ROSA LIM"));
            QCOMPARE(box(w, "txtCompany")->text(), QString("I0001"));
            QCOMPARE(box(w, "txtRoom")->text(), QString("IP-A101"));
            QCOMPARE(platform::Val(box(w, "txtRoomRate")->text()), 1500.0);

            rpt::child<QCheckBox>(w, "chkPayment")->setChecked(true);
            host->onModal([&](QDialog* v) {
                rpt::capture(v, statement);
                return 0;
            });
            rpt::child<QPushButton>(w, "cmdView")->click();

            rpt::child<QCheckBox>(w, "chkPayment")->setChecked(false);
            rpt::child<QPushButton>(w, "cmdView")->click();
        });
        QCOMPARE(statement.caption, QString("Patient Ledger"));
        QCOMPARE(ldg::figure(statement.pdf, "Total charges:"), charges.toFixed());
        QCOMPARE(ldg::figure(statement.pdf, "Total payments:"), paid.toFixed());
        QCOMPARE(ldg::figure(statement.pdf, "Balance due:"), (charges - paid).toFixed());
        QVERIFY2(statement.pdf.contains("AQUINO, ROSA LIM"), qPrintable(statement.pdf));
        // The sub-reports: the whole admission's bill (X-ray and CT) and the fee.
        Money allCharges;
        for (const ldg::Line& l : ldg::charges())
            if (QString(l.idNum) == "9200001") allCharges += ldg::money(l.amount);
        QCOMPARE(ldg::figure(statement.pdf, "Total hospital bill"), allCharges.toFixed());
        QCOMPARE(ldg::figure(statement.pdf, "Total medical fees"), fees.toFixed());

        // The department ledger: a viewer of its own, not modal; the window is gone.
        QVERIFY(!frmLedger::isLoaded());
        QVERIFY(!host->modeless.isEmpty());
        rpt::capture(host->modeless.last(), ledger);
        host->modeless.last()->close();
        QCOMPARE(ledger.caption, QString("PATIENT'S LEDGER"));
        QCOMPARE(ledger.rows, lines);
        const report::Rows computed = ledger.report->compute();
        const int debit = computed.indexOf("Debit"), credit = computed.indexOf("Credit"),
                  balance = computed.indexOf("Balance");
        Money net;
        for (const QVariantList& row : computed.rows)
            net += Money::fromVariant(row.value(debit)) - Money::fromVariant(row.value(credit));
        QCOMPARE(net.toFixed(), charges.toFixed());
        QCOMPARE(Money::fromVariant(computed.rows.last().value(balance)).toFixed(), charges.toFixed());
        QCOMPARE(ldg::figure(ledger.pdf, "Balance:"), ldg::figure(statement.pdf, "Total charges:"));
        // A patient who pays personally: the company is the hospital number.
        QVERIFY2(ledger.pdf.contains("PERSONAL"), qPrintable(ledger.pdf));
        QVERIFY(ledger.pdf.contains("PATIENT'S " + session().CurrentSectionName.toUpper() + " LEDGER"));
    }

    // The ledger's patient type comes from the last character of the
    // trimmed admission number; the ledger is prepared for that number.
    void patientTypeFromTrimmedNumber_data() {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rows");
        QTest::newRow("admission") << "I0001"
                                   << "9200001"
                                   << "I" << 4;
        QTest::newRow("padded admission") << "I0001"
                                          << "9200001  "
                                          << "I" << 4;
        QTest::newRow("out-patient visit") << "D0010"
                                           << "910010B"
                                           << "O" << 1;
    }
    void patientTypeFromTrimmedNumber() {
        QFETCH(QString, hospNum);
        QFETCH(QString, idNum);
        QFETCH(QString, type);
        QFETCH(int, rows);
        inLedger([&](QDialog* w) {
            pick(*host, w, hospNum, idNum);
            rpt::child<QPushButton>(w, "cmdView")->click();
        });
        const db::Recordset r =
            db::open("SELECT PatientType, IdNum FROM tbRadioLedger WHERE UserID = 'RAD01' ORDER BY LineNo");
        QCOMPARE(r.rowCount(), rows);
        QCOMPARE(r.text("PatientType"), type);
        QCOMPARE(r.text("IdNum"), idNum.trimmed());
        for (QWidget* v : host->modeless) v->close();
    }

    // A closed picker keeps the patient shown whole; a pick without a
    // patient row empties the details; missing numbers stop the print.
    void cancelledPickKeepsThePatient() {
        inLedger([&](QDialog* w) {
            host->clear();
            rpt::child<QPushButton>(w, "cmdView")->click();
            QCOMPARE(host->lastText(), QString("There was a problem retrieving patient's "
                                               "registration number. Unable to continue."));
            pick(*host, w, "I0001", "9200001");
            pick(*host, w, {}, {});
            QCOMPARE(box(w, "txtHospNum")->text(), QString("I0001"));
            QCOMPARE(box(w, "txtIDNum")->text(), QString("9200001"));
            QCOMPARE(box(w, "txtLastName")->text(), QString("AQUINO, ROSA LIM"));
            pick(*host, w, "I0002", "9200001");
            QCOMPARE(box(w, "txtIDNum")->text(), QString("9200001"));
            QCOMPARE(box(w, "txtLastName")->text(), QString());
            QCOMPARE(box(w, "txtRoom")->text(), QString());
        });
    }

    // Unified sections: opening marks the current section without switching;
    // a click switches the session's department.
    void departmentOptions() {
        session().DeptSetup.UnifiedSections = true;
        QVERIFY(common::SelectDepartment("CT"));
        QString marked, afterOpen, afterClick;
        inLedger([&](QDialog* w) {
            afterOpen = session().CurrentRevenueID;
            QRadioButton* other = nullptr;
            for (int i = 1; i <= 11; ++i) {
                auto* o = rpt::child<QRadioButton>(w, qPrintable("optDepartment_" + QString::number(i)));
                if (o->isChecked()) marked = o->text();
                else if (o->isVisibleTo(w) && !other) other = o;
            }
            QVERIFY(other);
            other->click();
            afterClick = other->text();
        });
        QCOMPARE(marked, QString("CT"));
        QCOMPARE(afterOpen, QString("CT"));
        QCOMPARE(session().CurrentRevenueID, afterClick);
    }
};

RIS_TEST(TstLedger)
#include "tst_ledger.moc"
