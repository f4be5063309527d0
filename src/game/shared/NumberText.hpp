// Numbers on the displays and popups: plain decimal, no grouping and no leading zeros.
#pragma once

#include <string>

#include <engine/core/Object.hpp>
#include <engine/render/TextRenderer.hpp>

namespace game {

// Shows `value` on the text; a missing text is skipped, and an unchanged one is left alone (the
// hammer's price is written every frame).
inline void setNumber(const engine::Ref<engine::TextRenderer>& text, int value) {
    if (!text) {
        return;
    }
    std::string shown = std::to_string(value);
    if (text->text != shown) {
        text->text = std::move(shown);
    }
}

}  // namespace game
