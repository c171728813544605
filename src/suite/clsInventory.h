#pragma once
// The inventory library, created at start-up where numbered setting 42 and
// the user's right 46 ask for it. Adjust shows its physical-count adjustment.
namespace suite {

class clsCurrentUser;

class clsInventory {
public:
    void setconnection(clsCurrentUser* user) { user_ = user; }
    clsCurrentUser* connectionUser() const { return user_; }
private:
    clsCurrentUser* user_ = nullptr;
};

} // namespace suite
