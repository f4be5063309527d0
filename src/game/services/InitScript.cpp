/*
 * Fills friends-list rows from what the scene supplies: a template to copy and a list of badge
 * sprites, either of which may be absent.
 */
#include <algorithm>
#include <cstddef>

#include <engine/core/Scene.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <game/services/InitScript.hpp>

namespace game {

namespace {

constexpr std::size_t kBadgedPlaces = 3;

}  // namespace

engine::Ref<engine::GameObject> InitScript::AddPhotoFrame() {
    if (!photoFrame || !parent) {
        return {};
    }
    engine::GameObject& copy = parent->scene().instantiate(*photoFrame, &parent->transform());
    // Drops whatever scale the copy came with, so that its size follows the parent alone.
    copy.transform().localScale = {1.0f, 1.0f, 1.0f};
    return copy;
}

void InitScript::DrawBadge(engine::GameObject* p) {
    if (!p) {
        return;
    }
    const auto& children = p->transform().children();
    // The smallest count bounds both indexes: five children and two sprites give two places.
    const std::size_t places = std::min({kBadgedPlaces, children.size(), sprite.size()});
    for (std::size_t i = 0; i < places; ++i) {
        const engine::Transform* badge = children[i]->find("Badge");
        if (auto* picture =
                badge ? badge->gameObject().getComponent<engine::SpriteRenderer>() : nullptr) {
            picture->sprite = sprite[i];
        }
    }
}

}  // namespace game
