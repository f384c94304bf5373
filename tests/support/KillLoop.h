// Kill tests of saved files: a child process saves in a loop and is killed at a random
// moment; the parent learns the last save the child finished, so it can tell whether a
// later load lost it.
#pragma once

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// Forks; the child calls `saveNext()` forever, each call returning the number of the save
// it just finished. After a random delay of up to `maxDelayMicros` the child is killed.
// Returns the number of the last save reported finished, or -1 when none was.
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
    std::uniform_int_distribution<int> delay(0, maxDelayMicros);
    ::usleep(static_cast<useconds_t>(delay(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int64_t last = -1, n = 0;
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        last = n;
    ::close(fds[0]);
    return last;
}

} // namespace TestSupport
