#pragma once
// A file that cannot grow, as on a full disk: while the guard lives no file this process writes
// may grow past a given size, and a write past it fails with the system's "File too large"
// rather than ending the process.

#include <gtest/gtest.h>

#if defined(__unix__)
#include <sys/resource.h>
#include <csignal>
#endif

namespace plotar::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes)
    {
#if defined(__unix__)
        active_ = getrlimit(RLIMIT_FSIZE, &before_) == 0;
        if (!active_)
            return;
        rlimit limit = before_;
        limit.rlim_cur = rlim_t(bytes);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
        (void)bytes;
#endif
    }
    ~FileSizeLimit()
    {
#if defined(__unix__)
        if (active_)
            setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousSignal_);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False where the system has no such limit; the test then has nothing to show.
    bool active() const { return active_; }

private:
    bool active_ = false;
#if defined(__unix__)
    rlimit before_{};
    void (*previousSignal_)(int) = SIG_DFL;
#endif
};

}  // namespace plotar::test
