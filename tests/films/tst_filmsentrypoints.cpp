// The main window opens the films windows from its buttons and menu entries,
// and installs the windows that the result window ("Films Released") and the
// report viewer ("Add Consignment") open; the request list's patient
// classes and departments.
#include "shell/shellfixture.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <results/frmResultEntry.h>

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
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

    // Films > Borrow/Return lists the requests in "Requests Master File": it
    // opens on "All Patients" with the current department marked, and the
    // patient classes and the departments are chosen independently.
    void requestMasterClassesAndDepartmentsAreApart() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QStringList seen;
        host.onModal([&seen](QDialog* d) {
            auto checked = [d](const char* name) { return tst::ctl<QRadioButton>(*d, name)->isChecked(); };
            auto dept = [d] {
                for (auto* o : d->findChildren<QRadioButton*>())
                    if (o->objectName().startsWith("optDepartment") && o->isChecked()) return o->text();
                return QString("<none>");
            };
            seen << QString("open: all %1, dept %2").arg(checked("rbInOutpatients")).arg(dept());
            tst::ctl<QRadioButton>(*d, "rbInpatients")->click();
            seen << QString("class: in %1, all %2, dept %3")
                        .arg(checked("rbInpatients"))
                        .arg(checked("rbInOutpatients"))
                        .arg(dept());
            tst::ctl<QRadioButton>(*d, "optDepartment_2")->click();
            seen << QString("dept: in %1, dept %2").arg(checked("rbInpatients")).arg(dept());
            tst::ctl<QRadioButton>(*d, "rbChargePatients")->click();
            seen << QString("class: charge %1, in %2, dept %3")
                        .arg(checked("rbChargePatients"))
                        .arg(checked("rbInpatients"))
                        .arg(dept());
            d->reject();
            return int(QDialog::Rejected);
        });
        auto* b = tst::ctl<QAbstractButton>(*w, "btnBorrow");
        b->setEnabled(true);
        b->click();
        QCOMPARE(seen.size(), 4);
        const QString first = seen[0].section("dept ", 1), second = seen[2].section("dept ", 1);
        QVERIFY2(first != "<none>" && second != "<none>" && first != second, qPrintable(seen.join(" / ")));
        QCOMPARE(seen, QStringList({"open: all 1, dept " + first, "class: in 1, all 0, dept " + first,
                                    "dept: in 1, dept " + second, "class: charge 1, in 0, dept " + second}));
    }
};

RIS_TEST(TstFilmsEntryPoints)
#include "tst_filmsentrypoints.moc"
