/*
 * Sets a label's translated text once at start and shrinks it to fit.
 */
#include <engine/core/GameObject.hpp>
#include <engine/render/TextRenderer.hpp>
#include <game/screens/LanguageHelper.hpp>
#include <game/screens/TranslatedLine.hpp>

namespace game {

void TranslatedLine::start() {
    auto* label = gameObject().getComponent<engine::TextRenderer>();
    if (!label) {
        return;
    }
    label->text = LanguageHelper::GetString(key, english);
    // A width of 300 against a limit of 200 scales the size by 2/3; narrower text is not enlarged.
    if (const float width = label->width(); maxWidth > 0 && width > maxWidth) {
        label->size *= maxWidth / width;
    }
}

}  // namespace game
