// FFmpeg's libraries, opened when a movie is (dlopen) rather than linked into the program: they
// pull in about a hundred other libraries, whose loading would otherwise be paid at every start
// of the program, by the headless faces too, for a movie that plays once; and closed when the
// last movie is gone, which gives back most of the 25 MB they take once loaded. FFmpeg's headers
// still give the types; each call goes through the table the loader fills.
//
// A few of the libraries FFmpeg pulls in allocate as they load and never free it (pixman's
// table of implementations, libgcrypt's set-up for libssh, libgomp's): about 12 KB, lost each
// time the libraries are closed. The logo movie loads them once a run. The few libraries that
// cannot be unloaded (glib, OpenSSL, x265 and the like) stay mapped, their pages handed back to
// the kernel (see LeftoverMappings).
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

// Keeps the libraries open while it lives; what uses FFmpeg holds one.
class LibraryHold {
  public:
    LibraryHold() = default;
    ~LibraryHold();
    LibraryHold(LibraryHold&& other) noexcept;
    LibraryHold& operator=(LibraryHold&&) = delete;
    LibraryHold(const LibraryHold&) = delete;
    LibraryHold& operator=(const LibraryHold&) = delete;

    explicit operator bool() const { return held_; }

  private:
    friend LibraryHold holdLibrary(std::string& error);
    explicit LibraryHold(bool held) : held_(held) {}
    bool held_ = false;
};

// Opens the libraries of the FFmpeg version the program was built with unless a hold has them
// open already. An empty hold and `error` set when they cannot be used.
LibraryHold holdLibrary(std::string& error);
// The table; only while a hold lives.
const Library& library();

}  // namespace engine::ffmpeg
