/*
 * Keeps a die's value and its face in step and animates both kinds of change. Spawn and
 * SetDiceValue store the value first, then call AssignFg, which reads it back to pick the sprite,
 * and finally start a routine: growth from nothing for a new die, a short swell for a raised one.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/math/Motion.hpp>
#include <engine/tween/Tween.hpp>
#include <game/dice/Dice.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

void Dice::Spawn(int value) {
    diceValue = value;
    AssignFg();
    startRoutine(spawnAnimation());
}

engine::Routine Dice::spawnAnimation() {
    engine::Transform& t = transform();
    // Read before the scale is zeroed, so the die grows back to the size it was created with.
    const glm::vec3 target = t.localScale;
    t.localScale = glm::vec3(0.0f);
    while (true) {
        co_await engine::endOfFrame();
        if (engine::hasArrived(t.localScale, target)) {
            break;
        }
        const float step =
            spawnAnimationSpeed * static_cast<float>(engine::World::current().time.deltaTime);
        t.localScale = engine::moveTowards(t.localScale, target, step);
    }
}

void Dice::SetDiceValue(int newvalue) {
    const int top = DicePointHandler::instance ? DicePointHandler::instance->MaximumDiceScore : 7;
    // With a top of 7, an 8 is turned away before the value, face or flag changes, while 7 passes
    // and plays its sound.
    if (newvalue == top + 1) {
        return;
    }
    if (newvalue == top) {
        playSoundEffect(3);
    }
    diceValue = newvalue;
    isEnlarging = true;
    AssignFg();
    startRoutine(IncreaseGraphicEffect());
}

engine::Routine Dice::IncreaseGraphicEffect() {
    // Falls as soon as this routine runs, not when the pop ends, so code waiting on the flag does
    // not wait for the swell.
    isEnlarging = false;
    // A short pop of the face: the die swells and settles back.
    if (spriteImage) {
        engine::GameObject& face = spriteImage->gameObject();
        engine::TweenManager::current().killTweensOf(face);
        engine::Tweens::scaleTo(face, glm::vec3(1.2f), 0.08)
            .ease(engine::Ease::OutQuad)
            .onComplete([ref = engine::Ref<engine::GameObject>(face)] {
                engine::Tweens::scaleTo(*ref, glm::vec3(1.0f), 0.12).ease(engine::Ease::OutQuad);
            });
    }
    co_return;
}

void Dice::AssignFg() {
    if (diceValue >= 1 && diceValue <= 8 && spriteImage) {
        spriteImage->sprite = SpriteImages[static_cast<std::size_t>(diceValue - 1)];
    }
}

}  // namespace game
