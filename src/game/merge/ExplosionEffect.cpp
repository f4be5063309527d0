/*
 * Runs a burst from creation to its own removal. awake prepares hidden-size copies of the source
 * sprite and starts startEffect, which launches the pop and then one growth routine per copy at
 * fixed intervals. Meanwhile update counts down separately and destroys the object whatever the
 * routines have reached, so destructionTime must outlast them: with the defaults the fifth ring
 * starts after about 0.8 s and is done near 1.45 s, well within 3 s.
 */
#include <algorithm>

#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <game/merge/ExplosionEffect.hpp>

namespace game {

namespace {

float clamp01(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}

// Lerp with f clamped to 0 ... 1, written so that f = 1 gives b exactly.
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float f) {
    const float t = clamp01(f);
    return a * (1.0f - t) + b * t;
}

engine::Color lerp(const engine::Color& a, const engine::Color& b, float f) {
    const float t = clamp01(f), u = 1.0f - t;
    return {a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
}

float frameTime() {
    return static_cast<float>(engine::World::current().time.deltaTime);
}

// One step of a growth that lasts `seconds`; a duration of zero or less completes at once.
float advance(float f, float seconds) {
    // With 0.65 s and a frame of 0.065 s, f rises by 0.1. The 2.0 has to exceed 1, because
    // duplicate ends only when f is above 1 and would otherwise loop on.
    return seconds > 0.0f ? f + frameTime() / seconds : 2.0f;
}

// Whether `object` lies in the subtree of `root` (copying root would copy object too).
bool within(const engine::Transform& object, const engine::Transform& root) {
    for (const engine::Transform* t = &object; t; t = t->parent()) {
        if (t == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ExplosionEffect::awake() {
    spritesGenerated.clear();
    // A source on the effect's own object (or above it) would copy the effect with every copy.
    if (spriteToDuplicate && !within(transform(), spriteToDuplicate->transform())) {
        alphaColor = spriteToDuplicate->color.withAlpha(0.5f);
        engine::GameObject& source = spriteToDuplicate->gameObject();
        targetscale = source.transform().localScale;
        engine::Scene& scene = gameObject().scene();
        // A negative count becomes 0 here; cast directly to size_t it would ask for a huge
        // reservation.
        spritesGenerated.reserve(static_cast<std::size_t>(std::max(duplicateXTimes, 0)));
        for (int i = 0; i < duplicateXTimes; ++i) {
            engine::GameObject& copy = scene.instantiate(source, source.transform().position(),
                                                         source.transform().worldAngleZ());
            auto* renderer = copy.getComponent<engine::SpriteRenderer>();
            renderer->materialColor = CycleThroughColorList();
            spritesGenerated.emplace_back(renderer);
            copy.transform().setParent(&transform(), true);
            // Set after the parenting, so the copy starts at nothing whatever setParent does to
            // its local scale.
            copy.transform().localScale = glm::vec3(0.0f);
        }
        // Hidden only after the loop, since copies taken from a hidden sprite would be hidden too.
        spriteToDuplicate->shown = false;
    }
    startRoutine(startEffect(spritesGenerated));
}

void ExplosionEffect::update() {
    destructionTime -= frameTime();
    if (destructionTime <= 0.0f) {
        gameObject().scene().destroy(gameObject());
    }
}

engine::Color ExplosionEffect::CycleThroughColorList() {
    if (WaveColorList.empty()) {
        return engine::Color{1, 1, 1, 1};
    }
    // Brings an index set from outside the list back to the start. With three colours, five copies
    // take entries 0, 1, 2, 0 and 1.
    if (colorIndex < 0 || colorIndex >= static_cast<int>(WaveColorList.size())) {
        colorIndex = 0;
    }
    const engine::Color taken = WaveColorList[static_cast<std::size_t>(colorIndex)];
    colorIndex = colorIndex + 1 >= static_cast<int>(WaveColorList.size()) ? 0 : colorIndex + 1;
    return taken;
}

// Takes the list by value, so the routine walks its own copy across the waits even if
// spritesGenerated changes.
engine::Routine ExplosionEffect::startEffect(
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites) {
    startRoutine(enlarge());
    for (const engine::Ref<engine::SpriteRenderer>& sprite : sprites) {
        startRoutine(duplicate(sprite));
        co_await engine::seconds(duplicateEachXSeconds);
    }
    co_await engine::nextFrame();
}

engine::Routine ExplosionEffect::enlarge() {
    if (!tileToEnlarge) {
        co_return;
    }
    // Saved before the scale is zeroed, as both halves of the pop need it. With 0.5 s in total,
    // growing and shrinking take 0.25 s each.
    const glm::vec3 full = tileToEnlarge->transform().localScale;
    tileToEnlarge->transform().localScale = glm::vec3(0.0f);
    const float half = secondsToCompleteEnlarge * 0.5f;
    float f = 0.0f;
    // The reference is tested again after each wait, because the object may have been destroyed in
    // between.
    while (f < 1.0f && tileToEnlarge) {
        f = advance(f, half);
        tileToEnlarge->transform().localScale = lerp(glm::vec3(0.0f), full, f);
        co_await engine::endOfFrame();
    }
    f = 0.0f;
    while (f < 1.0f && tileToEnlarge) {
        f = advance(f, half);
        tileToEnlarge->transform().localScale = lerp(full, glm::vec3(0.0f), f);
        co_await engine::endOfFrame();
    }
    if (tileToEnlarge) {
        gameObject().scene().destroy(*tileToEnlarge);
    }
    co_await engine::nextFrame();
}

engine::Routine ExplosionEffect::duplicate(engine::Ref<engine::SpriteRenderer> sprite) {
    float f = 0.0f;
    while (sprite) {
        // Tested before the step, so the ring is still drawn once at its full size before it is
        // hidden.
        if (f > 1.0f) {
            sprite->shown = false;
            co_await engine::nextFrame();
            co_return;
        }
        f = advance(f, secondsToCompleteScale);
        sprite->transform().localScale = lerp(glm::vec3(0.0f), targetscale, f);
        // Blends from the current colour, not the starting one, so the fade runs ahead of the
        // growth: after steps at f = 0.2 and 0.4, 0.8 * 0.6 = 0.48 of the difference is left, not
        // 0.6.
        sprite->color = lerp(sprite->color, alphaColor, f);
        co_await engine::endOfFrame();
    }
}

void spawnExplosion(engine::Scene& scene, std::string_view templateName,
                    const glm::vec3& position) {
    if (const engine::GameObject* burst = engine::Resources::current().load(templateName)) {
        scene.instantiate(*burst, position);
    }
}

}  // namespace game
