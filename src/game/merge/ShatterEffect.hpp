// The hammer's hit where it breaks a die: the die shows dark cracks for a moment, then bursts
// into shards of its colour that fly outwards, spin, drop a little and fade. The scene's template
// gives the face, the cracks and the shards (children of the effect) and the dice colours; the
// hammer names the broken die on its copy before it shows it. Every hit of a value looks the
// same: nothing is drawn at random.
#pragma once

#include <array>
#include <vector>

#include <engine/core/Component.hpp>
#include <engine/math/Color.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/SpriteRenderer.hpp>

namespace game {

class ShatterEffect : public engine::ComponentOf<ShatterEffect> {
  public:
    engine::Ref<engine::SpriteRenderer> face;  // the broken die, as it cracks
    engine::Ref<engine::SpriteRenderer> crack;
    std::vector<engine::Ref<engine::SpriteRenderer>> shards;
    std::array<engine::Color, 7> dieColours{};  // by value - 1
    float crackSeconds = 0.12f;                 // before the die bursts
    float seconds = 0.55f;                      // the shards' flight
    float reach = 0.28f;                        // how far the shards fly, in the effect's own units

    // The broken die: its value and its face picture.
    void breakDie(int value, const engine::SpriteRef& picture);
    // Starts the cracks and then the shards.
    void onEnable() override;
    // The colour of shard `index`: the die's body, lighter or darker.
    engine::Color shardColour(std::size_t index) const;

  private:
    engine::Color body() const;

    int value_ = 1;
};

}  // namespace game
