// Tests of unreadable files and read-only folders need the file permissions
// to hold, and they do not hold for root. While an AsOrdinaryUser lives, the
// calling thread gives up root's powers over files (to pass over their
// permissions, to act as their owner, to give them to another owner, to keep
// a set-group bit) and takes them back at the end; for any other user it
// changes nothing.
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
