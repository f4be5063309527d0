// What a merge earned, shown where it happened: "+N" rising from the kept tile and fading, and,
// from the second merge of one drop on, the cascade's call-out ("Combo ×2") above it. Each text
// is an object of its own that animates itself and is gone after a second; nothing waits for it.
#pragma once

#include <glm/vec3.hpp>

#include <engine/core/Scene.hpp>
#include <engine/math/Color.hpp>

namespace game::ScoreCallout {

inline constexpr double kSeconds = 1.0;
inline constexpr float kRise = 0.7f;  // world units
inline constexpr const char* kTag = "Callout";

// The texts' colours; the scene gives the game's palette.
struct Look {
    engine::Color points{0.36f, 0.25f, 0.17f, 1.0f};
    engine::Color combo{1.0f, 0.55f, 0.26f, 1.0f};
};

// "+points" rising from `tile` (a tile's world position).
void showPoints(engine::Scene& scene, const Look& look, const glm::vec3& tile, int points);
// The cascade's call-out for its `merges`-th merge (2 or more), above `tile`.
void showCombo(engine::Scene& scene, const Look& look, const glm::vec3& tile, int merges);

}  // namespace game::ScoreCallout
