// The paid-assessment list: the department's paid cashier items for a
// patient search, and the hand-over of one receipt's items to the
// assessment window.
#include "outpatientfixture.h"
#include "support/testrunner.h"

#include <charging/frmAssess.h>
#include <charging/frmCashCommunication.h>
#include <common/ModFunc_DeptSetup.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <suite/clsDrug.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmAssess;
using charging::frmCashCommunication;

class TstCashCommunication : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmCashCommunication* w = nullptr;

    template <class T> T* ctl(const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("no control %s", qPrintable(name));
        return c;
    }
    FlexGrid* list() { return ctl<FlexGrid>("grdListing"); }
    void search(const QString& text) {
        ctl<QLineEdit>("txtSearch")->setText(text);
        QTest::mouseClick(ctl<QPushButton>("cmdSearch"), Qt::LeftButton);
    }
    QStringList column(int col) {
        QStringList texts;
        for (int r = list()->FixedRows(); r < list()->Rows(); ++r) texts << list()->TextMatrix(r, col);
        return texts;
    }

    // What the assessment window holds when it opens.
    struct Opened {
        bool shown = false;
        QString lastName, orNumber, items;
        bool paid = false;
    };
    void expectAssessment(Opened& o) {
        host_.onModal([&o](QDialog* d) {
            auto* a = qobject_cast<frmAssess*>(d);
            if (!a) return 0;
            o.shown = true;
            o.lastName = a->findChild<QLineEdit*>("txtSname")->text();
            o.orNumber = a->OrNumber;
            o.items = a->ItemID;
            o.paid = a->Paid;
            return 0;
        });
    }

private slots:
    void init() {
        optest::freshDepartment();
        // SANTOS paid OR1 (two items) and OR2; O'NEIL paid an item with no
        // OR number; a charged item and another department's are not listed.
        tst::TestDb::exec(
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H200', 'SANTOS', 'ANA', 'Q');\n"
            "INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H400', 'O''NEIL', 'JOHN', '');\n"
            "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount) VALUES ('OR1', 'XR', 'X2', 'H200', 50);\n"
            "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount) VALUES ('OR2', 'XR', 'X3', 'H200', 70);\n"
            "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount) VALUES ('OR1', 'XR', 'X1', 'H200', 40);\n"
            "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount, RecordStatus) "
            "VALUES ('OR1', 'XR', 'X9', 'H200', 10, 'C');\n"
            "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount) VALUES ('OR1', 'CT', 'C1', 'H200', 90);\n"
            "INSERT INTO tbCashCommunicationFile (ORNum, RevenueID, ItemID, HospNum, Amount) VALUES ('', 'XR', 'X5', 'H400', 30);\n");
        session().DrugInfo = std::make_shared<suite::clsDrug>();
        common::LoadRadioSetup("XR");
        ui::setHost(&host_);
        host_.clear();
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = &frmCashCommunication::instance();
        w->show();
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
    }

    // The department's uncharged items of the patients found, in name and
    // receipt order; a search that finds nothing keeps the list.
    void searchListsThePaidItems() {
        search("san");
        QCOMPARE(column(3), QStringList({"OR1", "OR1", "OR2"}));
        QCOMPARE(column(4), QStringList({"X1", "X2", "X3"}));
        QCOMPARE(column(2), QStringList({"SANTOS", "SANTOS", "SANTOS"}));
        QCOMPARE(list()->ColWidth(7), 0);
        search("NOBODY");
        QCOMPARE(column(4), QStringList({"X1", "X2", "X3"}));
        search("OR2");
        QCOMPARE(column(4), QStringList({"X3"}));
        search("o'n");
        QCOMPARE(column(2), QStringList({"O'NEIL"}));
        search("san");
        search("one"); // typed without the apostrophe
        QCOMPARE(column(2), QStringList({"O'NEIL"}));
        QVERIFY(host_.shown.isEmpty());
    }

    // Process hands every item of the current row's receipt, in list order,
    // whichever of its rows is current; an empty OR number gathers the
    // items without one.
    void processHandsTheReceiptsItems_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("first row of OR1") << "SANTOS" << 1 << "OR1"
                                          << "|X1|X2"
                                          << "SANTOS";
        QTest::newRow("second row of OR1") << "SANTOS" << 2 << "OR1"
                                           << "|X1|X2"
                                           << "SANTOS";
        QTest::newRow("OR2") << "SANTOS" << 3 << "OR2"
                             << "|X3"
                             << "SANTOS";
        QTest::newRow("no OR number") << "O'NEIL" << 1 << ""
                                      << "|X5"
                                      << "O'NEIL";
    }
    void processHandsTheReceiptsItems() {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, orNumber);
        QFETCH(QString, items);
        QFETCH(QString, lastName);
        search(text);
        list()->setRow(row);
        Opened o;
        expectAssessment(o);
        QTest::mouseClick(ctl<QPushButton>("cmdProcess"), Qt::LeftButton);
        QVERIFY(o.shown);
        QCOMPARE(o.orNumber, orNumber);
        QCOMPARE(o.items, items);
        QCOMPARE(o.lastName, lastName);
        QVERIFY(o.paid);
        QCOMPARE(w->OrNumber(), orNumber);
    }

    // Opening and closing write the window's own remarks, without a blank
    // after the semicolon; Close writes the exit remark once more.
    void openAndCloseAreLogged() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (7, ?, '')",
                    {session().UserEmployeeCode});
        session().LogSequence = "7";
        session().LogSequenceEmployee = session().UserEmployeeCode;
        w = &frmCashCommunication::instance();
        w->show();
        QTest::mouseClick(ctl<QPushButton>("cmdClose"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE logsequence = 7").text("Remarks"),
                 QString("Open Cash Communication Form;Exit Cash Communication Form;Exit Cash Communication Form;"));
        QVERIFY(!frmCashCommunication::isLoaded());
    }

    // With administrator confirmation required, a refused override hands
    // nothing over (the OR number is taken all the same).
    void refusedOverrideHandsNothingOver() {
        session().DeptSetup.LoginID = true;
        search("SANTOS");
        list()->setRow(3);
        int modals = 0;
        host_.onModal([&](QDialog*) {
            ++modals;
            return 0;
        });
        QTest::mouseClick(ctl<QPushButton>("cmdProcess"), Qt::LeftButton);
        session().DeptSetup.LoginID = false;
        QCOMPARE(modals, 1); // the password dialog only
        QCOMPARE(host_.lastText(), QString("Access denied!"));
        QCOMPARE(w->OrNumber(), QString("OR2"));
        QVERIFY(!frmAssess::isLoaded());
    }
};

RIS_TEST(TstCashCommunication)
#include "tst_cashcommunication.moc"
