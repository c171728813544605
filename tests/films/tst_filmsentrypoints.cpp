// The main window opens the films windows from its buttons and menu entries,
// and installs the windows that the result window ("Films Released") and the
// report viewer ("Add Consignment") open.
#include "shell/shellfixture.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <results/frmResultEntry.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TstFilmsEntryPoints : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { shelltest::finish(); }

    void buttonsAndMenus() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QStringList opened;
        auto record = [&] {
            host.onModal([&opened](QDialog* d) {
                opened << d->objectName();
                d->reject();
                return int(QDialog::Rejected);
            });
        };
        for (const char* name : {"btnBorrowedFilmsStatus", "btnFilms", "btnBorrow", "btnAdjust", "btnWaste"}) {
            auto* b = tst::ctl<QAbstractButton>(*w, name);
            b->setEnabled(true);
            record(); // the window, or the request list the film commands start with
            b->click();
        }
        for (const char* name : {"invConsign", "cmbCathAdd"}) {
            auto* a = tst::ctl<QAction>(*w, name);
            a->setEnabled(true);
            record();
            a->trigger();
        }
        QCOMPARE(opened, QStringList({"frmBorrowedFilmStatus", "frmBuildFilms", "frmRequestMaster", "frmRequestMaster",
                                      "frmRequestMaster", "frmInvConsign", "frmCathLabCon"}));
        QCOMPARE(w->FilmAdjustOrWaste, 2);

        // The report viewer's "Add Consignment".
        frmReport viewer;
        viewer.setCaption("Cath Lab Inventory");
        viewer.offerConsignment();
        record();
        tst::ctl<QPushButton>(viewer, "cmdCathAddCon")->click();
        QCOMPARE(opened.last(), QString("frmCathLabCon"));
    }
};

RIS_TEST(TstFilmsEntryPoints)
#include "tst_filmsentrypoints.moc"
