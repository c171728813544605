#pragma once
// Fixture of the pricing tests: a fresh database, and a charging window
// stand-in whose four mark-up boxes reprice its lines when they change, as a
// window's click handlers do.
#include "support/testdb.h"

#include <charging/ChargeLines.h>
#include <charging/MarkUpEngine.h>
#include <QSet>

namespace pt {

// A fresh database (base schema and every upgrade step).
inline db::Connection& freshPricingDb() { return tst::TestDb::fresh(); }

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
