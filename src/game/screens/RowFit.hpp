// How a row of labels shares one type size: each label is tried on one line at the row's design
// size; a label too wide for its slot breaks at the space that best balances its two lines; and
// only when the widest line still overflows its slot does the whole row take one smaller size,
// the same for every label. A label that was broken but fits on one line at the row's final size
// is kept on one line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game::RowFit {

// The width of one line of text drawn at size 1.
using Measure = std::function<float(std::string_view)>;

struct Fitted {
    float size = 0;
    std::vector<std::string> texts;  // the labels' texts, a broken one with a line break
};

// Fits `texts` to slots `slotWidth` wide at `designSize` or below, in at most `maxLines` lines
// (1 or 2) each; a slot width of 0 or less leaves every label on one line at the design size.
Fitted fit(const std::vector<std::string>& texts, float designSize, float slotWidth,
           const Measure& measure, int maxLines = 2);

// The two lines of `text` broken at the space that makes the wider of them narrowest, without the
// spaces around the break; `text` itself when it has no space between two words.
std::string balancedBreak(std::string_view text, const Measure& measure);

}  // namespace game::RowFit
