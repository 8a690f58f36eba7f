// A full disk on demand: while a FileSizeLimit lives, no file of this process may
// grow past the given size, so a write beyond fails as on a full disk (root too).
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

namespace testenv {

class FileSizeLimit {
public:
    // The write past the limit returns EFBIG only because the program ignores
    // SIGXFSZ itself (its application object, which the test program builds);
    // this only looks. Without that the signal would end the test program, so
    // the limit is then not set and the test fails here instead.
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction current {};
        sigaction(SIGXFSZ, nullptr, &current);
        if (current.sa_handler != SIG_IGN) {
            ADD_FAILURE() << "SIGXFSZ is not ignored: a write past the file-size limit would end the program";
            return;
        }
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        if (set_) setrlimit(RLIMIT_FSIZE, &old_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    bool set_ = false;
};

}  // namespace testenv
