// The browser's movies: the page plays the file in a video element laid over the canvas (see
// the page's movie helpers), so the decoder hands the player no pictures and no sound; it only
// reports when the movie has ended or cannot play. The element plays the sound at the engine's
// global volume, so a program whose sound is switched off stays silent.
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include <engine/audio/AudioSystem.hpp>
#include <engine/platform/MovieDecoder.hpp>

namespace engine {

namespace {

// The page's movie helpers (page.js): open returns a handle, state is 0 while the movie loads
// or plays, 1 once it has ended and 2 when it cannot play (with the reason in the page's log).
EM_JS(int, pageOpenMovie, (const char* url, float volume),
      { return Module.page.openMovie(UTF8ToString(url), volume); });
EM_JS(int, pageMovieState, (int movie), { return Module.page.movieState(movie); });
EM_JS(void, pageCloseMovie, (int movie), { Module.page.closeMovie(movie); });

// Where the page serves a file of the packed assets folder: the same path below the page, since
// build/web/ holds the movie at assets/... beside index.html.
std::string urlOf(const std::filesystem::path& file) {
    std::string path = file.lexically_normal().generic_string();
    while (!path.empty() && path.front() == '/') {
        path.erase(path.begin());
    }
    return path;
}

class VideoElementMovie final : public MovieDecoder {
  public:
    VideoElementMovie(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~VideoElementMovie() override { pageCloseMovie(handle_); }
    VideoElementMovie(const VideoElementMovie&) = delete;
    VideoElementMovie& operator=(const VideoElementMovie&) = delete;

    MovieStep advanceTo(double) override {
        MovieStep step;
        switch (pageMovieState(handle_)) {
            case 0:
                break;
            case 1:
                step.ended = true;
                break;
            default:
                step.error = name_ + ": the page's video element cannot play it";
                break;
        }
        return step;
    }

    AudioClipRef decodeAudio() override { return nullptr; }  // the video element plays it

  private:
    std::string name_;
    int handle_;
};

}  // namespace

MovieOpenResult openMovie(const std::filesystem::path& file) {
    MovieOpenResult result;
    const std::string url = urlOf(file);
    if (url.empty() || url.find("..") != std::string::npos) {
        result.error = file.string() + ": not a file of the page";
        return result;
    }
    const float volume = AudioSystem::exists() ? AudioSystem::current().volume() : 1.0f;
    result.decoder =
        std::make_unique<VideoElementMovie>(file.string(), pageOpenMovie(url.c_str(), volume));
    return result;
}

}  // namespace engine
