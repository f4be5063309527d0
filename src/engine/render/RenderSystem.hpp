// Builds each frame's draw list from the renderers that are shown, enabled and active, sorted by
// space (world, then screen), sorting order, depth (farther first) and creation order, and hands
// it to the backend.
#pragma once

#include <engine/render/RenderBackend.hpp>
#include <vector>

namespace engine {

class Renderer;

class RenderSystem {
public:
    explicit RenderSystem(RenderBackend& backend) : backend_(&backend) {}

    void draw();
    const DrawList& lastDrawList() const { return list_; }
    // How many renderers the last frame drew.
    std::size_t drawnCount() const { return visible_.size(); }

private:
    struct Item {
        Renderer* renderer;
        float depth;
    };
    RenderBackend* backend_;
    DrawList list_;
    std::vector<Item> visible_;
};

}  // namespace engine
