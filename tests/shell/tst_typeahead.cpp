// A receptionist types ahead on the demo database: the patient is picked
// with Enter and, with no pause at all, the next line's department and code
// are typed while the picker closes and the charging window takes the
// keyboard (the out-patient window opens; the in-patient and the cash
// assessment windows get the keyboard back). Each key lands in the cell the
// keys before it led to, and the line is priced (the three grids keep the
// department, code and price in the same columns).
#include "support/testdb.h"
#include "support/testrunner.h"
#include "support/typing.h"

#include <charging/AssessOpener.h>
#include <charging/ChargeColumns.h>
#include <charging/InPatientOpener.h>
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

    // Each window's look-up: `find` typed in the charging window (with
    // Enter) opens the picker, where `pick` and Enter take the patient.
    void keysTypedWhileThePickerClosesFillTheFirstLine_data() {
        QTest::addColumn<std::function<void()>>("open");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("pick");
        QTest::newRow("out-patient") << std::function<void()>(charging::ChargeOutPatient) << "frmOutPatient"
                                     << ""
                                     << "REYES";
        QTest::newRow("in-patient") << std::function<void()>(charging::ChargeInPatient) << "frmInPatient"
                                    << "D"
                                    << "";
        // Two out-patients' names start with G. That list opens unsearched:
        // Enter searches the name handed over, Down goes into the list.
        QTest::newRow("assessment") << std::function<void()>(charging::OpenAssessment) << "frmAssess"
                                    << "G" << QStringLiteral("\r\u2193");
    }
    void keysTypedWhileThePickerClosesFillTheFirstLine() {
        QFETCH(std::function<void()>, open);
        QFETCH(QString, window);
        QFETCH(QString, find);
        QFETCH(QString, pick);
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

        QStringList shown;
        Line line;
        const auto modal = [&](QDialog* d) {
            shown << d->objectName();
            if (d->objectName() != window) {
                // The picker: its keys, Enter, and the line's keys follow at
                // once; after its Enter the picker is closed and the keys
                // still reach it.
                QTimer::singleShot(0, d, [d, pick] { tst::typeIntoWindow(d->windowHandle(), pick + "\rXR\rOXR01\r"); });
                QTimer::singleShot(30000, d, [d] { d->hide(); }); // keys that never came do not hang the test
                return d->exec();
            }
            // The charging window opens as the program opens it; its first
            // line is read once the keys have come in (or after thirty seconds,
            // for a loaded test machine), and the window is put away without
            // its questions.
            auto* g = d->findChild<grid::FlexGrid*>(QStringLiteral("grdTable"));
            QElapsedTimer waited;
            QTimer::singleShot(0, d, [&, d, g] {
                d->activateWindow(); // a window system without a window manager activates no window by itself
                waited.start();
                // The name box is clicked once the window is up (after what its showing queued).
                if (!find.isEmpty())
                    QTimer::singleShot(0, d, [d, find] {
                        d->findChild<QWidget*>(QStringLiteral("txtSname"))->setFocus();
                        tst::typeIntoWindow(d->windowHandle(), find + "\r");
                    });
                auto* poll = new QTimer(d);
                connect(poll, &QTimer::timeout, d, [&, d, g, poll] {
                    if (g->TextMatrix(1, charging::OutPatientColumn::Price).isEmpty() && !waited.hasExpired(30000))
                        return;
                    poll->deleteLater();
                    line = {g->TextMatrix(1, charging::OutPatientColumn::Department),
                            g->TextMatrix(1, charging::OutPatientColumn::Code),
                            g->TextMatrix(1, charging::OutPatientColumn::Price)};
                    d->hide();
                });
                poll->start(20);
            });
            return d->exec();
        };
        host.onModal(modal);
        host.onModal(modal);
        open();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(shown.size(), 2); // the picker and the charging window
        QVERIFY(shown.contains(window));
        QCOMPARE(line.department, QString("XR"));
        QCOMPARE(line.code, QString("OXR01"));
        QVERIFY(!line.price.isEmpty());
    }
};

RIS_TEST(TstTypeAhead)
#include "tst_typeahead.moc"
