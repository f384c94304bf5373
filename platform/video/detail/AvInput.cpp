/*
 * Lets FFmpeg's demuxer read a clip from a shared byte vector instead of a file. Open hands FFmpeg
 * two callbacks, Read and Seek, with the object itself as their context; both work on one read
 * position, which stays between 0 and the size. The shared pointer keeps the bytes alive as long
 * as the reader, and each reader has its own position.
 */
#include "platform/video/detail/AvInput.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

namespace Engine::detail {

std::string AvError(int code)
{
    // av_strerror writes a generic text for a code it does not know, so the result is usable
    // either way.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::unique_ptr<AvInput> AvInput::Open(ClipBytes bytes, std::string& error)
{
    // What goes wrong comes back as codes and reaches the engine's log with the clip's
    // name; FFmpeg's own lines on stderr would name neither.
    if (av_log_get_level() > AV_LOG_FATAL)
        av_log_set_level(AV_LOG_FATAL);
    if (!bytes || bytes->empty()) {
        error = "the file is empty";
        return nullptr;
    }
    std::unique_ptr<AvInput> input(new AvInput());
    input->bytes_ = std::move(bytes);
    constexpr int kBufferSize = 32 * 1024;
    // Must come from av_malloc, since FFmpeg may free or replace this buffer while reading.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    if (!buffer) {
        error = "out of memory";
        return nullptr;
    }
    // FFmpeg keeps this raw pointer for its callbacks, so the object must stay at its address; it
    // lives on the heap and cannot be copied.
    input->io_ = avio_alloc_context(buffer, kBufferSize, 0, input.get(), &AvInput::Read, nullptr, &AvInput::Seek);
    if (!input->io_) {
        // Without a context nobody else owns the buffer yet, so it is freed by hand.
        av_free(buffer);
        error = "out of memory";
        return nullptr;
    }
    input->format_ = avformat_alloc_context();
    if (!input->format_) {
        error = "out of memory";
        return nullptr;
    }
    input->format_->pb = input->io_;
    // Tells FFmpeg that pb is the caller's, so closing the format leaves it for the destructor.
    input->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (int rc = avformat_open_input(&input->format_, nullptr, nullptr, nullptr); rc < 0) {
        // avformat_open_input frees the context on failure.
        input->format_ = nullptr;
        error = AvError(rc);
        return nullptr;
    }
    return input;
}

AvInput::~AvInput()
{
    // The format goes first because it reads through io_. The buffer is then freed through io_, as
    // it may no longer be the one Open allocated.
    if (format_)
        avformat_close_input(&format_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int AvInput::Read(void* opaque, uint8_t* buffer, int size)
{
    auto* self = static_cast<AvInput*>(opaque);
    const auto total = static_cast<int64_t>(self->bytes_->size());
    const int64_t left = total - self->position_;
    // The end is reported as a code, not as 0 bytes. For 70000 bytes and requests of 32768, the
    // reads give 32768, 32768, 4464 and then the end.
    if (left <= 0)
        return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buffer, self->bytes_->data() + self->position_, static_cast<size_t>(n));
    self->position_ += n;
    return n;
}

int64_t AvInput::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<AvInput*>(opaque);
    const auto total = static_cast<int64_t>(self->bytes_->size());
    // A question about the size, not a move: the position stays as it is.
    if (whence & AVSEEK_SIZE)
        return total;
    int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = self->position_ + offset;
        break;
    case SEEK_END:
        target = total + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // Standing exactly at the end is allowed, and the next Read reports it. A refused seek leaves
    // the position unchanged, so Read never starts outside the bytes.
    if (target < 0 || target > total)
        return AVERROR(EINVAL);
    self->position_ = target;
    return target;
}

} // namespace Engine::detail
