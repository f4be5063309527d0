/*
 * Answers world-space questions about rectangles lying in their objects' local planes. Colliders
 * enter the shared registry on construction and leave it on destruction. The Physics2D functions
 * walk that registry and test the active state at query time, so disabled colliders stay
 * registered but are skipped.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/Registry.hpp>
#include <engine/physics/BoxCollider2D.hpp>
#include <engine/physics/Physics2D.hpp>

namespace engine {

BoxCollider2D::BoxCollider2D() {
    Registry<BoxCollider2D>::add(this);
}
BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : ComponentOf<BoxCollider2D>(other), size(other.size), offset(other.offset) {
    // A copy does not run the default constructor, so it has to register itself.
    Registry<BoxCollider2D>::add(this);
}
BoxCollider2D::~BoxCollider2D() {
    Registry<BoxCollider2D>::remove(this);
}

Bounds BoxCollider2D::bounds() const {
    const glm::mat4 toWorld = transform().localToWorld();
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 corners[4] = {offset - half, offset + glm::vec2(half.x, -half.y), offset + half,
                                  offset + glm::vec2(-half.x, half.y)};
    glm::vec3 first = glm::vec3(toWorld * glm::vec4(corners[0], 0.0f, 1.0f));
    // Starting at the first corner with zero size keeps the world origin out of the box.
    Bounds box{first, glm::vec3(0.0f)};
    for (int i = 1; i < 4; ++i) {
        box.encapsulate(glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f)));
    }
    return box;
}

bool BoxCollider2D::overlapPoint(const glm::vec3& point) const {
    // Testing in local space hits the rotated rectangle itself, not the larger box from bounds().
    // The local z is ignored.
    const glm::vec3 local = transform().inverseTransformPoint(point);
    const glm::vec2 d = glm::abs(glm::vec2(local) - offset);
    return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f;
}

namespace Physics2D {

BoxCollider2D* overlapPoint(const glm::vec3& point) {
    const auto& all = Registry<BoxCollider2D>::all();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->isActiveAndEnabled() && (*it)->overlapPoint(point)) {
            return *it;
        }
    }
    return nullptr;
}

void activeColliders(std::vector<BoxCollider2D*>& out) {
    for (BoxCollider2D* collider : Registry<BoxCollider2D>::all()) {
        if (collider->isActiveAndEnabled()) {
            // Appends only; entries already in the vector stay.
            out.push_back(collider);
        }
    }
}

}  // namespace Physics2D

}  // namespace engine
