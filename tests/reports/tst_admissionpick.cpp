// The in-patient pick of the patient ledger and of the charge-slip duplicate,
// through the patient list as the user works it: every admission the list
// offers is handed back to the window, with or without its clearance row,
// whatever its clearance flags (a ledger or a reprint charges nothing); a
// listed number that is gone by the time it is picked is said so and the
// list stays open.
#include "ledgertest.h"
#include "lookup/lookuptest.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <reports/frmLedger.h>
#include <reports/frmReprint.h>

#include <QLineEdit>

namespace {

QString text(QWidget* w, const char* name) { return rpt::child<QLineEdit>(w, name)->text(); }

// What one opening of the patient list gave.
struct Pick {
    QStringList listed; // column 0 of the rows the list offered
    bool accepted = false; // the list closed with the choice
};

} // namespace

class TstAdmissionPick : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Opens the window as the main window does and runs `inside` in it.
    void inWindow(const QString& which, const std::function<void(QWidget*)>& inside) {
        if (which == "frmLedger") {
            bool opened = false;
            host->onModal([&](QDialog* d) {
                opened = true;
                inside(d);
                rpt::child<QPushButton>(d, "cmdClose")->click();
                return 0;
            });
            reports::frmLedger::Show();
            QVERIFY(opened);
            return;
        }
        reports::frmReprint::Show();
        inside(&reports::frmReprint::instance());
    }

    // Presses the window's search; in the patient list, searches with the
    // window's text and chooses the row of `idNum` with OK (`before` runs
    // just before OK), or closes the list when `idNum` is empty.
    Pick pick(QWidget* w, const QString& idNum, const std::function<void()>& before = {}) {
        Pick out;
        host->onModal([&](QDialog* p) {
            lt::button(p, "cmdSearch")->click();
            grid::FlexGrid* g = lt::gridOf(p, "flexMSHList");
            out.listed = lt::column(*g, 0);
            const int row = idNum.isEmpty() ? -1 : lt::findRow(*g, 0, idNum);
            if (row < 0) {
                p->reject();
                return int(QDialog::Rejected);
            }
            g->setRow(row);
            if (before) before();
            lt::button(p, "cmdOK")->click();
            out.accepted = p->result() == QDialog::Accepted;
            if (!out.accepted) p->reject();
            return p->result();
        });
        rpt::child<QPushButton>(w, "cmdSearch")->click();
        return out;
    }

private slots:
    void init() { rpt::demo(host); }
    void cleanup() { rpt::done(host); }

    // Each admission the list offers, picked in turn, fills the window's
    // numbers, the demo's 8100001 too, whose clearance refuses an X-ray cash
    // charge; none is refused or closes the list without a patient. Without
    // clearance rows at all, every one is picked as well.
    void everyListedAdmissionIsPicked_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("clearanceRows");
        for (const char* w : {"frmLedger", "frmReprint"}) {
            QTest::addRow("%s, the demo's clearance rows", w) << QString(w) << true;
            QTest::addRow("%s, no clearance rows", w) << QString(w) << false;
        }
    }
    void everyListedAdmissionIsPicked() {
        QFETCH(QString, window);
        QFETCH(bool, clearanceRows);
        if (!clearanceRows) db::execute("DELETE FROM tbPatient2");
        const QString refused = "Patient is not Under Cash Basis. Use Post Charges Option.";
        QStringList picked, handedBack;
        inWindow(window, [&](QWidget* w) {
            const QStringList listed = pick(w, {}).listed;
            QVERIFY2(listed.contains("9200001") && listed.contains("5300000"), qPrintable(listed.join(' ')));
            for (const QString& id : listed) {
                if (id == "CASH") continue;
                const qsizetype said = host->shown.size();
                const Pick p = pick(w, id);
                const bool refusedHere = host->shown.size() == said + 1 && host->lastText() == refused;
                picked << id;
                handedBack << (p.accepted && host->shown.size() == said ? text(w, "txtIDNum")
                               : refusedHere                            ? id + " refused"
                                                                        : id + " closed without a word");
            }
        });
        QVERIFY(picked.size() >= 2);
        QCOMPARE(handedBack, picked);
    }

    // A listed admission that is gone when it is picked: the list says so and
    // stays open, and the window keeps what it showed.
    void anAdmissionGoneByThePickIsSaidSo() {
        Pick p;
        QString idShown;
        inWindow("frmReprint", [&](QWidget* w) {
            p = pick(w, "5300000", [] {
                db::execute("DELETE FROM tbPatient2 WHERE IdNum = '5300000'");
                db::execute("DELETE FROM tbPatient WHERE IdNum = '5300000'");
            });
            idShown = text(w, "txtIDNum");
        });
        QVERIFY(!p.accepted);
        QCOMPARE(host->lastText(), QString("Patient 5300000 not found on file."));
        QCOMPARE(idShown, QString());
    }
};

RIS_TEST(TstAdmissionPick)
#include "tst_admissionpick.moc"
