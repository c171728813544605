// The technologist frame of the film windows ("Rad. Tech." of Film
// Inventory, "Released by" of Films Released) on a request whose
// technologist is not recorded yet: the name has its own place beside the
// code box, and the charge-slip number stands under its own caption, never
// where the technologist's name is read. Film Inventory is reached from the
// main window as ADMIN (CT scan current) for DELA CRUZ's CT request R1003,
// charge slip C200003S; Films Released is opened on the same request as the
// result window opens it.
#include "shell/shellfixture.h"
#include "support/testrunner.h"

#include <films/frmFilmsReleased.h>
#include <shell/Main.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The text of the caption label standing left of `w` on its row of the frame.
QString captionLeftOf(const QGroupBox& frame, const QWidget& w) {
    QString caption;
    int nearest = -1;
    for (const QLabel* l : frame.findChildren<QLabel*>()) {
        if (l == &w || !l->isVisible() || !l->objectName().isEmpty()) continue;
        const QRect g = l->geometry();
        const bool sameRow = g.top() < w.geometry().bottom() && g.bottom() > w.geometry().top();
        if (sameRow && g.right() <= w.geometry().left() && g.right() > nearest) {
            nearest = g.right();
            caption = l->text();
        }
    }
    return caption;
}

} // namespace

class TstFilmTechnologist : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { shelltest::finish(); }

    void nameAndChargeSlipKeepTheirPlaces_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("name"); // what the name place shows on opening
        QTest::newRow("Film Inventory") << "frmFilmInventory"
                                        << "fraRadTech"
                                        << "";
        QTest::newRow("Films Released") << "frmFilmsReleased"
                                        << "fraReleasedBy"
                                        << "SYSTEM D ADMINISTRATOR";
    }
    void nameAndChargeSlipKeepTheirPlaces() {
        QFETCH(QString, window);
        QFETCH(QString, frame);
        QFETCH(QString, name);
        shelltest::prepare();
        shell::InstallResultWindows(); // as the program's start does
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        host.clear();
        bool seen = false;
        QString shownName, slip, slipCaption;
        int nameWidth = 0;
        bool nameBesideCode = false;
        const bool inventory = window == QLatin1String("frmFilmInventory");
        // The inventory starts with the request list of the film commands.
        if (inventory) shelltest::pickRequest(host, "DELA CRUZ", "L0001", "R1003");
        host.onModal([&](QDialog* d) {
            if (d->objectName() != window) return int(QDialog::Rejected);
            seen = true;
            auto* box = tst::ctl<QGroupBox>(*d, frame.toLatin1().constData());
            auto* code = tst::ctl<QLineEdit>(*box, "txtRadCode");
            auto* tech = tst::ctl<QLabel>(*box, "lblRadTech");
            auto* ref = tst::ctl<QLabel>(*box, "lblChargeSlip");
            shownName = tech->text().trimmed();
            nameWidth = tech->isVisible() ? tech->width() : 0;
            nameBesideCode = tech->geometry().left() >= code->geometry().right() &&
                             tech->geometry().top() < code->geometry().bottom() &&
                             tech->geometry().bottom() > code->geometry().top();
            slip = ref->text();
            slipCaption = captionLeftOf(*box, *ref);
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return d->result();
        });
        if (inventory) {
            auto* b = tst::ctl<QAbstractButton>(*w, "btnWaste");
            b->setEnabled(true);
            b->click();
        } else {
            // The result window's "Films Released" on its request.
            films::frmFilmsReleased::Open(QStringLiteral("R1003"), QStringLiteral("1"), QStringLiteral("CTSCAN"));
        }
        QVERIFY(seen);
        QCOMPARE(shownName, name);
        QVERIFY2(nameBesideCode, "the name stands beside the code box");
        QVERIFY2(nameWidth >= 100, qPrintable(QString("the name's place is %1 px wide").arg(nameWidth)));
        QCOMPARE(slip, QString("C200003S"));
        QCOMPARE(slipCaption, QString("Reference #"));
    }
};

RIS_TEST(TstFilmTechnologist)
#include "tst_filmtechnologist.moc"
