// FFmpeg's libraries, opened when the first movie is (dlopen) rather than linked into the
// program: they pull in about a hundred other libraries, whose loading would otherwise be paid at
// every start of the program, by the headless faces too, for a movie that plays once. FFmpeg's
// headers still give the types; each call goes through the table the loader fills.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine::ffmpeg {

// Every FFmpeg function the decoder calls, with the library that holds it.
#define QUONTERRA_FFMPEG_FUNCTIONS(X)         \
    X(avutil, av_channel_layout_check)        \
    X(avutil, av_channel_layout_copy)         \
    X(avutil, av_channel_layout_default)      \
    X(avutil, av_channel_layout_uninit)       \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_unref)                 \
    X(avutil, av_free)                        \
    X(avutil, av_freep)                       \
    X(avutil, av_log_set_level)               \
    X(avutil, av_malloc)                      \
    X(avutil, av_strerror)                    \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, avcodec_send_packet)           \
    X(avformat, av_find_best_stream)          \
    X(avformat, av_guess_frame_rate)          \
    X(avformat, av_read_frame)                \
    X(avformat, avformat_alloc_context)       \
    X(avformat, avformat_close_input)         \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, avformat_open_input)          \
    X(avformat, avio_alloc_context)           \
    X(avformat, avio_context_free)            \
    X(swresample, swr_alloc_set_opts2)        \
    X(swresample, swr_convert)                \
    X(swresample, swr_free)                   \
    X(swresample, swr_get_out_samples)        \
    X(swresample, swr_init)                   \
    X(swscale, sws_freeContext)               \
    X(swscale, sws_getCachedContext)          \
    X(swscale, sws_scale)

struct Library {
#define QUONTERRA_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    QUONTERRA_FFMPEG_FUNCTIONS(QUONTERRA_FFMPEG_POINTER)
#undef QUONTERRA_FFMPEG_POINTER
};

// Opens the libraries of the FFmpeg version the program was built with, once per process (they
// stay loaded). Empty when they are ready; otherwise why they cannot be used, each time asked.
std::string loadLibrary();
// The table; only after loadLibrary() has returned empty.
const Library& library();

}  // namespace engine::ffmpeg
