/*
 * Plays the breaking of a die with tweens that onEnable starts together. The face and cracks swell
 * and fade, while the shards wait out crackSeconds and then fly along the fixed paths of kPaths.
 * breakDie only stores the value and the picture; the tweens ask body() and shardColour() for the
 * colour at each step, so a value set after onEnable still takes effect.
 */
#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/tween/Tween.hpp>
#include <game/merge/ShatterEffect.hpp>

namespace game {

namespace {

// Each shard's own turn off the even spread (degrees), share of the reach, spin (turns) and size.
struct ShardPath {
    float offset, reach, spin, size;
};
constexpr std::array<ShardPath, 10> kPaths = {{
    {8, 1.0f, 1.1f, 1.0f},
    {-11, 0.7f, -0.8f, 0.7f},
    {4, 0.9f, 0.9f, 0.85f},
    {-6, 0.65f, -1.2f, 0.6f},
    {12, 1.05f, 0.7f, 0.95f},
    {-3, 0.75f, -1.0f, 0.75f},
    {7, 0.95f, 1.3f, 0.9f},
    {-9, 0.6f, -0.7f, 0.55f},
    {2, 0.85f, 1.0f, 0.8f},
    {-13, 0.7f, -1.1f, 0.65f},
}};
constexpr float kFall = 0.12f;  // how far a shard drops by its end, in the effect's units

// Blends red, green and blue only; the alpha stays that of `from`, whatever `to` holds.
engine::Color mixed(engine::Color from, engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a};
}

}  // namespace

void ShatterEffect::breakDie(int value, const engine::SpriteRef& picture) {
    // The clamp keeps value_ - 1 a valid index into dieColours: 0 is taken as 1, and 9 as 7.
    value_ = std::clamp(value, 1, static_cast<int>(dieColours.size()));
    if (face) {
        face->sprite = picture;
    }
}

engine::Color ShatterEffect::body() const {
    return dieColours[static_cast<std::size_t>(value_ - 1)];
}

engine::Color ShatterEffect::shardColour(std::size_t index) const {
    // Shards 0, 3, 6 and 9 have the plain body colour, 1, 4 and 7 are lighter, and 2, 5 and 8 are
    // darker.
    switch (index % 3) {
        case 1:
            return mixed(body(), {1, 1, 1, 1}, 0.35f);
        case 2:
            return mixed(body(), {0, 0, 0, 1}, 0.2f);
        default:
            return body();
    }
}

void ShatterEffect::onEnable() {
    // The copy wakes inside the call that makes it, before the hammer names the broken die: the
    // colours are read as the effect runs.
    engine::TweenManager& tweens = engine::TweenManager::current();
    const engine::Ref<ShatterEffect> self(this);
    // The die swells a little as the cracks run over it, then is gone in the burst.
    for (const engine::Ref<engine::SpriteRenderer>& part : {face, crack}) {
        if (!part) {
            continue;
        }
        const glm::vec3 base = part->transform().localScale;
        const bool cracks = part.get() == crack.get();
        // Runs half as long again as the shards' delay (0.18 s against 0.12 s by default), so the
        // die is still fading as the shards set out.
        tweens.custom(part->gameObject(), crackSeconds * 1.5, [self, part, base, cracks](float t) {
            if (!self || !part) {
                return;
            }
            part->transform().localScale = base * (1.0f + 0.08f * t);
            part->color =
                cracks ? mixed(self->body(), {0, 0, 0, 1}, 0.6f) : engine::Color{1, 1, 1, 1};
            // The two parts meet without a jump: at t = 0.66 the fade gives 0.34 / 0.34 = 1, and
            // at t = 1 it gives 0.
            part->color.a = t < 0.66f ? 1.0f : (1.0f - t) / 0.34f;
        });
    }
    // Shards beyond the ten paths are left untouched.
    const std::size_t count = std::min(shards.size(), kPaths.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!shards[i]) {
            continue;
        }
        const ShardPath& path = kPaths[i];
        // With ten shards, shard 1 heads for 36 - 11 = 25 degrees. Dividing by count spreads fewer
        // shards round the whole circle too.
        const float heading =
            glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(count) + path.offset);
        const glm::vec3 out =
            reach * path.reach * glm::vec3(std::cos(heading), std::sin(heading), 0);
        const engine::Ref<engine::SpriteRenderer> shard = shards[i];
        // Hidden at the centre first, because the shard's own tween is delayed until the die has
        // cracked.
        shard->color.a = 0.0f;
        shard->transform().localPosition = {0, 0, 0};
        shard->transform().localScale = glm::vec3(path.size);
        tweens
            .custom(shard->gameObject(), seconds,
                    [self, shard, i, out, path](float t) {
                        if (!self || !shard) {
                            return;
                        }
                        // Fast at first, then slowing: at t = 0.5 the shard has covered 75% of its
                        // way and its spin. The tween is linear so that this curve is not eased a
                        // second time.
                        const float flown = t * (2.0f - t);
                        engine::Transform& place = shard->transform();
                        place.localPosition = out * flown - glm::vec3(0, kFall * t * t, 0);
                        place.localEulerAngles.z = 360.0f * path.spin * flown;
                        // Stays 0 until t = 0.45, so the shard is opaque for that long; at t =
                        // 0.725 it is 0.5, which leaves an alpha of 0.75.
                        const float late = std::max(0.0f, (t - 0.45f) / 0.55f);
                        shard->color = self->shardColour(i);
                        // Must follow the colour assignment, which overwrites the alpha as well.
                        shard->color.a = 1.0f - late * late;
                    })
            .delay(crackSeconds)
            .ease(engine::Ease::Linear);
    }
}

}  // namespace game
