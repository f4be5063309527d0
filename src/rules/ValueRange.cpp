#include <algorithm>

#include <rules/ValueRange.hpp>

namespace rules {

namespace {

// The repeat rule can be unsatisfiable (a range of one value, or a replacement that always lands
// on the previous value); after this many draws the last one is kept, so the draw always ends.
constexpr int kMaxDraws = 64;

int drawInclusive(Random& random, int lo, int hi) {
    return random.Range(lo, hi + 1);
}

}  // namespace

int ValueRange::raise(int value) {
    const int raised = std::clamp(value + 1, lowest, top + 1);
    if (highest < raised) {
        widen();
    }
    return raised;
}

void ValueRange::widen() {
    highest = std::clamp(highest + 1, lowest, top);
}

int drawValue(Random& random, ValueRange& range, int spiderProbability) {
    const int lo = std::min(range.lowest, range.highest);
    const int hi = std::max(range.lowest, range.highest);
    const float p = spiderProbability == 0 ? 80.0f : static_cast<float>(spiderProbability);
    int v = lo;
    for (int attempt = 0; attempt < kMaxDraws; ++attempt) {
        v = drawInclusive(random, lo, hi);
        if (v == range.top) {
            const int r = drawInclusive(random, 0, 100);
            if (p >= static_cast<float>(r)) {
                v = drawInclusive(random, lo, std::max(lo, hi - 1));
            }
        }
        if (v != range.lastDrawn || lo == hi) {
            break;
        }
    }
    range.lastDrawn = v;
    return v;
}

}  // namespace rules
