// Builds each frame's draw list from its engine's renderers that are shown, enabled and active,
// sorted by space (world, then screen), sorting order, depth (farther first) and creation order,
// and hands it to the backend. Screen renderers under a ClipArea carry its rectangle into their
// commands. It keeps the size of its engine's drawing surface.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include <engine/core/Current.hpp>
#include <engine/render/Font.hpp>
#include <engine/render/RenderBackend.hpp>

namespace engine {

class Renderer;

class RenderSystem : public Current<RenderSystem> {
  public:
    // `assetsFolder` is searched first for the default font.
    RenderSystem(RenderBackend& backend, std::filesystem::path assetsFolder);

    void draw();
    RenderBackend& backend() { return *backend_; }

    // The drawing surface in pixels, at least 1 x 1: the reference portrait 1080 x 1920 until
    // the host reports its own (Engine::setScreenSize).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    // The font texts are drawn with, loaded on first use; null when no font can be found.
    Font* defaultFont();
    const DrawList& lastDrawList() const { return list_; }
    // How many renderers the last frame drew.
    std::size_t drawnCount() const { return visible_.size(); }

  private:
    struct Item {
        Renderer* renderer;
        float depth;
        glm::mat4 model;
        std::optional<ClipRect> clip;
    };
    RenderBackend* backend_;
    std::filesystem::path assetsFolder_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    std::unique_ptr<Font> font_;
    bool fontLoaded_ = false;
    DrawList list_;
    std::vector<Item> visible_;
};

}  // namespace engine
