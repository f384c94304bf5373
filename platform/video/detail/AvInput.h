// Demuxing from bytes in memory: clips are loaded whole (a few hundred KB), so each
// decoder opens its own reader over the shared bytes instead of reopening the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVIOContext;

namespace Engine::detail {

using ClipBytes = std::shared_ptr<const std::vector<uint8_t>>;

// FFmpeg's text for an error code.
std::string AvError(int code);

class AvInput {
public:
    // Null, with `error` set, when the bytes are not a container FFmpeg can read.
    static std::unique_ptr<AvInput> Open(ClipBytes bytes, std::string& error);
    ~AvInput();
    AvInput(const AvInput&) = delete;
    AvInput& operator=(const AvInput&) = delete;

    [[nodiscard]] AVFormatContext* format() const { return format_; }

private:
    AvInput() = default;
    static int Read(void* opaque, uint8_t* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    ClipBytes bytes_;
    int64_t position_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

} // namespace Engine::detail
