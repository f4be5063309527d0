// Which of a window system's focus reports reach the game as the player's focus changes.
#include <string>

#include <gtest/gtest.h>

#include <engine/input/FocusFilter.hpp>

namespace {

// Plays `steps` on a filter: '+' reports a gain, '-' a loss, 'S' shows the first frame and '|'
// ends a batch of reports. Returns one letter per batch: 'G' gained, 'L' lost, '.' nothing.
std::string play(bool focusedAtCreation, const std::string& steps) {
    engine::FocusFilter filter(focusedAtCreation);
    std::string heard;
    for (const char step : steps) {
        switch (step) {
            case '+':
            case '-':
                filter.report(step == '+');
                break;
            case 'S':
                filter.shown();
                break;
            case '|': {
                const engine::FocusFilter::Change change = filter.settle();
                heard += change.lost ? 'L' : change.gained ? 'G' : '.';
                break;
            }
            default:
                ADD_FAILURE() << "unknown step " << step;
        }
    }
    return heard;
}

TEST(FocusFilter, passes_on_only_the_focus_changes_a_player_makes) {
    const struct {
        const char* what;
        bool focusedAtCreation;
        const char* steps;
        const char* heard;
    } cases[] = {
        {"a shown window switched away from and back", true, "S|-|+|", ".LG"},
        {"a window taking the focus under the pointer on a bare X server", true, "-+|S|", ".."},
        {"reports before the first frame, then a real switch away", true, "-+|-|S|+|-|", "...GL"},
        {"a window never given the focus (no window manager)", false, "S|-|-|", "..."},
        {"a window given the focus later, then switched away from", false, "S|-|+|-|", "..GL"},
        {"another window took the focus as this one was created", true, "-|S|-|", "..."},
        {"a bounce of the focus within one poll", true, "S|-+|", ".G"},
        {"a gain and a loss within one poll", false, "S|+-|", ".L"},
        {"the first frame shown twice changes nothing", true, "S|S|-|", "..L"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(play(c.focusedAtCreation, c.steps), c.heard) << c.what;
    }
}

}  // namespace
