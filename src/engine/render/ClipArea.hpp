// Base of components that clip what is drawn on their object and below it to a rectangle of the
// screen: every screen-space renderer under enabled areas is cut to the part of the screen they
// all share, and the UI's buttons under them are hit only there. The UI's ScrollRect is one; the
// renderer knows only this base. World-space renderers are not clipped.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/Registry.hpp>
#include <engine/render/RenderBackend.hpp>

namespace engine {

class GameObject;
class Transform;

class ClipArea : public Component {
  public:
    ~ClipArea() override { Registry<ClipArea>::remove(this); }

    // The rectangle this frame, in screen pixels of the area's engine, within the screen.
    virtual ClipRect screenRect() const = 0;

    // The part of the screen shared by every enabled area on the node's object or above it;
    // none when there is no such area.
    static std::optional<ClipRect> clipAt(const Transform& node);
    // Whether a screen pixel shows through every enabled area on the object or above it (always,
    // when there is none).
    static bool shows(const GameObject& object, glm::vec2 pixel);

  protected:
    // Listed from construction to destruction, so that the frame skips the parent walk while no
    // area exists at all.
    ClipArea() { Registry<ClipArea>::add(this); }
    ClipArea(const ClipArea& other) : Component(other) { Registry<ClipArea>::add(this); }
};

}  // namespace engine
