/*
 * Computes world positions, angles and matrices from the local values and the parent chain.
 * localToWorld() is the centre: it first refreshes the parent, then rebuilds its own matrix only
 * if the local values or the parent's version differ from those it last used. Each rebuild takes a
 * new version number, which in turn makes children and the cached inverse stale. Nothing is pushed
 * down to children; they find out on their next read.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Transform.hpp>

namespace engine {

namespace {

// Shared by every engine in the process, so that numbers never repeat across transforms.
std::atomic<std::uint64_t> worldVersions{0};

// Relaxed order is enough because only uniqueness matters. Adding 1 makes the first number 1,
// leaving 0 to mean that nothing is cached.
std::uint64_t nextWorldVersion() {
    return worldVersions.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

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
    // World values must be read before detaching, while the old parent still counts.
    const glm::vec3 world = position();
    const float worldZ = worldAngleZ();
    detachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(world);
        // Adds back the turn lost or gained by the new chain. With a local angle of 30 under a
        // parent at 60, the world angle is 90; under a new parent at 30 it would be 60, so 30 is
        // added and the local angle becomes 60. Scale is not adjusted.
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
        // The columns are the scaled, turned axes: at 90 degrees with an x scale of 2, the local x
        // axis becomes (0, 2, 0), up to rounding.
        m[0] = {c * localScale.x, s * localScale.x, 0.0f, 0.0f};
        m[1] = {-s * localScale.y, c * localScale.y, 0.0f, 0.0f};
        m[2] = {0.0f, 0.0f, localScale.z, 0.0f};
        m[3] = {localPosition, 1.0f};
        return m;
    }
    // Each call multiplies on the right, so a point is scaled first, then turned about z, x and y,
    // and moved last.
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

bool Transform::localValuesChanged() const {
    static_assert(sizeof(LocalValues) == 9 * sizeof(float), "no padding between the values");
    // Bit for bit, so that a rebuilt matrix would be the same to the last bit (and -0 is not 0).
    const LocalValues now{localPosition, localEulerAngles, localScale};
    return std::memcmp(&now, &cachedLocal_, sizeof now) != 0;
}

const glm::mat4& Transform::localToWorld() const {
    const bool localChanged = worldVersion_ == 0 || localValuesChanged();
    if (localChanged) {
        cachedLocal_ = {localPosition, localEulerAngles, localScale};
        local_ = localMatrix();
    }
    std::uint64_t parentVersion = 0;
    if (parent_) {
        // Called for its side effect: the parent's version is current only after this refresh,
        // which climbs to the root.
        parent_->localToWorld();
        parentVersion = parent_->worldVersion_;
    }
    // A root compares against 0, so a transform that was built under a parent and then detached
    // also rebuilds here.
    if (localChanged || parentVersion != parentVersion_) {
        world_ = parent_ ? parent_->world_ * local_ : local_;
        parentVersion_ = parentVersion;
        worldVersion_ = nextWorldVersion();
    }
    return world_;
}

glm::vec3 Transform::position() const {
    // Only the parent's matrix is needed, so reading a position does not rebuild this transform's
    // own.
    if (!parent_) {
        return localPosition;
    }
    return parent_->transformPoint(localPosition);
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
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
    const glm::mat4& toWorld = localToWorld();
    // localToWorld() above has just brought worldVersion_ up to date, so a mismatch means the
    // inverse belongs to an older matrix.
    if (inverseVersion_ != worldVersion_) {
        worldToLocal_ = glm::inverse(toWorld);
        inverseVersion_ = worldVersion_;
    }
    return glm::vec3(worldToLocal_ * glm::vec4(world, 1.0f));
}

}  // namespace engine
