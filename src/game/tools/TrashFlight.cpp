/*
 * Flies pictures of the discarded dice into the can, one tween for each. A new call first clears
 * the flight before it, then gives each drawable die a ghost from the pool and counts it in
 * flying_. The tween moves, shrinks, turns and fades the ghost and holds the lid open; its end
 * calls arrived(), and the last arrival starts the can's clip.
 */
#include <algorithm>

#include <engine/render/Camera.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/tween/Tween.hpp>
#include <game/tools/TrashFlight.hpp>

namespace game {

namespace {

constexpr float kEndSize = 0.35f;      // of the die's size, as it drops into the can
constexpr float kRise = 120.0f;        // how far the path's bend stands above its higher end
constexpr float kMouthHeight = 24.0f;  // the can's opening above the can's centre
constexpr float kLidSeconds = 0.15f;   // for the lid to lift

}  // namespace

void TrashFlight::take(const std::vector<engine::Ref<Dice>>& dice) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !can) {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::current();
    // Left running, old tweens would move pictures that are about to be reused, and their arrivals
    // would lower the new count.
    for (const engine::Ref<engine::UIImage>& ghost : ghosts) {
        if (ghost && ghost->gameObject().activeSelf()) {
            tweens.killTweensOf(ghost->gameObject());
            ghost->gameObject().setActive(false);
        }
    }
    flying_ = 0;
    // World units to this object's units: through the screen, where the interface is laid out.
    const float worldUnit =
        (camera->worldToScreenPoint({1, 0, 0}) - camera->worldToScreenPoint({0, 0, 0})).x /
        std::max(transform().lossyScale().x, 1e-6f);
    const engine::Ref<TrashFlight> self(this);
    std::size_t next = 0;
    for (const engine::Ref<Dice>& die : dice) {
        // A die without a picture uses up no ghost; dice beyond the pool's size are left out.
        if (!die || !die->spriteImage || !die->spriteImage->sprite || next >= ghosts.size()) {
            continue;
        }
        const engine::Ref<engine::UIImage> ghost = ghosts[next++];
        if (!ghost) {
            continue;
        }
        const engine::SpriteRenderer& face = *die->spriteImage;
        const glm::vec3 screen = camera->worldToScreenPoint(face.transform().position());
        glm::vec3 start = transform().inverseTransformPoint(screen);
        start.z = 0.0f;
        const float size = face.transform().lossyScale().x * worldUnit;
        const float turn = face.transform().worldAngleZ();
        ghost->sprite = face.sprite;
        ghost->color = face.color;
        engine::Transform& place = ghost->transform();
        place.localPosition = start;
        place.localScale = glm::vec3(size);
        place.localEulerAngles.z = turn;
        ghost->gameObject().setActive(true);
        ++flying_;
        tweens
            .custom(ghost->gameObject(), seconds,
                    [self, ghost, start, size, turn](float t) {
                        if (!self || !ghost || !self->can) {
                            return;
                        }
                        // Found anew at each step, so the ghost still ends at the can if the
                        // layout moves during the flight.
                        glm::vec3 mouth = self->transform().inverseTransformPoint(
                            self->can->transform().position());
                        mouth.z = 0.0f;
                        mouth.y += kMouthHeight;
                        // The middle point of a quadratic curve, which bends towards it without
                        // reaching it: from height 0 to a mouth at 300 it stands at 420, and
                        // halfway the ghost is at 285.
                        glm::vec3 top = 0.5f * (start + mouth);
                        top.y = std::max(start.y, mouth.y) + kRise;
                        engine::Transform& at = ghost->transform();
                        const float u = 1.0f - t;
                        at.localPosition = u * u * start + 2.0f * u * t * top + t * t * mouth;
                        // Shrinks evenly from full size to kEndSize; halfway it is 0.675 of the
                        // size.
                        at.localScale = glm::vec3(size * (1.0f + (kEndSize - 1.0f) * t));
                        at.localEulerAngles.z =
                            turn + 90.0f * engine::applyEase(engine::Ease::OutExpo, t);
                        // Solid for the first nine tenths, then fading: at t = 0.95 the alpha is
                        // 0.5.
                        ghost->color.a = t < 0.9f ? 1.0f : (1.0f - t) / 0.1f;
                        // Held open over anything else that turns it, such as the end of a
                        // gulp still under way.
                        if (self->lid) {
                            // t is turned back into seconds so that the lid's lift does not
                            // stretch with the flight; at 0.55 seconds it is fully up at about t =
                            // 0.27.
                            self->lid->transform().localEulerAngles.z =
                                kLidOpen * std::min(1.0f, t * self->seconds / kLidSeconds);
                        }
                    })
            .ease(engine::Ease::Linear)
            .onComplete([self, ghost] {
                if (self && ghost) {
                    self->arrived(*ghost);
                }
            });
    }
}

void TrashFlight::arrived(engine::UIImage& ghost) {
    ghost.gameObject().setActive(false);
    // With two ghosts the first arrival leaves one and returns; the second brings the count to 0
    // and plays the clip.
    if (--flying_ > 0 || !can) {
        return;
    }
    if (auto* clip = can->getComponent<engine::ClipAnimation>()) {
        clip->play("eat");
    }
}

}  // namespace game
