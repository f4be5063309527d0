#include <algorithm>
#include <cmath>
#include <vector>

#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/dice/Dice.hpp>
#include <game/merge/ExplosionEffect.hpp>
#include <game/merge/ShatterEffect.hpp>
#include <game/scenes/GameTemplates.hpp>

namespace game {

namespace {

namespace Palette = art::Palette;

// A burst's look: the wave's colours in turn and the full sizes of a ring and of the pop.
struct WaveLook {
    std::vector<engine::Color> colours;
    float ringScale;
    float popScale;
};

// The burst: the effect on the root, the ring it copies and the sparkle it pops on children. The
// ring is white, so that each copy shows its wave colour as it fades to half alpha.
void buildWave(engine::GameObject& root, const art::Art& art, const WaveLook& look) {
    engine::Scene& scene = root.scene();
    engine::GameObject& ring = scene.createObject("Ring", &root.transform());
    ring.transform().localScale = {look.ringScale, look.ringScale, 1.0f};
    auto& ringSprite = ring.addComponent<engine::SpriteRenderer>();
    ringSprite.sprite = art.ring;
    ringSprite.sortingOrder = 4;
    engine::GameObject& pop = scene.createObject("Pop", &root.transform());
    pop.transform().localScale = {look.popScale, look.popScale, 1.0f};
    auto& popSprite = pop.addComponent<engine::SpriteRenderer>();
    popSprite.sprite = art.particle;
    popSprite.sortingOrder = 5;
    auto& effect = root.addComponent<ExplosionEffect>();
    effect.spriteToDuplicate = engine::Ref<engine::SpriteRenderer>(ringSprite);
    effect.tileToEnlarge = engine::Ref<engine::GameObject>(pop);
    effect.WaveColorList = look.colours;
}

}  // namespace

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
    // The hammer's removal effect: the die cracks and its shards fly apart where it was.
    resources.registerTemplate("effe", [&art](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        auto& effect = root.addComponent<ShatterEffect>();
        std::copy_n(Palette::diceBody.begin(), effect.dieColours.size(), effect.dieColours.begin());
        // The effect is shown three times as large: the face and the cracks are scaled back to
        // a die's size.
        auto part = [&](const char* name, const engine::SpriteRef& sprite, float scale,
                        int sortingOrder) {
            engine::GameObject& object = scene.createObject(name, &root.transform());
            object.transform().localScale = {scale, scale, 1.0f};
            auto& renderer = object.addComponent<engine::SpriteRenderer>();
            renderer.sprite = sprite;
            renderer.sortingOrder = sortingOrder;
            return engine::Ref<engine::SpriteRenderer>(renderer);
        };
        effect.face = part("Face", art.diceFaces[0], 1.0f / 3.0f, 4);
        effect.crack = part("Crack", art.crack, 0.85f, 5);
        for (int i = 0; i < 10; ++i) {
            effect.shards.push_back(part("Shard", art.shard, 1.0f, 6));
        }
    });
    // The bomb's burst on every die of the cleared row: warm golds and oranges.
    resources.registerTemplate("BombWave", [&art](engine::GameObject& root) {
        buildWave(root, art,
                  {{Palette::goldLight, Palette::gold, Palette::warmGlow, Palette::accent,
                    Palette::goldDark},
                   1.7f,
                   1.6f});
    });
    // The burst where top-value dice merge into a bomb token: the dice's value colours.
    resources.registerTemplate("TokenWave", [&art](engine::GameObject& root) {
        buildWave(root, art,
                  {{Palette::diceBody.begin(), Palette::diceBody.begin() + 7}, 2.2f, 2.0f});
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
