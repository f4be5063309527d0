/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers from them. Both
 * public functions go through one cached load result: one returns its error text, the other its
 * table. The error text must be empty before the table is used.
 */
#include <cassert>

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

struct Loaded {
    Library table;
    std::string error;
};

// Keeps only the first failure in error, so the message names the first library that could not be
// opened; later ones are still tried.
void* open(const std::string& soname, std::string& error) {
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error.empty()) {
        const char* why = dlerror();
        error = "FFmpeg's library " + soname + " cannot be loaded" +
                (why ? std::string(" (") + why + ")" : std::string());
    }
    return handle;
}

Loaded load() {
    Loaded loaded;
    const Sonames names;
    struct {
        void* avutil;
        void* avcodec;
        void* avformat;
        void* swresample;
        void* swscale;
    } handles{open(names.avutil, loaded.error), open(names.avcodec, loaded.error),
              open(names.avformat, loaded.error), open(names.swresample, loaded.error),
              open(names.swscale, loaded.error)};
    // No symbol is looked up unless all five handles are valid: glibc treats a null handle as
    // RTLD_DEFAULT and would search the libraries already loaded in the process.
    if (!loaded.error.empty()) {
        return loaded;
    }
// Expands once per listed function. The header's declaration supplies the pointer type, and the
// first name not found becomes the error.
#define QUONTERRA_FFMPEG_RESOLVE(library, name)                                             \
    loaded.table.name = reinterpret_cast<decltype(&::name)>(dlsym(handles.library, #name)); \
    if (!loaded.table.name && loaded.error.empty()) {                                       \
        loaded.error = "FFmpeg's library has no function " #name;                           \
    }
    QUONTERRA_FFMPEG_FUNCTIONS(QUONTERRA_FFMPEG_RESOLVE)
#undef QUONTERRA_FFMPEG_RESOLVE
    return loaded;
}

const Loaded& loadedOnce() {
    // The static is initialised once, even when threads race to it, and a failed load is
    // remembered rather than retried.
    static const Loaded loaded = load();
    return loaded;
}

}  // namespace

std::string loadLibrary() {
    return loadedOnce().error;
}

const Library& library() {
    assert(loadedOnce().error.empty() && "FFmpeg's library used without loading");
    return loadedOnce().table;
}

}  // namespace engine::ffmpeg
