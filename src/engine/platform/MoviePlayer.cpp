/*
 * Plays a movie by moving a decoder forward with the frame clock and drawing its current picture
 * as a textured rectangle. play() opens the decoder and takes the first step(); update() adds the
 * time of later frames and steps again. A step uploads a new picture and, on an error or at the
 * movie's end, goes through end(), which drops the decoder and calls `finished`. The texture and
 * its stored size outlive the decoder, so emit() draws from them alone.
 */
#include <algorithm>

#include <engine/audio/AudioSource.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/World.hpp>
#include <engine/platform/MoviePlayer.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Screen.hpp>

namespace engine {

namespace {

// Frame times are sums of floating steps; a movie of 2.0 s ends on the frame that reaches 2.0.
constexpr double kTimeSlack = 1e-6;

void emitRect(DrawEmitter& out, TextureId texture, glm::vec2 origin, glm::vec2 size,
              std::uint32_t rgba) {
    const glm::vec2 corners[4] = {
        origin, {origin.x + size.x, origin.y}, origin + size, {origin.x, origin.y + size.y}};
    out.quad(texture, corners, {0, 0, 1, 1}, rgba);
}

}  // namespace

MovieRect fitMovie(int screenWidth, int screenHeight, int movieWidth, int movieHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || movieWidth <= 0 || movieHeight <= 0) {
        return {};
    }
    // The smaller ratio makes both sides fit: an 800x600 screen and a 400x200 movie give min(2, 3)
    // = 2, so the size is 800x400 and the origin (0, 100).
    const float scale = std::min(static_cast<float>(screenWidth) / movieWidth,
                                 static_cast<float>(screenHeight) / movieHeight);
    const glm::vec2 size{movieWidth * scale, movieHeight * scale};
    const glm::vec2 screen{screenWidth, screenHeight};
    return {(screen - size) * 0.5f, size};
}

// The decoder and the texture stay at their defaults: two players holding one texture would both
// destroy it.
MoviePlayer::MoviePlayer(const MoviePlayer& other)
    : ComponentOf<MoviePlayer, Renderer>(other),
      background(other.background),
      volume(other.volume),
      finished(other.finished) {}

// A playback in progress is dropped without calling `finished`; its last picture stays in the
// texture until a new one is uploaded.
void MoviePlayer::play(const std::filesystem::path& file) {
    decoder_.reset();
    playing_ = false;
    elapsed_ = 0;
    pictureIndex_ = -1;
    startFrame_ = World::current().time.frameCount;
    MovieOpenResult opened = openMovie(file);
    if (!opened.ok()) {
        end(opened.error);
        return;
    }
    decoder_ = std::move(opened.decoder);
    playing_ = true;
    // After false, decoder_ is null or, if `finished` called play() again, belongs to another
    // playback, so it must not be used here.
    if (!step()) {
        return;
    }
    if (AudioClipRef sound = decoder_->decodeAudio()) {
        AudioSource* source = gameObject().getComponent<AudioSource>();
        if (source == nullptr) {
            source = &gameObject().addComponent<AudioSource>();
        }
        // An AudioSource already on the object is reused, and its clip and volume are overwritten.
        source->clip = std::move(sound);
        source->volume = volume;
        source->play();
    }
}

// The frame in which play() ran shows the first picture; each later frame adds its time.
void MoviePlayer::update() {
    if (!playing_) {
        return;
    }
    const Time& time = World::current().time;
    if (time.frameCount != startFrame_) {
        elapsed_ += time.deltaTime;
    }
    step();
}

bool MoviePlayer::step() {
    const MovieStep shown = decoder_->advanceTo(elapsed_);
    if (!shown.error.empty()) {
        end(shown.error);
        return false;
    }
    // This comes before the end check, so that a last picture reached in the ending step is still
    // uploaded.
    if (shown.newPicture) {
        pictureIndex_ = decoder_->pictureIndex();
        upload();
    }
    const double duration = decoder_->duration();
    if (shown.ended || (duration > 0 && elapsed_ + kTimeSlack >= duration)) {
        end({});
        return false;
    }
    return true;
}

void MoviePlayer::upload() {
    // Without a renderer nothing is uploaded, but the playback keeps its time and still ends.
    RenderSystem* renderer = context() ? RenderSystem::in(*context()) : nullptr;
    if (renderer == nullptr) {
        return;
    }
    RenderBackend& backend = renderer->backend();
    const int width = decoder_->width();
    const int height = decoder_->height();
    // A texture can be updated in place only on the backend that made it and at the same size.
    if (texture_ != 0 &&
        (textureOwner_ != &backend || textureWidth_ != width || textureHeight_ != height)) {
        releaseTexture();
    }
    const std::uint8_t* pixels = decoder_->picture().data();
    if (texture_ == 0) {
        texture_ = backend.createTexture(width, height, pixels);
        textureOwner_ = &backend;
        textureWidth_ = width;
        textureHeight_ = height;
    } else {
        backend.updateTexture(texture_, 0, 0, width, height, pixels);
    }
}

void MoviePlayer::end(const std::string& error) {
    if (!error.empty()) {
        log::error("cannot play the movie: " + error);
    }
    // The state is cleared before the callback: done afterwards, it would wipe out a playback that
    // the callback started.
    playing_ = false;
    // The texture keeps the last picture; the decoder's state (and the library) is not needed.
    decoder_.reset();
    if (finished) {
        // A copy: the call may replace `finished` or start another playback.
        const std::function<void()> call = finished;
        call();
    }
}

void MoviePlayer::emit(DrawEmitter& out) const {
    const int screenWidth = Screen::width(context());
    const int screenHeight = Screen::height(context());
    const float alpha = groupAlpha();
    if (background.a > 0.0f) {
        emitRect(out, 0, {0, 0}, {screenWidth, screenHeight},
                 background.withAlpha(background.a * alpha).packed());
    }
    if (texture_ != 0) {
        const MovieRect rect = fitMovie(screenWidth, screenHeight, textureWidth_, textureHeight_);
        emitRect(out, texture_, rect.origin, rect.size, Color{1, 1, 1, alpha}.packed());
    }
}

void MoviePlayer::onDestroy() {
    releaseTexture();
}

void MoviePlayer::releaseTexture() {
    if (texture_ != 0 && textureOwner_ != nullptr) {
        textureOwner_->destroyTexture(texture_);
    }
    texture_ = 0;
    textureOwner_ = nullptr;
}

}  // namespace engine
