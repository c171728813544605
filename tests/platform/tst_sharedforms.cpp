// Shared windows (ui::SharedForm): loaded on first touch, unloaded by Unload.
#include "support/testrunner.h"

#include <platform/forms.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

namespace {

// A window whose load gives itself up, as the main window does when its
// log-in is given up.
class GivesUpAtLoad : public QDialog, public ui::SharedForm<GivesUpAtLoad> {
public:
    void Form_Load() {
        setObjectName(QStringLiteral("GivesUpAtLoad"));
        Unload();
    }
};

} // namespace

class TstSharedForms : public QObject {
    Q_OBJECT
private slots:
    // The opener still gets the window it asked for (to see that it is not
    // loaded), and the event loop destroys it.
    void aWindowThatUnloadsAtItsLoadIsStillTheOnesGiven() {
        QPointer<GivesUpAtLoad> w = &GivesUpAtLoad::instance();
        QVERIFY(!GivesUpAtLoad::isLoaded());
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("GivesUpAtLoad"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QCOMPARE(ui::loadedFormCount(), 0);
    }
};

RIS_TEST(TstSharedForms)
#include "tst_sharedforms.moc"
