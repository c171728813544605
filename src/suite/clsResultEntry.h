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
//
// Before the result window stores an edited result of a department that
// enters results through the library, it hands the library the request:
// RequestNum, RevenueID and InitConnection (the session's connection) are
// set and InitByRequestNum is called, which runs the library's request
// set-up when the program installed one (setRequestInit). A failure of the
// set-up is thrown and ends the save before anything is stored.
#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace suite {

class clsCurrentUser;

class clsResultEntry {
public:
    clsCurrentUser* DataConnection = nullptr;
    QString UserID, RevenueID, RequestNum, Gtype, HospitalName, HospitalAddress, HospitalTitle, DefaultRadioId,
        DefaultRadio;

    db::Connection* InitConnection = nullptr;

    using Screen = std::function<bool(const clsResultEntry&)>;
    static void setScreen(Screen screen) { screen_() = std::move(screen); }
    // True when the screen came up for the request.
    bool ShowResultEntry() const { return screen_() && screen_()(*this); }

    using RequestInit = std::function<void(const clsResultEntry&)>;
    static void setRequestInit(RequestInit init) { init_() = std::move(init); }
    void InitByRequestNum() const {
        if (init_()) init_()(*this);
    }

private:
    static Screen& screen_() {
        static Screen s;
        return s;
    }
    static RequestInit& init_() {
        static RequestInit i;
        return i;
    }
};

} // namespace suite
