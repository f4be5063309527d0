// An axis-aligned box given by centre and size, with growth to enclose points and other boxes.
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    glm::vec3 min() const { return center - size * 0.5f; }
    glm::vec3 max() const { return center + size * 0.5f; }
    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, hi - lo};
    }
    void encapsulate(const glm::vec3& point) {
        *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
    }
    void encapsulate(const Bounds& other) {
        encapsulate(other.min());
        encapsulate(other.max());
    }
    // Grows the size by `amount` in each axis (half on each side).
    void expand(float amount) { size += glm::vec3(amount); }
    // Inside or on the edge, in x and y.
    bool contains2D(const glm::vec3& point) const {
        const glm::vec3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }
};

}  // namespace engine
