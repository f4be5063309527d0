// Ease curves for tweens: each maps progress 0..1 to eased progress (0 -> 0, 1 -> 1).
#pragma once

#include <cmath>

namespace engine {

// Chooses which curve applyEase evaluates. Each result comes from the progress alone, with no
// state kept between calls.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutExpo, OutBack };

inline float applyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutExpo:
            // At t = 1 the formula gives 1 - 2^-10, about 0.999, so the end is pinned to exactly
            // 1.
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // This passes 1 before settling: t = 0.5 already gives about 1.088.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine
