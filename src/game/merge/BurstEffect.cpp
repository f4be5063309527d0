/*
 * Starts the swelling and the fade together when the object is enabled and leaves the rest to the
 * tweens.
 */
#include <engine/core/GameObject.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/tween/Tween.hpp>
#include <game/merge/BurstEffect.hpp>

namespace game {

void BurstEffect::onEnable() {
    engine::GameObject& object = gameObject();
    // Growth multiplies the current scale: 0.5 ends at 0.9 with the default 1.8.
    engine::Tweens::scaleTo(object, object.transform().localScale * growth, seconds)
        .ease(engine::Ease::OutQuad);
    if (auto* sprite = object.getComponent<engine::SpriteRenderer>()) {
        engine::Tweens::fadeTo(*sprite, 0.0f, seconds).ease(engine::Ease::Linear);
    }
}

}  // namespace game
