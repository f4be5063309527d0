// Plays a movie full screen: the movie scaled to fit the screen with its aspect kept, on a
// background colour (white by default; a clear one lets what is drawn under the player show)
// that fills the rest; no controls, and input is ignored,
// so it cannot be skipped. Time is the engine's frame time: a headless run at 1/60 s shows every
// picture of a movie of up to 60 pictures a second, in order. Each frame decodes only the
// pictures it reaches and uploads the shown one into a single texture. The sound track, if there
// is one, plays once through the engine's audio as the movie starts, on an AudioSource that the
// player adds to its object. When the playback ends the decoder goes, and with the last one the
// decoding library (FFmpeg on the desktop) is unloaded; the last picture stays on screen.
//
// It lives with the platform's movie decoding rather than with the renderers because it is the
// engine's movie facility as a whole (in the browser the page plays the movie in a video element,
// and the decoder only reports its end).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include <engine/math/Color.hpp>
#include <engine/platform/MovieDecoder.hpp>
#include <engine/render/Renderer.hpp>

namespace engine {

// Where a movie of movieWidth x movieHeight is drawn on a screen of screenWidth x screenHeight:
// the largest rectangle of the movie's aspect that fits, centred. Returns its bottom-left corner
// and size in pixels.
struct MovieRect {
    glm::vec2 origin{0, 0};
    glm::vec2 size{0, 0};
};
MovieRect fitMovie(int screenWidth, int screenHeight, int movieWidth, int movieHeight);

class MoviePlayer : public ComponentOf<MoviePlayer, Renderer> {
  public:
    Color background{1, 1, 1, 1};
    float volume = 1.0f;
    // Called once when a playback ends: after the movie's last picture, or from inside play()
    // when the movie cannot play.
    std::function<void()> finished;

    MoviePlayer() { space = RenderSpace::Screen; }
    // A copy takes the settings, not a playback in progress.
    MoviePlayer(const MoviePlayer& other);
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Plays `file` from its start. A file that cannot play (missing, not a movie, no video
    // stream, undecodable) is logged in one line naming it and why, and the playback ends at
    // once; so does a movie that breaks off while it plays, at the break.
    void play(const std::filesystem::path& file);
    bool isPlaying() const { return playing_; }
    // Seconds of the movie played.
    double time() const { return elapsed_; }
    // The movie being played; null when none is (it is let go when its playback ends).
    const MovieDecoder* movie() const { return decoder_.get(); }
    // The number from 0 of the movie's picture on screen, kept after the playback ends; -1
    // before the first.
    long long pictureIndex() const { return pictureIndex_; }

    void update() override;
    void emit(DrawEmitter& out) const override;
    void onDestroy() override;

  private:
    // Shows the decoder's picture at elapsed_; false when the playback has ended.
    bool step();
    void upload();
    void end(const std::string& error);
    void releaseTexture();

    std::unique_ptr<MovieDecoder> decoder_;
    TextureId texture_ = 0;
    RenderBackend* textureOwner_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    double elapsed_ = 0;
    long long pictureIndex_ = -1;
    long long startFrame_ = -1;
    bool playing_ = false;
};

}  // namespace engine
