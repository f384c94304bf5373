// One worker thread that reads the files of asynchronous resource loads, in the order
// they were asked for. The frame never waits on it: the main thread polls a read and
// takes its bytes once it is done. Started on the first read; stopped (dropping reads
// not yet begun) when the loader goes. In a browser there is no worker: the files are in
// memory, and each read is done when Read returns.
#pragma once

#include <atomic>
#include <condition_variable>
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

// Reads a whole file; never throws.
void ReadWholeFile(FileRead& read);

class FileLoader {
public:
    FileLoader() = default;
    ~FileLoader();
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    std::shared_ptr<FileRead> Read(std::string file);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<FileRead>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Engine::detail
