// "Films Used" of the result window: the films entry dialog starts from the
// counts stored for the open request, saving replaces them, closing without
// saving writes nothing.
#include "resultstest.h"
#include "support/testrunner.h"

#include <charging/frmFilms.h>
#include <platform/grid/flexgrid.h>

#include <QLineEdit>

using results::frmResultEntry;

namespace resultfilmstst {
QList<int> used(const QString& request) {
    const db::Recordset r = db::open("SELECT Film1, Film2, Film3, GType FROM tbRadioFilms WHERE RequestNum = ? AND Kind = 'U'", {request});
    if (r.isEmpty()) return {};
    return {r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt()};
}
} // namespace resultfilmstst

class TstResultFilms : public QObject {
    Q_OBJECT
private slots:
    void init() {
        rt::fresh();
        session().RisSettings.Setting26 = true;
    }
    void cleanup() {
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        if (charging::frmFilms::isLoaded()) charging::frmFilms::Unload();
    }

    void filmsUsed_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("saved") << true << QList<int>{3, 1, 0, 2};
        QTest::newRow("closed without saving") << false << QList<int>{0, 1, 0, 2};
    }
    void filmsUsed() {
        QFETCH(bool, save);
        QFETCH(QList<int>, stored);
        db::execute("INSERT INTO tbRadioFilms (RequestNum, GType, Kind, Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8) "
                    "VALUES ('R1002', '2', 'U', 0, 1, 0, 0, 0, 0, 0, 0)");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        QVERIFY(w->cmdFilms->isVisibleTo(w));
        QList<int> shown;
        host.onModal([&](QDialog* d) {
            auto* f = qobject_cast<charging::frmFilms*>(d);
            if (!f) qFatal("expected the films dialog, got %s", qPrintable(d->objectName()));
            for (int row = 1; row <= 3; ++row) shown << f->grdTable->TextMatrix(row, 2).trimmed().toInt();
            if (!save) {
                f->cmdClose->click();
                return d->result();
            }
            f->grdTable->setTextMatrix(1, 2, "3");
            f->cmdSave->click();
            return d->result();
        });
        w->cmdFilms->click();
        QCOMPARE(shown, QList<int>({0, 1, 0}));   // the request's stored counts
        QCOMPARE(resultfilmstst::used("R1002"), stored);
        QCOMPARE(w->FilmAdjustOrWaste, 2);
    }
};

RIS_TEST(TstResultFilms)
#include "tst_resultfilms.moc"
