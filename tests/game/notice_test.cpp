// The notice a second copy of the game shows: its OK button asks the host to quit, nothing of the
// game starts, and every line of it stays inside the card in each shipped language and on
// portrait and landscape screens.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/DataFolder.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/board/GameManager.hpp>
#include <game/scenes/GameSetup.hpp>

namespace {

// The white face of the card art leaves a margin of 1/36 of its width for the shadow.
constexpr float kCardShadowMargin = 1.0f / 36.0f;
// The least gap, in reference pixels, between a line and the edge of what it stands on.
constexpr float kLeastGap = 20.0f;

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// A headless engine showing the notice on a screen of the given size.
class Notice {
  public:
    Notice(int width, int height, engine::EngineConfig config = {},
           game::OtherCopy other = game::OtherCopy::Window)
        : engine_(std::move(config)) {
        engine_.setScreenSize(width, height);
        setup_.bootNotice(other);
        runFrames(1);
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.frame(engine::kHeadlessFrameTime);
        }
    }
    engine::Engine& engine() { return engine_; }
    engine::GameObject& object(const char* name) {
        engine::GameObject* found = engine_.world().scenes.find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    glm::vec2 screenPositionOf(const char* name) {
        return glm::vec2(object(name).transform().position());
    }
    // A press and a release at a screen pixel, in two frames, as a player's click.
    void clickAt(glm::vec2 pixel) {
        engine_.input().pushPointerButton(true, pixel);
        runFrames(1);
        engine_.input().pushPointerButton(false, pixel);
        runFrames(1);
    }

  private:
    engine::Engine engine_;
    game::GameSetup setup_{engine_};
};

struct Screen {
    int width, height;
};
const std::vector<Screen> kScreens = {{540, 960}, {1080, 1920}, {1080, 960}, {1920, 1080}};

struct Box {
    glm::vec2 min, max;
};

// Where a text is drawn on the screen: its line's width and height about its object's position.
Box drawnBox(const engine::TextRenderer& text) {
    const glm::vec2 at(text.transform().position());
    const glm::vec2 scale(text.transform().lossyScale());
    const glm::vec2 half = 0.5f * glm::vec2(text.width(), text.size) * scale;
    return {at - half, at + half};
}

// Where an image is drawn, shrunk by `margin` of its width on each side.
Box drawnBox(const engine::UIImage& image, float margin) {
    const glm::vec2 at(image.transform().position());
    const glm::vec2 size = image.sprite->size * glm::vec2(image.transform().lossyScale());
    const glm::vec2 half = 0.5f * size - margin * size.x;
    return {at - half, at + half};
}

testing::AssertionResult clearlyInside(const Box& inner, const Box& outer, float gap) {
    if (inner.min.x - outer.min.x >= gap && outer.max.x - inner.max.x >= gap &&
        inner.min.y - outer.min.y >= gap && outer.max.y - inner.max.y >= gap) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << inner.min.x << ", " << inner.min.y << ")-(" << inner.max.x << ", "
           << inner.max.y << ") is not " << gap << " pixels inside (" << outer.min.x << ", "
           << outer.min.y << ")-(" << outer.max.x << ", " << outer.max.y << ")";
}

}  // namespace

TEST(NoticeScene, a_click_on_ok_asks_the_host_to_quit_and_a_click_beside_it_does_not) {
    Notice notice(540, 960);
    const glm::vec2 ok = notice.screenPositionOf("OK");

    notice.clickAt(ok + glm::vec2(0.0f, 200.0f));
    notice.clickAt({20.0f, 20.0f});
    EXPECT_FALSE(notice.engine().quitRequested());

    notice.clickAt(ok);
    EXPECT_TRUE(notice.engine().quitRequested());
}

TEST(NoticeScene, shows_instead_of_the_game_and_starts_nothing_of_it) {
    Notice notice(540, 960);
    notice.runFrames(10);
    EXPECT_EQ(notice.engine().world().scenes.active().name(), "Notice");
    EXPECT_FALSE(game::GameManager::instance);
    EXPECT_EQ(notice.engine().world().scenes.find("GridRowsContainer"), nullptr);
}

// Every line of the notice has its text and stands clear of the card's edge, and the OK label of
// the button's.
void expectEveryLineInside(Notice& notice) {
    const float scale = notice.object("Card").transform().lossyScale().x;
    const Box card =
        drawnBox(*notice.object("Face").getComponent<engine::UIImage>(), kCardShadowMargin);
    for (const char* name : {"Title", "Line1", "Line2", "Line3"}) {
        const auto* text = notice.object(name).getComponent<engine::TextRenderer>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text.empty()) << name;
        EXPECT_TRUE(clearlyInside(drawnBox(*text), card, kLeastGap * scale)) << name;
    }
    const Box button = drawnBox(*notice.object("OK").getComponent<engine::UIImage>(), 0);
    EXPECT_TRUE(clearlyInside(button, card, kLeastGap * scale));
    const auto* label = notice.object("Label").getComponent<engine::TextRenderer>();
    EXPECT_TRUE(clearlyInside(drawnBox(*label), button, kLeastGap * scale));
}

std::string shown(const char* what, const Screen& screen) {
    return std::string(what) + " at " + std::to_string(screen.width) + " x " +
           std::to_string(screen.height);
}

TEST(NoticeScene, every_line_stays_clear_of_the_card_edge_in_each_language_and_window_shape) {
    for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
        const ScopedEnvironment language("LC_ALL", locale);
        for (const game::OtherCopy other : {game::OtherCopy::Window, game::OtherCopy::Tab}) {
            for (const Screen& screen : kScreens) {
                SCOPED_TRACE(shown(locale, screen));
                Notice notice(screen.width, screen.height, {}, other);
                expectEveryLineInside(notice);
            }
        }
    }
}

TEST(NoticeScene, in_the_browser_it_speaks_of_a_tab_and_on_the_desktop_of_a_window) {
    const ScopedEnvironment language("LC_ALL", "en_US.UTF-8");
    const auto lastLine = [](game::OtherCopy other) {
        Notice notice(540, 960, {}, other);
        return notice.object("Line3").getComponent<engine::TextRenderer>()->text;
    };
    EXPECT_EQ(lastLine(game::OtherCopy::Tab), "Close the other tab first.");
    EXPECT_EQ(lastLine(game::OtherCopy::Window), "Close the other window first.");
}

TEST(NoticeScene, a_translation_too_long_for_the_card_is_drawn_smaller_to_fit) {
    const std::filesystem::path assets = engine::makeThrowawayDataFolder().path;
    std::filesystem::create_directories(assets / "Lang");
    const std::string longLine(120, 'W');
    std::ofstream(assets / "Lang" / "English.txt")
        << "already_running_title=" << longLine << "\nalready_running_line3=" << longLine
        << "\nok=" << longLine << "\n";
    {
        const ScopedEnvironment language("LC_ALL", "en_US.UTF-8");
        engine::EngineConfig config;
        config.assetsFolder = assets;
        Notice notice(540, 960, std::move(config));
        expectEveryLineInside(notice);
        EXPECT_EQ(notice.object("Line3").getComponent<engine::TextRenderer>()->text, longLine);
    }
    std::filesystem::remove_all(assets);
}
