/*
 * Switches the canvas on its own object between two reference resolutions, chosen anew each update
 * from the screen's size.
 */
#include <engine/core/GameObject.hpp>
#include <engine/render/Screen.hpp>
#include <engine/ui/Canvas.hpp>
#include <game/board/WideFraming.hpp>
#include <game/scenes/WideCanvas.hpp>

namespace game {

void WideCanvas::update() {
    engine::Canvas* canvas = gameObject().getComponent<engine::Canvas>();
    if (!canvas) {
        return;
    }
    // Must come before the assignment below, or the wide reference could be kept as the portrait
    // one.
    if (!portrait_) {
        portrait_ = canvas->referenceResolution;
    }
    const bool wide =
        WideFraming::isWide(engine::Screen::width(context()), engine::Screen::height(context()));
    canvas->referenceResolution = wide ? WideFraming::kReference : *portrait_;
}

}  // namespace game
