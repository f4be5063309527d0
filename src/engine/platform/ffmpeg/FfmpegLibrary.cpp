#include <array>
#include <cassert>
#include <memory>
#include <utility>

#include <dlfcn.h>

#include <engine/platform/ffmpeg/FfmpegLibrary.hpp>

namespace engine::ffmpeg {

namespace {

// The sonames of the major versions whose headers the program was built with: another major
// version may lay out its structures differently.
struct Sonames {
    std::string avutil = "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR);
    std::string avcodec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
    std::string avformat = "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR);
    std::string swresample = "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR);
    std::string swscale = "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR);
};

// The open libraries, in the order they are opened; closed in reverse.
struct Loaded {
    Library table;
    std::array<void*, 5> handles{};
    int holds = 0;
};

// Set while a hold lives. Movies are opened and played on the main thread only.
std::unique_ptr<Loaded> loaded;

void* open(const std::string& soname, std::string& error) {
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error.empty()) {
        const char* why = dlerror();
        error = "FFmpeg's library " + soname + " cannot be loaded" +
                (why ? std::string(" (") + why + ")" : std::string());
    }
    return handle;
}

void close(Loaded& libraries) {
    for (auto handle = libraries.handles.rbegin(); handle != libraries.handles.rend(); ++handle) {
        if (*handle) {
            dlclose(*handle);
        }
    }
}

std::unique_ptr<Loaded> load(std::string& error) {
    auto libraries = std::make_unique<Loaded>();
    const Sonames names;
    auto& [avutil, avcodec, avformat, swresample, swscale] = libraries->handles;
    avutil = open(names.avutil, error);
    avcodec = open(names.avcodec, error);
    avformat = open(names.avformat, error);
    swresample = open(names.swresample, error);
    swscale = open(names.swscale, error);
    if (error.empty()) {
#define QUONTERRA_FFMPEG_RESOLVE(library, name)                                         \
    libraries->table.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    if (!libraries->table.name && error.empty()) {                                      \
        error = "FFmpeg's library has no function " #name;                              \
    }
        QUONTERRA_FFMPEG_FUNCTIONS(QUONTERRA_FFMPEG_RESOLVE)
#undef QUONTERRA_FFMPEG_RESOLVE
    }
    if (!error.empty()) {
        close(*libraries);
        return nullptr;
    }
    // FFmpeg's own log lines would add to the one line a failed movie gets; the decoder says
    // why.
    libraries->table.av_log_set_level(AV_LOG_QUIET);
    return libraries;
}

}  // namespace

LibraryHold::~LibraryHold() {
    if (held_ && --loaded->holds == 0) {
        close(*loaded);
        loaded.reset();
    }
}

LibraryHold::LibraryHold(LibraryHold&& other) noexcept : held_(std::exchange(other.held_, false)) {}

LibraryHold holdLibrary(std::string& error) {
    if (!loaded) {
        loaded = load(error);
        if (!loaded) {
            return LibraryHold();
        }
    }
    ++loaded->holds;
    return LibraryHold(true);
}

const Library& library() {
    assert(loaded && "FFmpeg's library used without a hold");
    return loaded->table;
}

}  // namespace engine::ffmpeg
