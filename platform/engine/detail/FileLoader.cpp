#include "platform/engine/detail/FileLoader.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

namespace Engine::detail {

void ReadWholeFile(FileRead& read)
{
    try {
        std::ifstream in(read.file, std::ios::binary);
        if (!in) {
            read.error = std::strerror(errno);
        } else {
            read.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (in.bad())
                read.error = "read error";
            else
                read.ok = true;
        }
    } catch (const std::exception& e) {
        read.error = e.what();
    } catch (...) {
        read.error = "unknown error";
    }
    if (!read.ok)
        read.bytes.clear();
    // This store comes last and with release order, so a thread that sees it through an acquire
    // load also sees ok, error and bytes. Failed reads set it too, so polling ends.
    read.done.store(true, std::memory_order_release);
}

FileLoader::~FileLoader()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, or the worker could test its condition, miss the change and sleep
        // through the notification.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

std::shared_ptr<FileRead> FileLoader::Read(std::string file)
{
    auto read = std::make_shared<FileRead>();
    read->file = std::move(file);
#ifdef __EMSCRIPTEN__
    // A page has no threads to spare (they need headers ordinary hosting does not send),
    // and its files are in memory already: the read is done before the call returns.
    ReadWholeFile(*read);
    return read;
#endif
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(read);
        if (!worker_.joinable()) {
            try {
                worker_ = std::thread([this] { Work(); });
            } catch (...) {
                // No thread to be had: read here rather than never.
                queue_.pop_back();
                ReadWholeFile(*read);
            }
        }
    }
    wake_.notify_one();
    return read;
}

void FileLoader::Work()
{
    for (;;) {
        std::shared_ptr<FileRead> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        ReadWholeFile(*next);
    }
}

} // namespace Engine::detail
