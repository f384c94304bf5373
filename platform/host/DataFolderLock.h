// One game per data folder: a second game on the same saved progress would overwrite the
// first one's saves with its own (the later writer wins). The lock is an advisory lock on
// "<folder>/.lock", held for as long as the object lives and dropped by the system when
// the process ends, however it ends.
#pragma once

#include <memory>
#include <string>

namespace Engine {

class DataFolderLock {
public:
    enum class Result {
        Taken, // this process holds the folder
        InUse, // another running process holds it
        Unavailable, // no lock could be made (the folder cannot be created or written)
    };

    // Creates the folder when missing (for its owner only, as the runtime would).
    [[nodiscard]] static std::unique_ptr<DataFolderLock> Take(
        const std::string& folder, Result& result, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* FileName = ".lock";

private:
    explicit DataFolderLock(int fd)
        : fd_(fd)
    {
    }
    int fd_;
};

} // namespace Engine
