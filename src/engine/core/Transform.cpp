#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Transform.hpp>

namespace engine {

Transform* Transform::find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name == childName) {
            return child;
        }
    }
    return nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) {
        return;
    }
    const glm::vec3 world = position();
    const float worldZ = worldAngleZ();
    detachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(world);
        localEulerAngles.z += worldZ - worldAngleZ();
    }
    owner_->onParentChanged();
}

void Transform::detachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

glm::mat4 Transform::localMatrix() const {
    // A 2D game turns objects about z only: build that case directly.
    if (localEulerAngles.x == 0.0f && localEulerAngles.y == 0.0f) {
        float c = 1.0f, s = 0.0f;
        if (localEulerAngles.z != 0.0f) {
            const float radians = glm::radians(localEulerAngles.z);
            c = std::cos(radians);
            s = std::sin(radians);
        }
        glm::mat4 m(1.0f);
        m[0] = {c * localScale.x, s * localScale.x, 0.0f, 0.0f};
        m[1] = {-s * localScale.y, c * localScale.y, 0.0f, 0.0f};
        m[2] = {0.0f, 0.0f, localScale.z, 0.0f};
        m[3] = {localPosition, 1.0f};
        return m;
    }
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    if (localEulerAngles.y != 0.0f) {
        m = glm::rotate(m, glm::radians(localEulerAngles.y), {0, 1, 0});
    }
    if (localEulerAngles.x != 0.0f) {
        m = glm::rotate(m, glm::radians(localEulerAngles.x), {1, 0, 0});
    }
    if (localEulerAngles.z != 0.0f) {
        m = glm::rotate(m, glm::radians(localEulerAngles.z), {0, 0, 1});
    }
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) {
        m = p->localMatrix() * m;
    }
    return m;
}

glm::vec3 Transform::position() const {
    if (!parent_) {
        return localPosition;
    }
    return parent_->transformPoint(localPosition);
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

float Transform::worldAngleZ() const {
    float angle = localEulerAngles.z;
    for (const Transform* p = parent_; p; p = p->parent_) {
        angle += p->localEulerAngles.z;
    }
    return angle;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 scale = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) {
        scale *= p->localScale;
    }
    return scale;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
