// Rows of labels that share one type size: the fitting rule over a table of texts, the row on a
// screen (a second line, a text set later), and the popups' rows in every shipped language: one
// size across a row, no label wider than its slot, and no two labels touching.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Text.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/FittedLabel.hpp>
#include <game/screens/FittedRow.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/RowFit.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameSceneFixture.hpp"

namespace {

using game::RowFit::fit;
using game::RowFit::Fitted;

// Every character one unit wide at size 1.
float characters(std::string_view line) {
    return static_cast<float>(line.size());
}

}  // namespace

// [SECTION] the rule

TEST(RowFit, a_row_keeps_its_size_wraps_at_the_best_space_and_shrinks_only_as_one) {
    // Fits each table entry with the one-unit measure and compares both results exactly: the size
    // shared by the row and the texts with their line breaks put in.
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        float slot;  // at design size 10 a character is 10 wide
        int maxLines;
        float size;
        // Expected texts in the order of the input; a "\n" marks where a space was turned into a
        // line break.
        std::vector<std::string> fitted;
    };
    // Widths are characters times size. "Magnificent" has 11 letters and no space, so a slot of 55
    // gives size 5. "Extraordinary" has 13, so 91 gives 7, where "Play again" is 70 wide and needs
    // no break, though at size 10 its 100 would not have fitted. For "a bb ccc dddd" the breaks
    // after "bb" and after "ccc" both leave a widest line of 8 characters, and the earlier one is
    // expected.
    const std::vector<Case> cases = {
        {"all fit", {"Store", "Share", "More"}, 60, 2, 10, {"Store", "Share", "More"}},
        {"a long label wraps, the others stay",
         {"Start again", "Effects"},
         70,
         2,
         10,
         {"Start\nagain", "Effects"}},
        {"the break that balances the two lines",
         {"a bb ccc dddd"},
         100,
         2,
         10,
         {"a bb\nccc dddd"}},
        {"one word too wide shrinks the whole row",
         {"Magnificent", "Share"},
         55,
         2,
         5,
         {"Magnificent", "Share"}},
        {"wrapped and still too wide: the widest line sets the size, and a label that fits on "
         "one line at that size is kept whole",
         {"Extraordinary games", "Play again"},
         91,
         2,
         7,
         {"Extraordinary\ngames", "Play again"}},
        {"one line only: the row shrinks", {"Start again", "OK"}, 55, 1, 5, {"Start again", "OK"}},
        {"spaces around the break are dropped", {"  ab   cd  "}, 50, 2, 10, {"ab\ncd"}},
        {"no slot: nothing is fitted", {"A very long label"}, 0, 2, 10, {"A very long label"}},
        {"empty texts", {"", ""}, 40, 2, 10, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fitted fitted = fit(c.texts, 10, c.slot, characters, c.maxLines);
        EXPECT_FLOAT_EQ(fitted.size, c.size);
        EXPECT_EQ(fitted.texts, c.fitted);
    }
}

// [SECTION] the row on a screen

namespace {

// Builds rows by hand in the test scene, so that slot width, design size and texts are chosen by
// each test and not by a popup's layout.
class AFittedRow : public GameSceneTest {
  protected:
    // Makes one label per fallback text, fits the row once and returns it. The row and its labels
    // belong to scene objects, so the reference holds as long as those objects do.
    game::FittedRow& row(float slot, std::vector<const char*> fallbacks) {
        engine::GameObject& holder = scene().createObject("Row");
        auto& fitted = holder.addComponent<game::FittedRow>();
        fitted.designSize = 40;
        fitted.slotWidth = slot;
        float x = 0;
        for (const char* text : fallbacks) {
            engine::TextRenderer& label = engine::createText(holder.transform(), "Label", "", 40);
            label.transform().localPosition = {x, 100, 0};
            // Labels stand one slot plus 20 apart: with a slot of 200 they are at x 0, 220, 440.
            x += slot + 20;
            // The key has no translation, so the fallback is what the label shows. An empty
            // fallback gets an empty key as well, which leaves the label blank for a test to fill
            // in itself.
            fitted.labels.push_back(
                {engine::Ref<engine::TextRenderer>(label), text[0] ? "no_such_key" : "", text});
        }
        // The labels were added after the component was created, so the row is fitted here by
        // hand; tests can then check it without running a frame.
        fitted.fit();
        return fitted;
    }
    // The label must still exist, since its reference is followed without a check. The index
    // counts entries in the order of the fallbacks.
    engine::TextRenderer& label(game::FittedRow& row, std::size_t i) { return *row.labels[i].text; }
};

}  // namespace

// Wrapping alone brings the caption within 200, so neither label may shrink below 40 and only the
// wrapped one moves down.
TEST_F(AFittedRow, a_label_too_wide_takes_a_second_line_below_its_first_at_the_rows_size) {
    game::FittedRow& fitted = row(200, {"Store", "A rather long caption"});
    EXPECT_EQ(label(fitted, 0).text, "Store");
    EXPECT_EQ(label(fitted, 1).lineCount(), 2);
    EXPECT_EQ(label(fitted, 0).size, 40);
    EXPECT_EQ(label(fitted, 1).size, 40);
    EXPECT_LE(label(fitted, 1).width(), 200);
    // The first line stays where a single line stands: the block goes down half a line.
    EXPECT_FLOAT_EQ(label(fitted, 0).transform().localPosition.y, 100);
    EXPECT_FLOAT_EQ(label(fitted, 1).transform().localPosition.y,
                    100 - 0.5f * label(fitted, 1).lineSpacing * 40);
}

// Covers the way there and back: a text that forces the row to shrink, then a short one that must
// restore the design size.
TEST_F(AFittedRow, a_text_another_component_sets_is_fitted_again_before_it_is_drawn) {
    game::FittedRow& fitted = row(200, {"", "Share"});
    EXPECT_EQ(label(fitted, 0).text, "");
    // With no space to break at, a smaller size is the only way to make this text fit.
    label(fitted, 0).text = "Averyveryverylongwordwithoutspaces";
    // Setting the text does not fit the row by itself; the frame gives the row its chance to
    // notice the change.
    runFrames(1);
    EXPECT_EQ(label(fitted, 0).lineCount(), 1);
    // Near 200 and not merely below it: the row shrinks just as far as its widest label needs.
    EXPECT_NEAR(label(fitted, 0).width(), 200, 0.5f);
    EXPECT_EQ(label(fitted, 1).size, label(fitted, 0).size) << "the whole row shrinks";
    label(fitted, 0).text = "Hi";
    runFrames(1);
    // Each fit has to start from the design size. Starting from the last fitted size would leave
    // the row small once it had shrunk.
    EXPECT_EQ(label(fitted, 0).size, 40);
    EXPECT_EQ(label(fitted, 1).size, 40);
    EXPECT_FLOAT_EQ(label(fitted, 1).transform().localPosition.y, 100);
}

TEST_F(AFittedRow, a_label_that_is_gone_leaves_the_others_fitted) {
    game::FittedRow& fitted = row(200, {"Store", "Share"});
    // The object is destroyed at once while its entry stays in the row's list, so the next fit
    // meets a reference whose label is gone and must pass over it.
    scene().destroyImmediate(label(fitted, 0).gameObject());
    label(fitted, 1).text = "A rather long caption";
    runFrames(1);
    EXPECT_EQ(label(fitted, 1).lineCount(), 2);
}

// [SECTION] the popups' rows in every shipped language

namespace {

// Takes the language names from the text files in the assets folder, so a newly added language is
// tested without a change here.
std::vector<std::string> shippedLanguages() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(QUONTERRA_ASSETS_DIR) / "Lang")) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order; sorting keeps the runs and their failure traces
    // in the same order.
    std::sort(names.begin(), names.end());
    return names;
}

// Searches the active scene by object name, so the game must have been started and its scene
// loaded before the call.
const game::FittedRow& rowNamed(const char* name) {
    const engine::GameObject* object = engine::World::current().scenes.active().find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getComponent<game::FittedRow>();
}

// One size across the row, every label within its slot, at no less than three quarters of the
// design size, in at most two lines, and (for a row side by side) a clear gap between neighbours.
void expectFitted(const game::FittedRow& row, const char* name, bool sideBySide) {
    SCOPED_TRACE(name);
    // Stops this function before front() is called on an empty list; the calling test itself goes
    // on.
    ASSERT_FALSE(row.labels.empty());
    // The first label's size is the reference that the others are compared with.
    const float size = row.labels.front().text->size;
    EXPECT_GE(size, 0.75f * row.designSize);
    // Far to the left of the screen, so the first label passes the gap check without a special
    // case.
    float rightOfPrevious = -1e9f;
    for (const game::FittedRow::Label& entry : row.labels) {
        const engine::TextRenderer& label = *entry.text;
        SCOPED_TRACE(label.text.str());
        // An empty label would pass the width and line checks below without showing anything.
        EXPECT_FALSE(label.text.empty());
        EXPECT_EQ(label.size, size);
        EXPECT_LE(label.width(), row.slotWidth + 0.5f);
        EXPECT_LE(label.lineCount(), row.maxLines);
        if (sideBySide) {
            const float x = label.transform().localPosition.x;
            // The position is the label's centre, so half the width on either side gives its
            // edges. A label 100 wide at x 0 ends at 50, and its neighbour must then begin at 62
            // or later.
            EXPECT_GE(x - 0.5f * label.width(), rightOfPrevious + 12.0f) << "touches its neighbour";
            rightOfPrevious = x + 0.5f * label.width();
        }
    }
}

// A main action's label keeps within its room in the pill.
void expectWithin(const engine::Button& button) {
    const engine::Transform* label = button.transform().find("Label");
    ASSERT_NE(label, nullptr);
    const auto& text = *label->gameObject().getComponent<engine::TextRenderer>();
    // The room is read from the label's own fitting component, so the check follows the layout if
    // that width changes.
    const auto& fitted = *label->gameObject().getComponent<game::FittedLabel>();
    EXPECT_FALSE(text.text.empty());
    EXPECT_LE(text.width(), fitted.maxWidth + 0.5f) << text.text;
}

}  // namespace

// Starts a new game for each language and opens the three popups in turn, so nothing fitted for
// one language carries over to the next.
TEST(PopupRows, every_shipped_language_fits_the_pause_game_over_and_settings_rows) {
    const std::vector<std::string> languages = shippedLanguages();
    // Guards the loop: with a wrong or empty folder it would run no checks and still pass.
    ASSERT_GE(languages.size(), 10u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        cli::GameDriver::Options options;
        options.language = language;
        cli::GameDriver driver(std::move(options));
        driver.start();

        driver.click(*game::InGameGUI::instance->pauseButton);
        // A second of game time lets the popup come up and its row be fitted before anything is
        // measured.
        driver.runSeconds(1);
        ASSERT_TRUE(game::PauseWindow::instance->shown());
        expectFitted(rowNamed("PauseCaptions"), "pause", true);
        expectWithin(*game::PauseWindow::instance->resumeButton);
        // The pause window is closed again first, so that the game over popup comes up over a
        // running game.
        driver.click(*game::PauseWindow::instance->resumeButton);
        driver.runSeconds(1);

        // Called directly, which saves playing each language's board to a loss.
        game::GameManager::instance->showGameOver();
        driver.runSeconds(1);
        expectFitted(rowNamed("GameOverCaptions"), "game over", true);
        expectWithin(*game::GameOver::Instance->restart);

        game::GUIManager::instance->ShowSettingGUI();
        driver.runSeconds(1);
        // These labels are not neighbours on one line, so the gap check is left out and size, slot
        // and line count remain.
        expectFitted(rowNamed("Rows"), "settings", false);
    }
}
