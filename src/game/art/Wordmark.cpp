#include <string_view>
#include <vector>

#include <game/art/Palette.hpp>
#include <game/art/Wordmark.hpp>

namespace game::art {

namespace {

// The letters are drawn in a box one cap height high (y down, the baseline at 1), their strokes
// as centre lines of this thickness with round ends.
constexpr float kStroke = 0.17f;
// The lower-case letters: bowls of a circle whose outer edge spans the x-height, and the tops and
// feet of the stems beside them.
constexpr float kXHeight = 0.7f;
constexpr float kBowl = (kXHeight - kStroke) / 2;
constexpr float kBowlY = 1 - kXHeight / 2;
constexpr float kStemTop = 1 - kXHeight + kStroke / 2;
constexpr float kStemFoot = 1 - kStroke / 2;
constexpr float kLeft = kStroke / 2;
constexpr float kRight = kLeft + 2 * kBowl;
constexpr glm::vec2 kBowlCentre{kLeft + kBowl, kBowlY};
// The space between two letters, and the outline and depth around the strokes.
constexpr float kLetterGap = 0.09f;
constexpr float kOutline = 0.055f;
constexpr float kDepth = 0.08f;
// The letters' height on the wordmark's picture, and where their cap line is.
constexpr float kCapHeight = 124.0f;
constexpr float kCapTop = 30.0f;

// One stroke: a line from a to b, or, with a radius, an arc about `a` from b.x to b.y degrees
// (counter-clockwise on screen).
struct Stroke {
    glm::vec2 a{};
    glm::vec2 b{};
    float radius = 0;
};

struct Letter {
    char name;
    float width;  // from the left edge of its leftmost stroke to the right edge of its rightmost
    std::vector<Stroke> strokes;
};

Stroke arc(glm::vec2 centre, float radius, float from, float to) {
    return {centre, {from, to}, radius};
}

Stroke bowl() {
    return arc(kBowlCentre, kBowl, 0, 360);
}

Stroke stem(float x, float top, float foot) {
    return {{x, top}, {x, foot}};
}

const std::vector<Letter>& letters() {
    constexpr float lower = kRight + kLeft;
    static const std::vector<Letter> table = {
        {'Q', 1.0f, {arc({0.5f, 0.5f}, 0.5f - kLeft, 0, 360), {{0.66f, 0.7f}, {0.9f, 0.96f}}}},
        {'u',
         lower,
         {stem(kLeft, kStemTop, kBowlY), arc(kBowlCentre, kBowl, 180, 360),
          stem(kRight, kStemTop, kStemFoot)}},
        {'o', lower, {bowl()}},
        {'n',
         lower,
         {stem(kLeft, kStemTop, kStemFoot), arc(kBowlCentre, kBowl, 0, 180),
          stem(kRight, kBowlY, kStemFoot)}},
        {'t', 0.6f, {stem(0.27f, 0.2f, kStemFoot), {{kLeft, kStemTop}, {0.6f - kLeft, kStemTop}}}},
        {'e', lower, {{{kLeft, kBowlY}, {kRight, kBowlY}}, arc(kBowlCentre, kBowl, 0, 320)}},
        {'r', 0.57f, {stem(kLeft, kStemTop, kStemFoot), arc(kBowlCentre, kBowl, 60, 180)}},
        {'a', lower, {bowl(), stem(kRight, kStemTop, kStemFoot)}},
    };
    return table;
}

const Letter* letter(char name) {
    for (const Letter& entry : letters()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

constexpr std::string_view kName = "Quonterra";

float nameWidth() {
    float width = -kLetterGap;
    for (const char c : kName) {
        width += letter(c)->width + kLetterGap;
    }
    return width;
}

// Every stroke of the name, `height` pixels high with its cap line's middle at `top`, widened by
// `extra` (in cap heights) on each side.
void strokeName(Canvas& canvas, glm::vec2 top, float height, float extra, const Fill& fill) {
    const float thickness = (kStroke + 2 * extra) * height;
    float x = top.x - 0.5f * nameWidth() * height;
    for (const char c : kName) {
        const Letter& found = *letter(c);
        const auto at = [&](glm::vec2 p) { return glm::vec2(x, top.y) + p * height; };
        for (const Stroke& stroke : found.strokes) {
            if (stroke.radius > 0) {
                const glm::vec2 centre = at(stroke.a);
                canvas.arc(centre.x, centre.y, stroke.radius * height, thickness, stroke.b.x,
                           stroke.b.y, fill);
            } else {
                canvas.line(at(stroke.a), at(stroke.b), thickness, fill);
            }
        }
        x += (found.width + kLetterGap) * height;
    }
}

}  // namespace

void drawWordmark(Canvas& canvas, glm::vec2 centre, float size) {
    const float height = kCapHeight * size;
    const glm::vec2 top = centre + glm::vec2(0, (kCapTop - kWordmarkDesign.y / 2) * size);
    strokeName(canvas, top + glm::vec2(0, kDepth * height), height, kOutline,
               Palette::darker(Palette::textStrong, 0.72f));
    strokeName(canvas, top, height, kOutline, Palette::textStrong);
    strokeName(
        canvas, top, height, 0,
        Fill::vertical(Palette::gold, Palette::accent, top.y + 0.3f * height, top.y + height));
}

Canvas drawWordmark(float scale) {
    Canvas canvas(kWordmarkDesign, scale);
    drawWordmark(canvas, kWordmarkDesign / 2.0f, 1.0f);
    return canvas;
}

}  // namespace game::art
