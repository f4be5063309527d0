/*
 * Lets FFmpeg demux a block of bytes through read and seek callbacks that share one position. open
 * builds the chain of buffer, I/O context and format context, and stops at the first failure; the
 * destructor then releases whatever was made so far.
 */
#include <algorithm>
#include <cstring>

#include <platform/desktop/ffmpeg/MemoryInput.hpp>

namespace engine::ffmpeg {

namespace {

constexpr int kBufferBytes = 32 * 1024;

}  // namespace

MemoryInput::~MemoryInput() {
    library().avformat_close_input(&format_);
    if (io_ != nullptr) {
        // The buffer is freed through the context because FFmpeg may have replaced the one open
        // allocated. The format context goes first, as it still points at this I/O context.
        library().av_freep(&io_->buffer);
        library().avio_context_free(&io_);
    }
}

int MemoryInput::open() {
    auto* buffer = static_cast<std::uint8_t*>(library().av_malloc(kBufferBytes));
    if (buffer == nullptr) {
        return AVERROR(ENOMEM);
    }
    io_ = library().avio_alloc_context(buffer, kBufferBytes, 0, this, &MemoryInput::read, nullptr,
                                       &MemoryInput::seek);
    if (io_ == nullptr) {
        library().av_free(buffer);
        return AVERROR(ENOMEM);
    }
    format_ = library().avformat_alloc_context();
    if (format_ == nullptr) {
        return AVERROR(ENOMEM);
    }
    format_->pb = io_;
    // On failure the format context is freed and set to null; the I/O context stays ours.
    if (const int opened = library().avformat_open_input(&format_, nullptr, nullptr, nullptr);
        opened < 0) {
        return opened;
    }
    // A positive result is not an error, so it is folded to 0.
    return std::min(library().avformat_find_stream_info(format_, nullptr), 0);
}

int MemoryInput::read(void* opaque, std::uint8_t* buffer, int size) {
    auto& input = *static_cast<MemoryInput*>(opaque);
    // seek keeps the position within 0 and the size, so this cannot wrap. With 100 bytes, position
    // 90 and a request for 32, the call gives 10 and the next one reports the end.
    const std::size_t left = input.bytes_.size() - input.position_;
    const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(size, 0)));
    if (count == 0) {
        return AVERROR_EOF;
    }
    std::memcpy(buffer, input.bytes_.data() + input.position_, count);
    input.position_ += count;
    return static_cast<int>(count);
}

std::int64_t MemoryInput::seek(void* opaque, std::int64_t offset, int whence) {
    auto& input = *static_cast<MemoryInput*>(opaque);
    const auto size = static_cast<std::int64_t>(input.bytes_.size());
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<std::int64_t>(input.position_) + offset;
            break;
        case SEEK_END:
            target = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    // The end itself is a valid target; a read from there reports the end of the file.
    if (target < 0 || target > size) {
        return AVERROR(EINVAL);
    }
    input.position_ = static_cast<std::size_t>(target);
    return target;
}

}  // namespace engine::ffmpeg
