/*
 * Finds a node's clip by walking from it up to the root and intersecting the rectangles of the
 * live, enabled areas met.
 */
#include <engine/core/GameObject.hpp>
#include <engine/render/ClipArea.hpp>

namespace engine {

std::optional<ClipRect> ClipArea::clipAt(const Transform& node) {
    std::optional<ClipRect> clip;
    const std::vector<ClipArea*>& areas = Registry<ClipArea>::in(node.gameObject().context());
    if (areas.empty()) {
        return clip;
    }
    for (const Transform* at = &node; at; at = at->parent()) {
        for (const ClipArea* area : areas) {
            if (&area->gameObject() == &at->gameObject() && area->alive() && area->enabled()) {
                const ClipRect rect = area->screenRect();
                // The first area met sets the rectangle and later ones cut it down; left unset, it
                // tells shows() that nothing clips.
                clip = clip ? clip->intersect(rect) : rect;
            }
        }
    }
    return clip;
}

bool ClipArea::shows(const GameObject& object, glm::vec2 pixel) {
    const std::optional<ClipRect> clip = clipAt(object.transform());
    return !clip || clip->contains(pixel.x, pixel.y);
}

}  // namespace engine
