/*
 * Measures the label at its full size, scales that size down to the room, and measures again only
 * when the text's revision has changed.
 */
#include <engine/core/GameObject.hpp>
#include <engine/render/TextRenderer.hpp>
#include <game/screens/FittedLabel.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game {

void FittedLabel::onEnable() {
    engine::TextRenderer* label = gameObject().getComponent<engine::TextRenderer>();
    if (!label) {
        return;
    }
    // Read before fit() writes the size, or a shrunken size would become the base.
    if (baseSize <= 0) {
        baseSize = label->size;
    }
    fit();
}

void FittedLabel::fit() {
    engine::TextRenderer* label = gameObject().getComponent<engine::TextRenderer>();
    if (!label) {
        return;
    }
    if (!textTaken_ && !key.empty()) {
        label->text = LanguageHelper::GetString(key, fallback);
        textTaken_ = true;
    }
    if (fitted_ == label->text.revision()) {
        return;
    }
    fitted_ = label->text.revision();
    label->size = baseSize;
    const float width = label->width();
    if (maxWidth > 0 && width > maxWidth) {
        // With baseSize 40, width 500 and maxWidth 400 the size becomes 40 * 400 / 500 = 32.
        label->size = baseSize * maxWidth / width;
    }
}

}  // namespace game
