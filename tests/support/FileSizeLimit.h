// A full disk without root and without a disk: while a FileSizeLimit lives,
// no regular file of the process may grow past the given size, so a write
// beyond it fails as it would on a full disk ("File too large"). SIGXFSZ is
// ignored meanwhile, so that the write reports the error instead of ending
// the process.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace zeltest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace zeltest
