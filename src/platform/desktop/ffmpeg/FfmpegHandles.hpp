// Owning handles for FFmpeg's objects, so that every path out of a decode frees what it made.
#pragma once

#include <memory>
#include <string>

#include <platform/desktop/ffmpeg/FfmpegLibrary.hpp>

namespace engine::ffmpeg {

struct CodecContextFree {
    void operator()(AVCodecContext* context) const { library().avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { library().av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { library().av_packet_free(&packet); }
};
struct ScaleFree {
    void operator()(SwsContext* context) const { library().sws_freeContext(context); }
};
struct ResampleFree {
    void operator()(SwrContext* context) const { library().swr_free(&context); }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using ScaleContext = std::unique_ptr<SwsContext, ScaleFree>;
using ResampleContext = std::unique_ptr<SwrContext, ResampleFree>;

// FFmpeg's text for an error code.
inline std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    library().av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace engine::ffmpeg
