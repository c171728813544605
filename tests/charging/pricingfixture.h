#pragma once
// Fixture of the pricing tests: the pricing rules' own schema steps on top
// of the fresh database, and a charging window stand-in whose four mark-up
// boxes reprice its lines when they change, as a window's click handlers do.
#include "support/testdb.h"

#include <charging/ChargeLines.h>
#include <charging/MarkUpEngine.h>
#include <server/database.h>

#include <QDir>
#include <QFile>
#include <QSet>

namespace pt {

// Applies the schema steps of the pricing rules (server/upgrades/002*.sql)
// once per database.
inline void applyPricingSteps() {
    db::Connection& c = tst::TestDb::connection();
    if (server::tableNames(c).contains(QStringLiteral("tbradiomarkupoptions"))) return;
    const QDir dir(qEnvironmentVariable("VIZIVEDUR_SOURCE") + QStringLiteral("/server/upgrades"));
    for (const QString& f : dir.entryList({QStringLiteral("002*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(f));
        server::runScript(c, QString::fromUtf8(file.readAll()));
    }
}

inline db::Connection& freshPricingDb() {
    db::Connection& c = tst::TestDb::fresh();
    applyPricingSteps();
    return c;
}

// A window with a grid of `lines` lines and the four boxes.
class FakeWindow : public charging::MarkUpWindow {
public:
    FakeWindow(charging::MarkUpEngine& engine, int lines, int cols = 41) : engine_(engine), table_(lines, cols) {}

    charging::ChargeLines& markUpLines() override { return table_; }
    charging::MarkUpBoxes markUpBoxes() const override { return boxes; }
    void setMarkUpBox(charging::MarkUpKind k, bool ticked) override {
        bool& b = box(k);
        if (b == ticked) return;
        b = ticked;
        clickMarkUpBox(k);
    }
    void clickMarkUpBox(charging::MarkUpKind k) override {
        ++clicks;
        engine_.InitMarkUps(table_, boxes);
    }
    void disableMarkUpBox(charging::MarkUpKind k) override { disabled.insert(int(k)); }
    void markUpTotals() override { ++totals; }

    bool& box(charging::MarkUpKind k) {
        switch (k) {
        case charging::MarkUpKind::Stat: return boxes.Stat;
        case charging::MarkUpKind::Portable: return boxes.Portable;
        case charging::MarkUpKind::ER: return boxes.ERPatient;
        case charging::MarkUpKind::Holiday: return boxes.Holiday;
        case charging::MarkUpKind::Beyond: break;
        }
        static bool none = false;
        return none;
    }

    charging::TableLines& lines() { return table_; }
    charging::MarkUpBoxes boxes;
    QSet<int> disabled;
    int clicks = 0;
    int totals = 0;

private:
    charging::MarkUpEngine& engine_;
    charging::TableLines table_;
};

} // namespace pt
