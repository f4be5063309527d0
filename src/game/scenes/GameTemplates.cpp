#include <cmath>

#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <game/art/Art.hpp>
#include <game/dice/Dice.hpp>
#include <game/merge/BurstEffect.hpp>
#include <game/scenes/GameTemplates.hpp>

namespace game {

void registerGameTemplates(engine::Resources& resources, const art::Art& art) {
    // A die: the face (with its own soft shadow) on a child, so that the die's own object
    // carries no sprite that a slide or the fly-out would switch off.
    resources.registerTemplate("Dice", [&art](engine::GameObject& root) {
        engine::GameObject& face = root.scene().createObject("Face", &root.transform());
        auto& faceRenderer = face.addComponent<engine::SpriteRenderer>();
        faceRenderer.sortingOrder = 1;
        auto& dice = root.addComponent<Dice>();
        dice.spriteImage = engine::Ref<engine::SpriteRenderer>(faceRenderer);
        dice.SpriteImages = art.diceFaces;
    });
    // The hammer's removal effect: a burst that swells and fades where the die was.
    resources.registerTemplate("effe", [&art](engine::GameObject& root) {
        auto& burst = root.addComponent<engine::SpriteRenderer>();
        burst.sprite = art.particle;
        burst.sortingOrder = 4;
        root.addComponent<BurstEffect>();
    });
    resources.registerTemplate("f8", [&art](engine::GameObject& root) {
        auto& token = root.addComponent<engine::SpriteRenderer>();
        token.sprite = art.bombToken;
        token.sortingOrder = 1;
        // A press on the bomb: a quick squash and spring back.
        root.addComponent<engine::ClipAnimation>().clips["click"] = {
            0.25, [](engine::GameObject& object, float t) {
                const float squash = 1.0f - 0.15f * std::sin(t * 3.14159265f);
                object.transform().localScale = {0.75f / squash, 0.75f * squash, 0.75f};
            }};
    });
}

}  // namespace game
