#include <algorithm>
#include <cmath>
#include <numbers>

#include <engine/core/World.hpp>
#include <game/compound/WaitingPairLook.hpp>

namespace game {

namespace {

// The die's face: the object of its sprite renderer, a child of the die.
engine::GameObject* faceOf(const Dice& die) {
    return die.spriteImage ? &die.spriteImage->gameObject() : nullptr;
}

void showAsItIs(engine::GameObject& face) {
    face.transform().localPosition = {0.0f, 0.0f, face.transform().localPosition.z};
    face.transform().localScale = glm::vec3(1.0f);
}

}  // namespace

float WaitingPairLook::targetScale() const {
    const DiceCompound* pair = compound.get();
    // A tap leaves `Moved` set; only a lift, a drop or the flight back after one draws the pair
    // at its full size.
    if (!pair || pair->dices.size() != 2 || pair->dragOffset > 0.0f || pair->dropInProgress()) {
        return 1.0f;
    }
    const float turn = pair->rotationVector.z * std::numbers::pi_v<float> / 180.0f;
    const float upright = std::abs(std::sin(turn));
    // Level at a whole number of half turns, which the sine misses by a rounding.
    return upright < 1e-3f ? 1.0f : 1.0f + (uprightScale - 1.0f) * upright;
}

void WaitingPairLook::lateUpdate() {
    const float target = targetScale();
    if (scale_ == target && drawn_.empty()) {
        return;
    }
    const float speed = std::abs(1.0f - uprightScale) / std::max(changeTime, 1e-3f);
    const float dt = static_cast<float>(engine::World::current().time.deltaTime);
    const float step = speed * dt;
    scale_ += std::clamp(target - scale_, -step, step);
    placeFaces();
}

void WaitingPairLook::placeFaces() {
    const DiceCompound* pair = compound.get();
    const auto waiting = [pair](const engine::GameObject& face) {
        const engine::Transform* die = face.transform().parent();
        return pair && die && die->parent() == &pair->transform();
    };
    // Faces of dice that have left the compound (dropped, or gone) are shown as they are.
    std::erase_if(drawn_, [&](const engine::Ref<engine::GameObject>& face) {
        if (!face) {
            return true;
        }
        if (waiting(*face) && scale_ != 1.0f) {
            return false;
        }
        showAsItIs(*face);
        return true;
    });
    if (!pair || scale_ == 1.0f) {
        return;
    }
    const glm::vec3 centre = pair->transform().position();
    for (const engine::Ref<Dice>& die : pair->dices) {
        engine::GameObject* face = die ? faceOf(*die) : nullptr;
        if (!face || !waiting(*face)) {
            continue;
        }
        // The die's world turn is none (its turn undoes the compound's), so its own scale alone
        // lies between a world offset and the face's local one.
        const glm::vec3 offset = (scale_ - 1.0f) * (die->transform().position() - centre);
        const float dieScale = die->transform().lossyScale().x;
        engine::Transform& at = face->transform();
        at.localPosition = dieScale > 1e-4f ? glm::vec3(offset.x / dieScale, offset.y / dieScale,
                                                        at.localPosition.z)
                                            : glm::vec3(0.0f, 0.0f, at.localPosition.z);
        at.localScale = glm::vec3(scale_, scale_, 1.0f);
        if (std::none_of(drawn_.begin(), drawn_.end(),
                         [face](const engine::Ref<engine::GameObject>& kept) {
                             return kept.get() == face;
                         })) {
            drawn_.emplace_back(*face);
        }
    }
}

}  // namespace game
