/*
 * Turns a movie's bytes into one mono 16-bit clip. The entry function picks the audio stream,
 * opens its decoder and sets up a resampler that changes channel layout and sample format but not
 * the rate, then lends them to a reader. There packets go from the demuxer to the decoder, frames
 * on to the resampler, and samples to the end of the clip. FFmpeg is called through the shared
 * library table, so the caller must keep a library hold alive throughout.
 */
#include <algorithm>

#include <platform/desktop/ffmpeg/FfmpegAudioTrack.hpp>
#include <platform/desktop/ffmpeg/FfmpegHandles.hpp>
#include <platform/desktop/ffmpeg/MemoryInput.hpp>

namespace engine::ffmpeg {

namespace {

constexpr int kMaxSampleRate = 192000;

// Decodes and converts every frame of the stream into clip; stops at the end of the data, at the
// first error or when the clip is full.
class TrackReader {
  public:
    TrackReader(AVFormatContext* format, int stream, AVCodecContext* codec, SwrContext* resample,
                AudioClip& clip, std::size_t maxSamples)
        : format_(format),
          stream_(stream),
          codec_(codec),
          resample_(resample),
          clip_(clip),
          maxSamples_(maxSamples) {}

    // The two drains after the loop keep their order: the null packet makes the decoder give up
    // frames it still holds, and only then can the null input empty the resampler. They run after
    // a read or decoding error too.
    void run() {
        if (!packet_ || !frame_) {
            return;
        }
        while (!full() && library().av_read_frame(format_, packet_.get()) >= 0) {
            const bool ours = packet_->stream_index == stream_;
            // A packet of another stream counts as sent and is just released. Since receiveAll
            // empties the decoder after each packet, the next send finds room.
            const int sent = ours ? library().avcodec_send_packet(codec_, packet_.get()) : 0;
            library().av_packet_unref(packet_.get());
            if (sent < 0 || !receiveAll()) {
                break;
            }
        }
        if (library().avcodec_send_packet(codec_, nullptr) >= 0) {
            receiveAll();
        }
        convert(nullptr, 0);
        // The limit is checked between frames, so the last one can overshoot: 47500 samples plus a
        // frame of 1024 make 48524, cut back here to a limit of 48000.
        if (clip_.samples.size() > maxSamples_) {
            clip_.samples.resize(maxSamples_);
        }
    }

  private:
    bool full() const { return clip_.samples.size() >= maxSamples_; }

    // False when the decoder reports damaged data.
    bool receiveAll() {
        while (!full()) {
            const int received = library().avcodec_receive_frame(codec_, frame_.get());
            // EAGAIN asks for another packet and EOF ends the drain; neither is damage.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return true;
            }
            if (received < 0) {
                return false;
            }
            convert(const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
            library().av_frame_unref(frame_.get());
        }
        return true;
    }

    // Appends converted samples; null input drains what the resampler holds.
    void convert(const std::uint8_t** input, int count) {
        // This is an upper bound, so the clip grows by it and then shrinks to what was really
        // written. A failed conversion returns a negative count and adds nothing.
        const int room = library().swr_get_out_samples(resample_, count);
        if (room <= 0) {
            return;
        }
        const std::size_t before = clip_.samples.size();
        clip_.samples.resize(before + static_cast<std::size_t>(room));
        auto* output = reinterpret_cast<std::uint8_t*>(clip_.samples.data() + before);
        const int made = library().swr_convert(resample_, &output, room, input, count);
        clip_.samples.resize(before + static_cast<std::size_t>(std::max(made, 0)));
    }

    AVFormatContext* format_;
    int stream_;
    AVCodecContext* codec_;
    SwrContext* resample_;
    AudioClip& clip_;
    std::size_t maxSamples_;
    Packet packet_{library().av_packet_alloc()};
    Frame frame_{library().av_frame_alloc()};
};

}  // namespace

AudioClipRef decodeAudioTrack(std::string_view bytes, std::string name, double maxSeconds) {
    MemoryInput input(bytes);
    if (input.open() < 0) {
        return nullptr;
    }
    AVFormatContext* format = input.format();
    const AVCodec* decoder = nullptr;
    const int stream =
        library().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || decoder == nullptr) {
        return nullptr;
    }
    CodecContext codec(library().avcodec_alloc_context3(decoder));
    if (!codec ||
        library().avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) <
            0 ||
        library().avcodec_open2(codec.get(), decoder, nullptr) < 0 || codec->sample_rate <= 0 ||
        codec->sample_rate > kMaxSampleRate) {
        return nullptr;
    }
    AVChannelLayout in{};
    // Mixing down needs to know what each channel is. A layout that is invalid or gives only a
    // count is replaced by the default for that count: 2 channels become stereo, 0 is taken as 1,
    // mono.
    if (library().av_channel_layout_check(&codec->ch_layout) &&
        codec->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
        library().av_channel_layout_copy(&in, &codec->ch_layout);
    } else {
        library().av_channel_layout_default(&in, std::max(codec->ch_layout.nb_channels, 1));
    }
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* made = nullptr;
    const int configured =
        library().swr_alloc_set_opts2(&made, &mono, AV_SAMPLE_FMT_S16, codec->sample_rate, &in,
                                      codec->sample_fmt, codec->sample_rate, 0, nullptr);
    library().av_channel_layout_uninit(&in);
    // Takes ownership before the result is checked, so the early return frees the context as well.
    ResampleContext resample(made);
    if (configured < 0 || library().swr_init(resample.get()) < 0) {
        return nullptr;
    }

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = codec->sample_rate;
    // Output is mono at the decoder's rate, so seconds map straight to samples: 600 s at 48000 Hz
    // is 28800000.
    const auto maxSamples = static_cast<std::size_t>(maxSeconds * codec->sample_rate);
    TrackReader(format, stream, codec.get(), resample.get(), *clip, maxSamples).run();
    if (clip->samples.empty()) {
        return nullptr;
    }
    return clip;
}

}  // namespace engine::ffmpeg
