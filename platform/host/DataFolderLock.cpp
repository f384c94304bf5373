/*
 * Holds a data folder for one process by taking an exclusive flock on a file inside it; the
 * returned object owns the open descriptor, and with it the lock.
 */
#include "platform/host/DataFolderLock.h"

#include "platform/engine/PlayerPrefs.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::string& folder, Result& result, std::string& error)
{
    // Stands for every early return except a lock held elsewhere.
    result = Result::Unavailable;
    std::error_code ec;
    if (!CreatePrivateFolder(folder, ec)) {
        error = ec.message();
        return nullptr;
    }
    const std::string path = folder + "/" + FileName;
    // Never follows a link, never waits on a FIFO put in its place.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info { };
    // Checks the opened descriptor, not the path, so the file tested is the one locked.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    int rc = 0;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            result = Result::InUse;
            error = "another running game uses it";
        } else {
            error = std::strerror(why);
        }
        return nullptr;
    }
    result = Result::Taken;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// The file stays on disk: its presence alone locks nothing, so the next Take succeeds.
DataFolderLock::~DataFolderLock()
{
    ::close(fd_);
}

} // namespace Engine
