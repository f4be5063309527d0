// A movie file's pictures and sound track, decoded on demand for a player that walks forward
// through time: only the pictures up to the time asked for are decoded, only the last of them is
// converted to RGBA, and the buffers are reused from picture to picture. The file is read by the
// engine's rules for outside files (a regular file of at most kMaxMovieBytes) and decoded from
// memory, so nothing reads it again while the movie plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <engine/audio/AudioClip.hpp>

namespace engine {

inline constexpr std::size_t kMaxMovieBytes = 64u * 1024u * 1024u;
// Larger pictures are refused: the RGBA copy of one would take hundreds of megabytes.
inline constexpr int kMaxMovieSide = 4096;

// What one step forward found.
struct MovieStep {
    bool newPicture = false;  // picture() holds another picture than before
    bool ended = false;       // the last picture has been shown for its whole time
    std::string error;        // the movie cannot go on: names the file and says why
};

class MovieDecoder {
  public:
    virtual ~MovieDecoder() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    // The movie's length in seconds: its video track's, else the container's; 0 when the file
    // says neither (the movie then lasts until its pictures end).
    double duration() const { return duration_; }
    double frameRate() const { return frameRate_; }

    // Moves to the picture shown `seconds` after the start: the last one whose time is not
    // later (the first picture at any time). Time only goes forward: an earlier time keeps the
    // current picture. A file whose pictures stop well before its duration (a cut copy) ends
    // with an error at the cut.
    virtual MovieStep advanceTo(double seconds) = 0;

    // The current picture: width() x height() RGBA8, rows from the top; empty before the first.
    std::span<const std::uint8_t> picture() const {
        return {pixels_.data(), pictureIndex_ < 0 ? 0 : pictureBytes()};
    }
    // The current picture's number from 0, its time in seconds; -1 before the first.
    long long pictureIndex() const { return pictureIndex_; }
    double pictureTime() const { return pictureTime_; }

    // The whole sound track as one mono clip named after the file; null when the movie has
    // none or it cannot be decoded. At most ten minutes of it are kept.
    virtual AudioClipRef decodeAudio() = 0;

  protected:
    int width_ = 0;
    int height_ = 0;
    double duration_ = 0;
    double frameRate_ = 0;
    std::size_t pictureBytes() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    }
    // The picture and room past it that a converter may write into.
    std::vector<std::uint8_t> pixels_;
    long long pictureIndex_ = -1;
    double pictureTime_ = -1;
};

struct MovieOpenResult {
    std::unique_ptr<MovieDecoder> decoder;  // set when ok()
    std::string error;                      // names the file and says why it cannot play
    bool ok() const { return decoder != nullptr; }
};

// Reads and opens a movie with a video track that can be decoded. Never throws.
MovieOpenResult openMovie(const std::filesystem::path& file);

}  // namespace engine
