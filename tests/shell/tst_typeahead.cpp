// A receptionist types ahead on the demo database: the patient is picked
// with Enter and, with no pause at all, the next line's department and code
// are typed while the picker closes and the charging window opens. Each key
// lands in the cell the keys before it led to, and the line is priced.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <charging/ChargeColumns.h>
#include <charging/OutPatientOpener.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

// What the window system does for keys typed while `window` has the
// keyboard: each key is delivered to that window at once, before any other
// event runs ('\r' is Enter).
void typeInto(QWindow* window, const QString& keys) {
    for (const QChar c : keys) {
        const int key = c == '\r' ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        const QString text = c == '\r' ? QStringLiteral("\r") : QString(c);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
    }
}

struct Line {
    QString department, code, price;
};

} // namespace

Q_DECLARE_METATYPE(std::function<void()>)

class TstTypeAhead : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setHost(nullptr);
        db::Connection::setServerNowForTests({});
    }

    void keysTypedWhileTheChargingWindowOpensFillItsFirstLine_data() {
        QTest::addColumn<std::function<void()>>("open");
        QTest::addColumn<QString>("picked"); // typed into the picker, then Enter
        QTest::newRow("out-patient") << std::function<void()>(charging::ChargeOutPatient) << "REYES";
    }
    void keysTypedWhileTheChargingWindowOpensFillItsFirstLine() {
        QFETCH(std::function<void()>, open);
        QFETCH(QString, picked);
        tst::TestDb::fresh();
        tst::TestDb::loadDemo();
        tst::TestDb::loginAs("ADMIN", "admin");
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        Session& s = session();
        QVERIFY(common::SelectDepartment("XR"));
        common::LoadRadioSetup(s.CurrentRevenueID);
        s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
        s.DrugInfo = std::make_shared<suite::clsDrug>();
        ui::ScriptedUiHost host;

        // The picker: the name, Enter, and the line's keys follow at once;
        // after its Enter the picker is closed and the keys still reach it.
        QString pickerName;
        host.onModal([&](QDialog* d) {
            pickerName = d->objectName();
            QTimer::singleShot(0, d, [d, picked] { typeInto(d->windowHandle(), picked + "\rXR\rOXR01\r"); });
            return d->exec();
        });
        // The charging window opens as the program opens it; its first line
        // is read once the keys have come in (or after five seconds).
        Line line;
        QString windowName;
        host.onModal([&](QDialog* d) {
            windowName = d->objectName();
            auto* g = d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable"));
            if (!g) return int(QDialog::Rejected);
            d->open();
            d->activateWindow(); // a window system without a window manager activates no window by itself
            QElapsedTimer waited;
            waited.start();
            while (g->TextMatrix(1, charging::OutPatientColumn::Price).isEmpty() && !waited.hasExpired(5000))
                QTest::qWait(20);
            line = {g->TextMatrix(1, charging::OutPatientColumn::Department),
                    g->TextMatrix(1, charging::OutPatientColumn::Code),
                    g->TextMatrix(1, charging::OutPatientColumn::Price)};
            d->hide();
            return int(QDialog::Rejected);
        });
        open();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QVERIFY(!pickerName.isEmpty());
        QVERIFY(!windowName.isEmpty());
        QCOMPARE(line.department, QString("XR"));
        QCOMPARE(line.code, QString("OXR01"));
        QVERIFY(!line.price.isEmpty());
    }
};

RIS_TEST(TstTypeAhead)
#include "tst_typeahead.moc"
