// Tests of unreadable files and read-only folders need the file permissions
// to hold, and they do not hold for root. While an AsOrdinaryUser lives, the
// calling thread gives up root's power to pass over permissions (it takes it
// back at the end); for any other user it changes nothing.
#pragma once

namespace zeltest {

class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool lowered_ = false;
    unsigned saved_[2] = {0, 0};  // the effective capability sets before
};

}  // namespace zeltest
