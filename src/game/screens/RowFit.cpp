/*
 * Fits a group of texts into slots of one width at a single shared size. Texts too wide at the
 * design size are first broken in two where that helps, then the widest line sets the size for the
 * whole group, and finally breaks that the smaller size made needless are undone. Widths are
 * measured per unit of size, hence the multiplications by it.
 */
#include <algorithm>

#include <game/screens/RowFit.hpp>

namespace game::RowFit {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The width of the widest line of a text that may hold one line break.
float widest(std::string_view text, const Measure& measure) {
    const std::size_t gap = text.find('\n');
    if (gap == std::string_view::npos) {
        return measure(text);
    }
    return std::max(measure(text.substr(0, gap)), measure(text.substr(gap + 1)));
}

}  // namespace

// With one unit per character, "aa bb cc" measures 8; breaking at either space gives 5, and the
// strict comparison keeps the first, "aa" over "bb cc". A text no break makes narrower stays
// whole.
std::string balancedBreak(std::string_view text, const Measure& measure) {
    std::string best(text);
    float bestWidth = measure(text);
    for (std::size_t at = text.find(' '); at != std::string_view::npos;
         at = text.find(' ', at + 1)) {
        const std::string_view first = trimmed(text.substr(0, at));
        const std::string_view second = trimmed(text.substr(at + 1));
        if (first.empty() || second.empty()) {
            continue;
        }
        const float width = std::max(measure(first), measure(second));
        if (width < bestWidth) {
            bestWidth = width;
            best = std::string(first) + '\n' + std::string(second);
        }
    }
    return best;
}

Fitted fit(const std::vector<std::string>& texts, float designSize, float slotWidth,
           const Measure& measure, int maxLines) {
    Fitted fitted{designSize, texts};
    if (slotWidth <= 0 || designSize <= 0) {
        return fitted;
    }
    float need = 0;
    for (std::string& text : fitted.texts) {
        if (maxLines > 1 && measure(text) * designSize > slotWidth) {
            text = balancedBreak(text, measure);
        }
        need = std::max(need, widest(text, measure) * designSize);
    }
    // A need of 200 in a slot of 150 turns size 40 into 40 * 150 / 200 = 30.
    if (need > slotWidth) {
        fitted.size = designSize * slotWidth / need;
    }
    // Another text may have forced the size down so far that this one fits on one line after all.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (fitted.texts[i] != texts[i] && measure(texts[i]) * fitted.size <= slotWidth) {
            fitted.texts[i] = texts[i];
        }
    }
    return fitted;
}

}  // namespace game::RowFit
