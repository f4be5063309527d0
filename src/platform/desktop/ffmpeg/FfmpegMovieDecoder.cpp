// The desktop's movie decoder: FFmpeg's demuxers and decoders over the file's bytes in memory,
// with libswscale converting the shown picture to RGBA.

#include <algorithm>
#include <cstdio>
#include <utility>

#include <engine/platform/MovieDecoder.hpp>
#include <engine/platform/ReadFile.hpp>
#include <platform/desktop/ffmpeg/FfmpegAudioTrack.hpp>
#include <platform/desktop/ffmpeg/FfmpegHandles.hpp>
#include <platform/desktop/ffmpeg/MemoryInput.hpp>

namespace engine {

namespace {

using namespace ffmpeg;

constexpr double kMaxAudioSeconds = 600.0;
// Times within this of a picture's time reach it (frame times are sums of floating steps).
constexpr double kTimeSlack = 1e-6;
// Pictures that stop more than this many picture times before the duration mean a cut file.
constexpr double kCutPictures = 1.5;
constexpr double kFallbackFrameRate = 30.0;
// libswscale's vector code may write a little past the end of the last row it converts.
constexpr std::size_t kConvertSlack = 256;

std::string named(const std::filesystem::path& file, const std::string& what) {
    return "'" + file.string() + "' " + what;
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", value);
    return text;
}

class FfmpegMovieDecoder final : public MovieDecoder {
  public:
    FfmpegMovieDecoder(LibraryHold hold, std::filesystem::path file, std::string bytes)
        : hold_(std::move(hold)),
          file_(std::move(file)),
          bytes_(std::move(bytes)),
          input_(bytes_) {}

    // The reason the movie cannot play, or empty when it is ready.
    std::string open();

    MovieStep advanceTo(double seconds) override;
    AudioClipRef decodeAudio() override {
        return decodeAudioTrack(bytes_, file_.filename().string(), kMaxAudioSeconds);
    }

  private:
    // Decodes the picture after the current one into next_; false at the end of the pictures
    // (error_ says why when it is not the normal end).
    bool decodeNext();
    bool convertCurrent();
    double timeOf(const AVFrame& frame) const;
    std::string checkEnd() const;

    LibraryHold hold_;  // first, so that it goes last: the members below are FFmpeg's
    std::filesystem::path file_;
    std::string bytes_;
    MemoryInput input_;
    AVStream* stream_ = nullptr;
    CodecContext codec_;
    ScaleContext scale_;
    Packet packet_{library().av_packet_alloc()};
    Frame current_{library().av_frame_alloc()};
    Frame next_{library().av_frame_alloc()};
    bool hasNext_ = false;
    double nextTime_ = 0;
    long long decoded_ = 0;
    bool flushed_ = false;    // the demuxer is out of packets; the decoder was told so
    bool exhausted_ = false;  // no picture follows the current one
    // The duration is the video track's own, not the container's (which a longer sound track
    // may set), so pictures that stop early mean missing data.
    bool videoDuration_ = false;
    std::string error_;
};

std::string FfmpegMovieDecoder::open() {
    if (!packet_ || !current_ || !next_) {
        return named(file_, "cannot be played: out of memory");
    }
    if (const int opened = input_.open(); opened < 0) {
        return named(file_, "is not a movie (" + errorText(opened) + ")");
    }
    AVFormatContext* format = input_.format();
    const AVCodec* decoder = nullptr;
    const int index =
        library().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index == AVERROR_STREAM_NOT_FOUND) {
        return named(file_, "has no video stream");
    }
    if (index < 0 || decoder == nullptr) {
        return named(file_, "has no video stream that can be decoded");
    }
    stream_ = format->streams[index];
    const AVCodecParameters& parameters = *stream_->codecpar;
    if (parameters.width <= 0 || parameters.height <= 0 || parameters.width > kMaxMovieSide ||
        parameters.height > kMaxMovieSide) {
        return named(file_, "has pictures of an unusable size (" +
                                std::to_string(parameters.width) + " x " +
                                std::to_string(parameters.height) + ")");
    }
    codec_.reset(library().avcodec_alloc_context3(decoder));
    if (!codec_ || library().avcodec_parameters_to_context(codec_.get(), &parameters) < 0) {
        return named(file_, "cannot be played: out of memory");
    }
    // One decoding thread: FFmpeg's default starts a thread per core, which a short logo movie
    // of small pictures does not need to be decoded in time.
    codec_->thread_count = 1;
    if (const int opened = library().avcodec_open2(codec_.get(), decoder, nullptr); opened < 0) {
        return named(file_, "cannot be decoded (" + std::string(decoder->name) + ": " +
                                errorText(opened) + ")");
    }
    width_ = parameters.width;
    height_ = parameters.height;
    const AVRational rate = library().av_guess_frame_rate(format, stream_, nullptr);
    frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : kFallbackFrameRate;
    if (stream_->duration > 0) {
        duration_ = static_cast<double>(stream_->duration) * av_q2d(stream_->time_base);
        videoDuration_ = true;
    } else if (format->duration > 0) {
        duration_ = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    if (!decodeNext()) {
        return error_.empty() ? named(file_, "holds no picture") : error_;
    }
    return {};
}

double FfmpegMovieDecoder::timeOf(const AVFrame& frame) const {
    const std::int64_t stamp = frame.best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) {
        return static_cast<double>(decoded_) / frameRate_;
    }
    const std::int64_t start = stream_->start_time == AV_NOPTS_VALUE ? 0 : stream_->start_time;
    return static_cast<double>(stamp - start) * av_q2d(stream_->time_base);
}

bool FfmpegMovieDecoder::decodeNext() {
    while (true) {
        const int received = library().avcodec_receive_frame(codec_.get(), next_.get());
        if (received == 0) {
            nextTime_ = timeOf(*next_);
            ++decoded_;
            hasNext_ = true;
            return true;
        }
        if (received == AVERROR_EOF) {
            return false;
        }
        if (received != AVERROR(EAGAIN)) {
            error_ =
                named(file_, "cannot be decoded after " + seconds(std::max(pictureTime_, 0.0)) +
                                 " (" + errorText(received) + ")");
            return false;
        }
        if (flushed_) {
            return false;
        }
        // A read error is the end of the data too: a cut file shows what came before the cut.
        if (library().av_read_frame(input_.format(), packet_.get()) < 0) {
            flushed_ = true;
            library().avcodec_send_packet(codec_.get(), nullptr);
            continue;
        }
        const bool ours = packet_->stream_index == stream_->index;
        const int sent = ours ? library().avcodec_send_packet(codec_.get(), packet_.get()) : 0;
        library().av_packet_unref(packet_.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            error_ =
                named(file_, "cannot be decoded after " + seconds(std::max(pictureTime_, 0.0)) +
                                 " (" + errorText(sent) + ")");
            return false;
        }
    }
}

bool FfmpegMovieDecoder::convertCurrent() {
    const AVFrame& frame = *current_;
    scale_.reset(library().sws_getCachedContext(
        scale_.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
        width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale_) {
        error_ = named(file_, "has pictures that cannot be converted");
        return false;
    }
    pixels_.resize(pictureBytes() + static_cast<std::size_t>(width_) * 4 + kConvertSlack);
    std::uint8_t* planes[1] = {pixels_.data()};
    const int strides[1] = {width_ * 4};
    library().sws_scale(scale_.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return true;
}

std::string FfmpegMovieDecoder::checkEnd() const {
    const double shownUntil = pictureTime_ + 1.0 / frameRate_;
    if (videoDuration_ && shownUntil < duration_ - kCutPictures / frameRate_) {
        return named(file_, "is cut short: its pictures stop at " + seconds(shownUntil) + " of " +
                                seconds(duration_));
    }
    return {};
}

MovieStep FfmpegMovieDecoder::advanceTo(double seconds) {
    MovieStep step;
    if (!error_.empty()) {
        step.error = error_;
        return step;
    }
    while (!exhausted_) {
        if (!hasNext_ && !decodeNext()) {
            exhausted_ = true;
            if (!error_.empty()) {
                step.error = error_;
                return step;
            }
            break;
        }
        if (pictureIndex_ >= 0 && nextTime_ > seconds + kTimeSlack) {
            break;
        }
        std::swap(current_, next_);
        library().av_frame_unref(next_.get());
        pictureTime_ = std::max(nextTime_, 0.0);
        ++pictureIndex_;
        hasNext_ = false;
        step.newPicture = true;
    }
    if (step.newPicture && !convertCurrent()) {
        step.error = error_;
        return step;
    }
    if (exhausted_) {
        step.error = checkEnd();
        step.ended = seconds + kTimeSlack >= pictureTime_ + 1.0 / frameRate_;
    }
    return step;
}

}  // namespace

MovieOpenResult openMovie(const std::filesystem::path& file) {
    // The file is read first: a missing one does not cost loading the libraries.
    ReadFileResult read = readRegularFile(file, kMaxMovieBytes);
    if (!read.ok()) {
        return {nullptr, read.error};
    }
    if (read.bytes.empty()) {
        return {nullptr, named(file, "is empty")};
    }
    std::string missing;
    LibraryHold hold = holdLibrary(missing);
    if (!hold) {
        return {nullptr, std::move(missing)};
    }
    auto decoder =
        std::make_unique<FfmpegMovieDecoder>(std::move(hold), file, std::move(read.bytes));
    if (std::string error = decoder->open(); !error.empty()) {
        return {nullptr, std::move(error)};
    }
    return {std::move(decoder), {}};
}

}  // namespace engine
