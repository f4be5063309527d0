// A row of labels on a screen that share one type size, such as the captions under a popup's
// buttons. Each label takes its text from the language table the first time the row is enabled
// or fitted (or, without a key, whatever its screen sets), and the row fits them together by
// RowFit: a translation too wide for its slot wraps to a second line, and the whole row shrinks
// only when a line still does not fit. A text another component sets is fitted again before it
// is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/render/TextRenderer.hpp>

namespace game {

class FittedRow : public engine::ComponentOf<FittedRow> {
  public:
    struct Label {
        engine::Ref<engine::TextRenderer> text;
        std::string key;       // language table entry; empty for a text another component sets
        std::string fallback;  // the text when the table lacks the entry
    };

    std::vector<Label> labels;
    float designSize = 40;  // the size every label is drawn at when all fit
    float slotWidth = 0;    // each label's room, in the texts' units; 0 leaves them alone
    int maxLines = 2;       // 1 keeps every label on one line (a label inside a slim pill)
    // Where a label of two lines goes: down from where its one line stands (a caption under a
    // button keeps its first line there), or evenly about it (a label inside a pill).
    bool growDown = true;

    void onEnable() override { fit(); }
    // After the frame's updates, so a text set in this frame is fitted before it is drawn.
    void lateUpdate() override { fit(); }

    // Takes the texts not yet taken, and fits the row now when any text has changed since the
    // row was last fitted.
    void fit();

  private:
    struct Kept {
        std::string source;                    // the label's text as given, unbroken
        std::optional<std::uint64_t> written;  // the text revision the row last wrote
        float baseY = 0;                       // the label's place when it shows one line
        bool taken = false;
    };
    std::vector<Kept> kept_;
};

}  // namespace game
