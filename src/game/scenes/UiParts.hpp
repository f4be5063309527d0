// Small builders that the scene files share for interface objects: a child placed on its parent,
// an image with its sprite, colour and drawing order.
#pragma once

#include <glm/vec2.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <engine/math/Color.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/art/Palette.hpp>

namespace game::ui {

inline engine::GameObject& element(engine::Scene& scene, const char* name,
                                   engine::Transform& parent, glm::vec2 position) {
    engine::GameObject& object = scene.createObject(name, &parent);
    object.transform().localPosition = {position.x, position.y, 0.0f};
    return object;
}

inline engine::UIImage& addImage(engine::GameObject& object, const engine::SpriteRef& sprite,
                                 engine::Color color, int sortingOrder) {
    auto& image = object.addComponent<engine::UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.sortingOrder = sortingOrder;
    return image;
}

}  // namespace game::ui
