// Position, rotation and scale of a game object relative to its parent, and the parent link.
// Angles are degrees; a positive turn about z is counter-clockwise on screen (y up).
//
// The local fields are public and may be written at any time, so the world matrix is cached
// together with the local values and the parent's world version it was built from: a read
// compares those up the parent chain and rebuilds only what changed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    glm::vec3 localPosition{0.0f};
    glm::vec3 localEulerAngles{0.0f};
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // First direct child with this name, active or not; null when there is none.
    Transform* find(std::string_view childName) const;

    // Re-parents; with worldPositionStays the world position is kept (the local one changes).
    void setParent(Transform* parent, bool worldPositionStays = true);

    // Valid until this transform or one above it changes.
    const glm::mat4& localToWorld() const;
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    // World rotation about z (the sum of the z angles up the chain), in degrees.
    float worldAngleZ() const;
    glm::vec3 lossyScale() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

  private:
    friend class GameObject;
    friend class Scene;
    glm::mat4 localMatrix() const;
    void detachFromParent();

    // The local values the cached matrices were built from.
    struct LocalValues {
        glm::vec3 position;
        glm::vec3 eulerAngles;
        glm::vec3 scale;
    };
    bool localValuesChanged() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // 0 while nothing is cached; every rebuilt world matrix takes a number never used before, so
    // a child that kept its parent's number knows the parent's matrix is the one it built on.
    mutable std::uint64_t worldVersion_ = 0;
    mutable std::uint64_t parentVersion_ = 0;
    mutable std::uint64_t inverseVersion_ = 0;  // the world version worldToLocal_ belongs to
    mutable LocalValues cachedLocal_{};
    mutable glm::mat4 local_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
};

}  // namespace engine
