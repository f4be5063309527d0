// A demuxer over a movie held in memory: FFmpeg reads and seeks in the bytes through a custom
// I/O context instead of opening the file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <platform/desktop/ffmpeg/FfmpegHandles.hpp>

namespace engine::ffmpeg {

// Owns the format context and its I/O context; the bytes must outlive it.
class MemoryInput {
  public:
    explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}
    ~MemoryInput();
    MemoryInput(const MemoryInput&) = delete;
    MemoryInput& operator=(const MemoryInput&) = delete;

    // Opens the container and reads its stream information; 0 or an FFmpeg error code.
    int open();
    AVFormatContext* format() const { return format_; }

  private:
    static int read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    std::string_view bytes_;
    std::size_t position_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

}  // namespace engine::ffmpeg
