#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <dlfcn.h>
#include <malloc.h>

#include <platform/desktop/ffmpeg/FfmpegLibrary.hpp>
#include <platform/desktop/ffmpeg/LeftoverMappings.hpp>

#if defined(__SANITIZE_ADDRESS__)
#define QUONTERRA_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUONTERRA_LEAK_CHECKER 1
#endif
#endif
#ifdef QUONTERRA_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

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
    std::set<std::string> brought;  // the files that opening the libraries mapped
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
#ifdef QUONTERRA_LEAK_CHECKER
    // What the libraries allocate as they load and never free (see the header) is lost when they
    // are closed; the leak checker is told to expect it rather than report it.
    const __lsan::ScopedDisabler loadTimeAllocations;
#endif
    auto libraries = std::make_unique<Loaded>();
    const std::set<std::string> filesBefore = mappedFiles();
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
    const std::set<std::string> filesAfter = mappedFiles();
    std::set_difference(filesAfter.begin(), filesAfter.end(), filesBefore.begin(),
                        filesBefore.end(),
                        std::inserter(libraries->brought, libraries->brought.end()));
    // FFmpeg's own log lines would add to the one line a failed movie gets; the decoder says
    // why.
    libraries->table.av_log_set_level(AV_LOG_QUIET);
    return libraries;
}

}  // namespace

LibraryHold::~LibraryHold() {
    if (held_ && --loaded->holds == 0) {
        close(*loaded);
        // Those of them that cannot be unloaded keep the pages their loading touched.
        pageOut(loaded->brought);
        loaded.reset();
        // The decoders' buffers and the libraries' own allocations went back to malloc, which
        // would keep most of them for later; hand them back to the system.
        malloc_trim(0);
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
