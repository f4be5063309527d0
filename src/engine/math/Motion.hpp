// Straight-line motion toward a target by at most a given distance, never past it.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxStep) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxStep;
}

// The arrival test of moving objects: within 1e-5 units (a squared distance below 1e-10).
inline bool hasArrived(const glm::vec3& current, const glm::vec3& target) {
    const glm::vec3 d = target - current;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace engine
