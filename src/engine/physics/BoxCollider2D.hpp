// A 2D box collider: a rectangle of the object's local plane that point queries hit.
#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>
#include <engine/math/Bounds.hpp>

namespace engine {

class BoxCollider2D : public ComponentOf<BoxCollider2D> {
  public:
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};

    BoxCollider2D();
    BoxCollider2D(const BoxCollider2D& other);
    ~BoxCollider2D() override;

    // The world-space box enclosing the collider (rotation and scale applied).
    Bounds bounds() const;
    // Whether a world point lies on the collider (edges count as inside).
    bool overlapPoint(const glm::vec3& point) const;
};

}  // namespace engine
