// The ruler strip: its graduation per unit, the caret marker and the unit menu.
#include "support/testrunner.h"

#include <editor/asRuler1.h>

#include <QMenu>
#include <QTest>

using editor::asRuler1;

namespace {
// Converts a twip position to a pixel column at 15 twips per pixel, e.g. 3000 twips is column 200,
// and reads the colour one row down in the ruler's drawn surface.
QColor columnColour(const asRuler1& r, float twips) { return r.surface().pixelColor(int(twips / 15), 1); }
} // namespace

class TstRuler : public QObject {
    Q_OBJECT
private slots:
    void graduation_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("firstTick");
        QTest::addColumn<QStringList>("labels");
        // The first tick sits at a tenth of the spacing, and the labels stop at the last multiple
        // under 11775 twips: 8 × 1440 = 11520, 20 × 570 = 11400, 11 × 1000 = 11000.
        QTest::newRow("inch") << 1 << 1440 << 144.0 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
        QTest::newRow("centimetre") << 0 << 570 << 57.0
                                    << QStringList{"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                                   "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
        QTest::newRow("twip x 1000") << 3 << 1000 << 100.0
                                     << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    }
    void graduation() {
        QFETCH(int, mode);
        QFETCH(int, spacing);
        QFETCH(double, firstTick);
        QFETCH(QStringList, labels);
        asRuler1 r;
        // 11775 / 15 = 785 pixels wide and 255 / 15 = 17 high, so labels count up to 785 × 15 =
        // 11775 twips.
        r.resize(11775 / 15, 255 / 15);
        r.setRulerMode(mode);
        QCOMPARE(r.spacing(), spacing);
        QCOMPARE(r.ticks().first().x1(), firstTick);
        QStringList got;
        for (const auto& l : r.labels())
            if (l.at.x() < r.width() * 15.0) got << l.text;
        QCOMPARE(got, labels);
        QVERIFY(r.ticks().last().x1() >= r.width() * 15.0); // the last group runs past the edge (clipped)
        // Inch: half-height ticks at 720, 2160 ...; full-height marks at 1440, 2880 ...
        if (mode == 1) {
            const double h = r.height() * 15.0;
            for (const QLineF& t : r.ticks()) {
                const int at = qRound(t.x1());
                // With h = 17 × 15 = 255, whole inches start at the top (0), half inches at 127.5
                // and every other tick at 255 − 31.875 = 223.125.
                if (at % 1440 == 0) QCOMPARE(t.y1(), 0.0);
                else if (at % 720 == 0) QCOMPARE(t.y1(), h * 0.5);
                else QCOMPARE(t.y1(), h - h * 0.125);
            }
            QCOMPARE(r.labels().at(0).at.x(), 1440.0);
        }
    }

    void narrowRulerHasNoTick() {
        asRuler1 r;
        r.resize(3, 17);
        // 3 pixels is 45 twips, so not even the first tick at 57 fits.
        r.setRulerMode(0); // step 57 twips, wider than 45
        QVERIFY(r.ticks().isEmpty());
    }

    void markerFollowsTheMouseWithoutTrace() {
        asRuler1 r;
        r.resize(11775 / 15, 17);
        r.setRulerMode(1);
        const QColor ground = columnColour(r, 3000);
        float x = 3000;
        r.MouseMoved(x);
        // The marker drawn at 3000 changes that column away from the ground colour.
        QVERIFY(columnColour(r, 3000) != ground);
        float y = 4500;
        r.MouseMoved(y);
        QCOMPARE(columnColour(r, 3000), ground); // the old marker is gone
        QVERIFY(columnColour(r, 4500) != ground);
        r.MouseMoved(y); // the same place twice: still visible
        QVERIFY(columnColour(r, 4500) != ground);
        // A change of unit redraws: the next move draws only the new marker.
        r.setRulerMode(3);
        float z = 6000;
        r.MouseMoved(z);
        // After the unit change the old marker's column at 4500 matches a column far from both
        // markers, so nothing of it was left behind.
        QCOMPARE(columnColour(r, 4500), columnColour(r, 4515 + 3000));
        QCOMPARE(r.markerPosition(), 6000.0f);
    }

    void menuChecksTheCurrentUnit() {
        asRuler1 r;
        r.resize(300, 17);
        r.setRulerMode(1);
        // The checks are set when the menu is about to show, so the signal is sent by hand; with
        // mode 1 the second of the four actions is the one checked.
        emit r.menu()->aboutToShow();
        QList<bool> checked;
        for (QAction* a : r.menu()->actions()) checked << a->isChecked();
        QCOMPARE(checked, (QList<bool>{false, true, false, false}));
        // Triggering the first action switches to mode 0 and its 570-twip spacing.
        r.menu()->actions().at(0)->trigger();
        QCOMPARE(r.RulerMode(), 0);
        QCOMPARE(r.spacing(), 570);
    }
};

RIS_TEST(TstRuler)
#include "tst_ruler.moc"
