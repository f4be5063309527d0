/*
 * Collects the unbroken text of each label, has RowFit break and size them together, then writes
 * the results back. The revision stored after each write lets the next pass tell the row's own
 * text from one set by another component.
 */
#include <engine/render/Font.hpp>
#include <engine/render/RenderSystem.hpp>
#include <game/screens/FittedRow.hpp>
#include <game/screens/RowFit.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game {

void FittedRow::fit() {
    if (kept_.size() != labels.size()) {
        kept_.resize(labels.size());
    }
    bool changed = false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        engine::TextRenderer* label = labels[i].text.get();
        Kept& kept = kept_[i];
        if (!label) {
            continue;
        }
        if (!kept.taken) {
            kept.taken = true;
            kept.baseY = label->transform().localPosition.y;
            kept.source = labels[i].key.empty()
                              ? label->text.str()
                              : LanguageHelper::GetString(labels[i].key, labels[i].fallback);
            changed = true;
        } else if (kept.written != label->text.revision()) {
            // The revision is not the one the row wrote, so this text is a new source; the row's
            // own line breaks never get into it.
            kept.source = label->text.str();
            changed = true;
        }
    }
    if (!changed) {
        return;
    }
    engine::Font* font = engine::RenderSystem::current().defaultFont();
    std::vector<engine::GlyphQuad> glyphs;
    const RowFit::Measure measure = [font, &glyphs](std::string_view line) {
        return font ? font->layout(line, 1.0f, glyphs) : 0.0f;
    };
    std::vector<std::string> sources;
    sources.reserve(kept_.size());
    // A missing label still adds its empty source, which keeps fitted.texts in step with labels.
    for (const Kept& kept : kept_) {
        sources.push_back(kept.source);
    }
    const RowFit::Fitted fitted = RowFit::fit(sources, designSize, slotWidth, measure, maxLines);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        engine::TextRenderer* label = labels[i].text.get();
        if (!label) {
            continue;
        }
        label->text = fitted.texts[i];
        label->size = fitted.size;
        // Two lines at size 40 with lineSpacing 1.2 drop by 0.5 * 1 * 1.2 * 40 = 24, half the
        // added height.
        const float drop = growDown ? 0.5f * static_cast<float>(label->lineCount() - 1) *
                                          label->lineSpacing * fitted.size
                                    : 0.0f;
        label->transform().localPosition.y = kept_[i].baseY - drop;
        kept_[i].written = label->text.revision();
    }
}

}  // namespace game
