/*
 * Gives a merge's points or combo count a text object of its own, which a tween lifts and fades
 * and a delayed destroy then removes. The two public calls choose only the wording, height, size
 * and colour; rise() does the rest and hands nothing back.
 */
#include <string>

#include <engine/core/GameObject.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/tween/Tween.hpp>
#include <game/merge/ScoreCallout.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game::ScoreCallout {

namespace {

// Above the dice (1, lifted 3) and the bomb token (5).
constexpr int kSortingOrder = 7;

// A line of text at `at` that rises by kRise and fades out over kSeconds, then goes.
void rise(engine::Scene& scene, const char* name, const glm::vec3& at, std::string text, float size,
          engine::Color color) {
    engine::GameObject& object = scene.createObject(name);
    object.tag = kTag;
    object.transform().setPosition(at);
    auto& label = object.addComponent<engine::TextRenderer>();
    label.text = std::move(text);
    label.size = size;
    label.color = color;
    label.sortingOrder = kSortingOrder;
    const engine::Ref<engine::TextRenderer> ref(label);
    engine::TweenManager::current().custom(object, kSeconds, [ref, at, color](float t) {
        // The tween keeps a reference, so once the label is destroyed a late step does nothing.
        if (!ref) {
            return;
        }
        ref->transform().setPosition(at + glm::vec3(0.0f, kRise * t, 0.0f));
        engine::Color faded = color;
        // The fade starts slowly: at t = 0.5 the text still has 75% of its alpha.
        faded.a = color.a * (1.0f - t * t);
        ref->color = faded;
    });
    scene.destroy(object, kSeconds);
}

// Replaces the first "{0}", so "Combo ×{0}" with 3 gives "Combo ×3"; a text without the mark is
// returned unchanged.
std::string withNumber(std::string text, int number) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(number));
    }
    return text;
}

}  // namespace

void showPoints(engine::Scene& scene, const Look& look, const glm::vec3& tile, int points) {
    rise(scene, "PointsCallout", tile + glm::vec3(0.0f, 0.5f, -0.6f), "+" + std::to_string(points),
         0.34f, look.points);
}

void showCombo(engine::Scene& scene, const Look& look, const glm::vec3& tile, int merges) {
    rise(scene, "ComboCallout", tile + glm::vec3(0.0f, 1.0f, -0.6f),
         withNumber(LanguageHelper::GetString("combo", "Combo ×{0}"), merges), 0.36f, look.combo);
}

}  // namespace game::ScoreCallout
