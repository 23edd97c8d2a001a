// Holds every file descriptor the process may open, while it lives: a file opened meanwhile fails
// with "too many open files", the transient error a phone can give when the game starts.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

class AllDescriptorsTaken {
public:
    AllDescriptorsTaken()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = kLimit < saved_.rlim_cur ? kLimit : saved_.rlim_cur;
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held_.push_back(fd);
    }
    ~AllDescriptorsTaken()
    {
        for (int fd : held_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    AllDescriptorsTaken(const AllDescriptorsTaken&) = delete;
    AllDescriptorsTaken& operator=(const AllDescriptorsTaken&) = delete;

private:
    static constexpr rlim_t kLimit = 64;
    rlimit saved_{};
    std::vector<int> held_;
};

} // namespace testing_support
