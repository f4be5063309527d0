#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <game/art/Art.hpp>
#include <game/dice/Dice.hpp>
#include <game/scenes/GameTemplates.hpp>

namespace game {

void registerGameTemplates(engine::Resources& resources, const art::Art& art) {
    // A die: a soft shadow on the object itself (hidden while the die slides in a merge) and the
    // face on a child.
    resources.registerTemplate("Dice", [&art](engine::GameObject& root) {
        auto& shadow = root.addComponent<engine::SpriteRenderer>();
        shadow.sprite = art.particle;
        shadow.sortingOrder = 1;
        engine::GameObject& face = root.scene().createObject("Face", &root.transform());
        face.transform().localPosition = {0.0f, 0.0f, -0.001f};
        auto& faceRenderer = face.addComponent<engine::SpriteRenderer>();
        faceRenderer.sortingOrder = 1;
        auto& dice = root.addComponent<Dice>();
        dice.spriteImage = engine::Ref<engine::SpriteRenderer>(faceRenderer);
        dice.SpriteImages = art.diceFaces;
    });
    resources.registerTemplate("f8", [&art](engine::GameObject& root) {
        auto& token = root.addComponent<engine::SpriteRenderer>();
        token.sprite = art.bombToken;
        token.sortingOrder = 1;
    });
}

}  // namespace game
