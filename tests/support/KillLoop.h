// Kill tests of saved files: a child process saves in a loop and is killed at a random
// moment; the parent learns the last save the child finished, so it can tell whether a
// later load lost it.
#pragma once

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// An empty directory, in memory when the machine offers it: the kill tests are about
// processes killed mid-save, not power loss, and must stay quick however slow the disk.
class ScratchDir {
public:
    ScratchDir()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
            ? fs::path("/dev/shm")
            : fs::temp_directory_path();
        static int counter = 0;
        path_ = (base / ("qb-kill-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Forks; the child calls `saveNext()` forever, each call returning the number of the save
// it just finished. Once the child has finished its first save (so the kill lands while it
// is saving, however slow its start), it is killed after a random delay of up to
// `maxDelayMicros`. Returns the number of the last save reported finished, or -1 when none
// was.
inline int64_t SaveUntilKilled(const std::function<int64_t()>& saveNext, std::mt19937& rng, int maxDelayMicros)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        for (;;) {
            const int64_t n = saveNext();
            if (::write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n))
                ::_exit(1);
        }
    }
    ::close(fds[1]);
    int64_t last = -1, n = 0;
    pollfd ready { fds[0], POLLIN, 0 };
    if (::poll(&ready, 1, 10000) == 1 && ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        last = n;
    std::uniform_int_distribution<int> delay(0, maxDelayMicros);
    ::usleep(static_cast<useconds_t>(delay(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        last = n;
    ::close(fds[0]);
    return last;
}

} // namespace TestSupport
