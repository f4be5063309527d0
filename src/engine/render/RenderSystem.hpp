// Builds each frame's draw list from its engine's renderers that are shown, enabled and active,
// sorted by space (world, then screen), sorting order, depth (farther first) and creation order,
// and hands it to the backend. Screen renderers under a ClipArea carry its rectangle into their
// commands. A backend that takes no list (the null one, unless it records) gets none: the frame
// then neither collects, sorts nor transforms anything. The order of the last frame is kept and
// sorted again only when a renderer's place in it can have changed. It keeps the size of its
// engine's drawing surface.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include <engine/core/Current.hpp>
#include <engine/render/Font.hpp>
#include <engine/render/RenderBackend.hpp>
#include <engine/render/Renderer.hpp>
#include <engine/render/Screen.hpp>

namespace engine {

class Camera;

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
    // The insets of the surface the interface keeps clear of, none until the host reports them
    // (Engine::setSafeInsets). A negative or non-finite inset counts as none.
    const Screen::SafeInsets& safeInsets() const { return safeInsets_; }
    void setSafeInsets(const Screen::SafeInsets& insets);

    // The font texts are drawn with, loaded on first use; null when no font can be found.
    Font* defaultFont();
    const DrawList& lastDrawList() const { return list_; }
    // How many renderers the last frame drew (none when the backend took no list).
    std::size_t drawnCount() const { return visible_.size(); }
    // Whether the last draw() changed the picture to show (see RenderBackend::render).
    bool pictureChanged() const { return pictureChanged_; }

  private:
    struct Item {
        Renderer* renderer;
        glm::mat4 model;
        std::optional<ClipRect> clip;
    };
    // What places a renderer in the drawing order, in the order of the checks.
    struct SortKey {
        RenderSpace space;
        int sortingOrder;
        float depth;
        std::uint64_t serial;
        bool operator==(const SortKey&) const = default;
    };

    void collectVisible(const Camera* camera);
    // Fills order_ with the indices of visible_ in drawing order, sorting only when the keys
    // differ from the last frame's.
    void updateOrder();

    RenderBackend* backend_;
    std::filesystem::path assetsFolder_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    Screen::SafeInsets safeInsets_;
    std::unique_ptr<Font> font_;
    bool fontLoaded_ = false;
    DrawList list_;
    bool pictureChanged_ = false;
    std::vector<Item> visible_;      // in the order of the engine's renderer list
    std::vector<SortKey> keys_;      // of visible_, the same order
    std::vector<SortKey> sortedBy_;  // the keys order_ was sorted by
    std::vector<std::uint32_t> order_;
};

}  // namespace engine
