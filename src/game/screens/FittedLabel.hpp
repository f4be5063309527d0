// A label of a screen's layout: takes its text from the language table the first time it is
// enabled or fitted with a key (a key set after the label was enabled is read before the next
// drawing), and keeps whatever text it shows within `maxWidth` by shrinking
// its size below `baseSize` when the line would be wider, so that a long translation never runs
// over the edge of its card or button.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <engine/core/Component.hpp>

namespace engine {
class TextRenderer;
}

namespace game {

class FittedLabel : public engine::ComponentOf<FittedLabel> {
  public:
    std::string key;       // language table entry; empty for a text another component sets
    std::string fallback;  // the text when the table lacks the entry
    float maxWidth = 0;    // in the text's units; 0 leaves the size alone
    float baseSize = 0;    // the size the text is drawn at when it fits; 0 takes the text's own

    void onEnable() override;
    // After the frame's updates, so a text set in this frame is fitted before it is drawn.
    void lateUpdate() override { fit(); }

    // Takes the text if it has not yet, and fits it now when it has changed since it was last
    // fitted.
    void fit();

  private:
    bool textTaken_ = false;
    std::optional<std::uint64_t> fitted_;  // the text revision last fitted
};

}  // namespace game
