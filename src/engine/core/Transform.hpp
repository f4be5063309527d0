// Position, rotation and scale of a game object relative to its parent, and the parent link.
// Angles are degrees; a positive turn about z is counter-clockwise on screen (y up).
#pragma once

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

    glm::mat4 localToWorld() const;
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

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
