// The film inventory dialog: the request's used counts and its inventory
// record read in, saved in one transaction and read back; the CT-scan
// layout; a request that is not found cannot be saved.
#include "filmstest.h"
#include "support/testrunner.h"

#include <films/frmFilmInventory.h>
#include <platform/grid/flexgrid.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

using namespace films;

class TstFilmInventory : public QObject {
    Q_OBJECT

    bool show(ui::ScriptedUiHost& host, const QString& request,
              std::function<void(frmFilmInventory&)> act) {
        host.onModal([act](QDialog* d) {
            act(*static_cast<frmFilmInventory*>(d));
            return 0;
        });
        auto& w = frmFilmInventory::instance();
        w.RequestNum = request;
        return w.Show();
    }

private slots:
    void cleanup() { ui::unloadAllForms(); }

    void savedAndReadBack() {
        ft::fresh();
        db::execute("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1, Film2, Film3, "
                    "Film4, Film5, Film6, Film7, "
                    "Film8) VALUES ('R1002', '2', 'U', 2, 1, NULL, 0, 0, 0, 0, 0)");
        ui::ScriptedUiHost host;
        QStringList used;
        QString spoiledHeader;
        const bool valid = show(host, "R1002", [&](frmFilmInventory& w) {
            for (int r = 1; r <= 3; ++r)
                used << w.grdTable->TextMatrix(r, 2);
            QCOMPARE(w.grdTable->TextMatrix(0, 2), QString("Used"));
            QCOMPARE(w.grdTable->TextMatrix(8, 1), QString("SCF"));
            spoiledHeader = w.grdTable->TextMatrix(0, 3);
            QCOMPARE(w.lblExamID->text(), QString("LXR02"));
            QCOMPARE(w.dtDateDone->date(),
                     QDate(2026, 12, 10)); // the request's date: nothing recorded yet
            w.grdTable->setTextMatrix(1, 2, "3");
            w.grdTable->setTextMatrix(2, 3, "2.5");
            w.txtRadCode->setText("TECH01");
            w.optLocation[1]->click();
            w.txtRemarks->setPlainText("patient's movement");
            w.dtDateDone->setDate(QDate(2026, 12, 11));
            w.dtTimeDone->setTime(QTime(15, 5, 9));
            w.cmdSave->click();
        });
        QVERIFY(valid);
        QCOMPARE(used, QStringList({"2", "1", "0"})); // a null count shows 0
        QCOMPARE(spoiledHeader, QString("Spoiled"));
        QCOMPARE(ft::scalar("SELECT Film1 || ',' || Film2 FROM tbRadioFilms WHERE RequestNum = "
                            "'R1002' AND Kind = 'U'"),
                 QString("3,1"));
        QCOMPARE(ft::scalar("SELECT Film1 || ',' || Film2 FROM tbRadioFilms WHERE RequestNum = "
                            "'R1002' AND Kind = 'W'"),
                 QString("0,2"));
        const db::Recordset rec =
            db::open("SELECT ExamCode, WastageCause, Location, RadTechCode, DateDone, EmployeeID "
                     "FROM tbRadioFilmInventory WHERE RequestNum = 'R1002' AND GType = '2'");
        QCOMPARE(rec.text("ExamCode"), QString("LXR02"));
        QCOMPARE(rec.text("WastageCause"), QString("patient`s movement"));
        QCOMPARE(rec.text("Location"), QString("RR"));
        QCOMPARE(rec.text("RadTechCode"), QString("TECH01"));
        QCOMPARE(rec.toDateTime("DateDone"), QDateTime(QDate(2026, 12, 11), QTime(15, 5, 9)));
        QCOMPARE(rec.text("EmployeeID"), QString("RAD01"));
        QVERIFY(ft::activity().contains(
            "Open Film Inventory Form; Click Save and Exit Film Inventory Form; "
            "Exit Film Inventory Form; "));

        // Reopened: the record comes back into the window.
        show(host, "R1002", [&](frmFilmInventory& w) {
            QCOMPARE(w.grdTable->TextMatrix(1, 2), QString("3"));
            QCOMPARE(w.grdTable->TextMatrix(2, 3), QString("2"));
            QVERIFY(w.optLocation[1]->isChecked());
            QCOMPARE(w.txtRadCode->text(), QString("TECH01"));
            QVERIFY(!w.lblRadTech->text().isEmpty() && w.lblRadTech->text() != "Rad. Tech");
            QCOMPARE(w.dtDateDone->date(), QDate(2026, 12, 11));
            QCOMPARE(w.dtTimeDone->time(), QTime(15, 5, 9));
            w.cmdClose->click();
        });
    }

    void ctScanHasOneRow() {
        ft::fresh({}, "CTSCAN");
        db::execute("UPDATE tbVizivedurRequests SET RevenueID = 'CT' WHERE RequestNum = 'R1002'");
        ui::ScriptedUiHost host;
        QVERIFY(show(host, "R1002", [&](frmFilmInventory& w) {
            QCOMPARE(w.grdTable->Rows(), 2);
            QCOMPARE(w.grdTable->TextMatrix(0, 1), QString("Film Used"));
            QCOMPARE(w.grdTable->TextMatrix(1, 1), QString("KODAK DRYFILM"));
            w.grdTable->setTextMatrix(1, 2, "1");
            w.grdTable->setTextMatrix(1, 3, "1");
            w.cmdSave->click();
        }));
        QCOMPARE(ft::scalar("SELECT Film1 || ',' || Film2 FROM tbRadioFilms WHERE RequestNum = "
                            "'R1002' AND Kind = 'W'"),
                 QString("1,0"));
    }

    void unknownRequestCannotBeSaved() {
        ft::fresh();
        ui::ScriptedUiHost host;
        QVERIFY(!show(host, "NOSUCH", [&](frmFilmInventory& w) {
            QVERIFY(!w.cmdSave->isEnabled());
            QCOMPARE(w.lblExamID->text(), QString("99999"));
            w.cmdClose->click();
        }));
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbRadioFilmInventory"), QString("0"));
    }
};

RIS_TEST(TstFilmInventory)
#include "tst_filminventory.moc"
