/*
 * Builds a label in one call: a child object is created in the parent's own scene, then given a
 * text component, which is returned for further changes.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <engine/ui/Text.hpp>

namespace engine {

TextRenderer& createText(Transform& parent, std::string name, std::string text, float size,
                         Color color) {
    GameObject& object = parent.gameObject().scene().createObject(std::move(name), &parent);
    auto& label = object.addComponent<TextRenderer>();
    label.space = RenderSpace::Screen;
    label.text = std::move(text);
    label.size = size;
    label.color = color;
    return label;
}

}  // namespace engine
