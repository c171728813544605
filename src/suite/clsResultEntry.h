#pragma once
// The result-entry library, created at start-up only where numbered setting
// 36 asks for it: it is given the current-user object, the acting employee,
// the section and the hospital's name and address. The work-list hands it a
// request whose exam has a result form code (the exam's FORMTYPE) and asks it
// to show its result entry.
//
// The library's screen is installed by the program (setScreen): the screen
// opens the result entry of RequestNum in RevenueID and answers whether it
// came up. Without a screen ShowResultEntry shows nothing and answers false,
// so that the caller can enter the result another way.
#include <QString>

#include <functional>

namespace suite {

class clsCurrentUser;

class clsResultEntry {
public:
    clsCurrentUser* DataConnection = nullptr;
    QString UserID, RevenueID, RequestNum, Gtype, HospitalName, HospitalAddress, HospitalTitle, DefaultRadioId,
        DefaultRadio;

    using Screen = std::function<bool(const clsResultEntry&)>;
    static void setScreen(Screen screen) { screen_() = std::move(screen); }
    // True when the screen came up for the request.
    bool ShowResultEntry() const { return screen_() && screen_()(*this); }

private:
    static Screen& screen_() {
        static Screen s;
        return s;
    }
};

} // namespace suite
