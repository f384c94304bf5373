// One worker thread that reads the files of asynchronous resource loads, in the order
// they were asked for. The frame never waits on it: the main thread polls a read and
// takes its bytes once it is done. Started on the first read; stopped (dropping reads
// not yet begun) when the loader goes. In a browser there is no worker: the files are in
// memory, and each read is done when Read returns.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::detail {

// The result of one read. Written by the worker until `done`, read by the main thread after.
struct FileRead {
    std::string file;
    std::atomic<bool> done { false };
    bool ok = false;
    std::string error; // why it failed, when !ok
    std::vector<unsigned char> bytes;
};

// Packaged resources are kilobytes; a file beyond this is refused as damaged.
inline constexpr uintmax_t kMaxResourceBytes = 64u * 1024u * 1024u;

// Reads a whole regular file of at most kMaxResourceBytes; never throws.
void ReadWholeFile(FileRead& read);

class FileLoader {
public:
    using Reader = void (*)(FileRead&);
    // `reader` does each read on the worker (ReadWholeFile; another for a slow disk).
    explicit FileLoader(Reader reader = &ReadWholeFile)
        : reader_(reader)
    {
    }
    ~FileLoader();
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    std::shared_ptr<FileRead> Read(std::string file);

private:
    void Work();

    Reader reader_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<FileRead>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Engine::detail
