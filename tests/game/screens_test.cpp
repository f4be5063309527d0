// The screens over the board: the pause window, the game-over panel with its screenshot, the
// dimming layer and the screen manager. The scene's layout of these screens is made elsewhere,
// so each test builds the objects it needs in the running game scene.
#include <memory>
#include <optional>
#include <vector>

#include <engine/render/null/NullRenderBackend.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/store/SaveFile.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOverGUI.hpp>
#include <game/screens/MaskLayerController.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/services/AdmobManager.hpp>
#include <game/services/ScreenshotHandler.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameSceneFixture.hpp"

namespace {

using engine::Ref;

// The card's height while the window is hidden. A slide in ends at 0 and a slide out has to come
// back to exactly this value, which the tests compare with.
constexpr float kCardStartY = -360.0f;
// Frames of the 0.5 s slide at the headless frame time.
constexpr int kSlideFrames = 30;

// Calls the listeners directly, with no pointer press, so the button needs no place on the screen.
// The list is copied first: a listener that changes onClick while it runs then cannot invalidate
// the loop.
void click(const engine::Button& button) {
    const auto listeners = button.onClick;
    for (const auto& listener : listeners) {
        listener();
    }
}

// Sets a name and no picture, which is enough for tests that only ask which sprite an image holds.
engine::SpriteRef namedSprite(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Records the sound effects played from the end of its set-up on.
class ScreensTest : public GameSceneTest {
  protected:
    void SetUp() override {
        // The scene has to be running first, because the next line reaches into its SoundManager
        // instance.
        GameSceneTest::SetUp();
        game::SoundManager::Instance->onPlayed = [this](int number) { played.push_back(number); };
    }

    game::ScoreHandler& score() { return *game::ScoreHandler::instance; }

    // Effect numbers in the order they were played. A test that checks one press clears the list
    // just before it.
    std::vector<int> played;
};

// A pause window laid out as the scene does: hidden, its card low and transparent, the sound
// image and the three buttons on the card.
class PauseWindowTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::GameObject& root = scene().createObject("PauseWindow");
        // Hidden before the window component is added, so that its references can all be filled in
        // before it is first shown.
        root.setActive(false);
        engine::GameObject& card = scene().createObject("PopupObj", &root.transform());
        card.transform().localPosition = {0.0f, kCardStartY, 0.0f};
        auto& group = card.addComponent<engine::CanvasGroup>();
        group.alpha = 0.0f;
        window = &root.addComponent<game::PauseWindow>();
        window->PopupObj = Ref<engine::CanvasGroup>(group);
        // Makes a button on the card, not on the root, so that it moves and fades with the card.
        const auto button = [&](const char* name) {
            engine::GameObject& object = scene().createObject(name, &card.transform());
            object.addComponent<engine::UIRect>();
            return Ref<engine::Button>(object.addComponent<engine::Button>());
        };
        window->resumeButton = button("Resume");
        window->restartButton = button("Restart");
        window->soundButton = button("Sound");
        window->soundImg = Ref<engine::UIImage>(
            scene().createObject("SoundImg", &card.transform()).addComponent<engine::UIImage>());
        // Two separate sprites, so that the sound test can tell which state the image shows.
        window->soundOn = namedSprite("soundOn");
        window->soundOff = namedSprite("soundOff");
        // No interstitial comes up over a restart here: these tests are about the window alone.
        game::AdmobManager::instance->isFirstTimeShow = false;
        game::AdmobManager::instance->canShowInt = false;
    }

    engine::GameObject& card() { return window->PopupObj->gameObject(); }

    // Not owned: the component belongs to its scene object and goes with the scene.
    game::PauseWindow* window = nullptr;
};

}  // namespace

TEST_F(PauseWindowTest, the_game_stays_paused_until_the_window_has_slid_out_and_restarts_if_asked) {
    // Both rounds use the same window, so the second also checks that the first left it hidden, at
    // its start and ready to be shown again.
    for (const bool restarts : {false, true}) {
        SCOPED_TRACE(restarts ? "restart" : "resume");
        window->show();
        window->show();  // ignored: the card must still slide back to where it started
        // One frame more than the slide takes, so that the card has arrived even if the last step
        // falls just after frame 30.
        runFrames(kSlideFrames + 1);
        ASSERT_TRUE(manager().gamePaused);
        EXPECT_FLOAT_EQ(card().transform().localPosition.y, 0.0f);
        EXPECT_FLOAT_EQ(window->PopupObj->alpha, 1.0f);
        // Each value differs from what a restart sets (0, 20 and 20), so the checks below can tell
        // a reset from a value left alone.
        score().score = 37;
        manager().HammerPrice = 45;
        manager().trashPrice = 70;
        played.clear();

        click(restarts ? *window->restartButton : *window->resumeButton);

        // Either button plays effect 0 once, at the press and not at the end of the slide.
        EXPECT_EQ(played, std::vector<int>{0});
        // Frame 29 of 30: the window is still sliding, so the game must still be paused and the
        // score of 37 untouched, even when a restart was asked for.
        runFrames(kSlideFrames - 1);
        EXPECT_TRUE(manager().gamePaused);
        EXPECT_TRUE(window->shown());
        EXPECT_TRUE(window->animating());
        EXPECT_EQ(score().score, 37);
        // Brings the count to 31 frames after the press, just past the end of the slide.
        runFrames(2);
        EXPECT_FALSE(manager().gamePaused);
        EXPECT_FALSE(window->shown());
        EXPECT_FLOAT_EQ(card().transform().localPosition.y, kCardStartY);
        EXPECT_FLOAT_EQ(window->PopupObj->alpha, 0.0f);
        EXPECT_EQ(score().score, restarts ? 0 : 37);
        EXPECT_EQ(manager().HammerPrice, restarts ? 20 : 45);
        EXPECT_EQ(manager().trashPrice, restarts ? 20 : 70);
    }
}

// Each press starts its own slide-out and completion: a restart is never lost, whichever button
// came first, and the window stays up, the game paused, until the last slide has ended.
TEST_F(PauseWindowTest, a_restart_pressed_while_the_window_slides_out_still_restarts) {
    constexpr int kGap = 10;  // frames between the two presses
    struct Case {
        const char* name;
        bool firstRestarts;
        int restartsAfterHiding;  // frames from the restart to the window's going (negative)
    };
    // With frames counted from the first press, the slides end at about 30 and 40. A restart
    // pressed second comes with the hiding at 40, a difference of 0; pressed first, it comes at
    // 30, which is 30 - 40 = -10.
    const Case cases[] = {
        {"resume, then restart", false, 0},
        {"restart, then resume", true, -kGap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->show();
        runFrames(kSlideFrames + 1);
        score().score = 37;
        played.clear();

        click(c.firstRestarts ? *window->restartButton : *window->resumeButton);
        runFrames(kGap);
        click(c.firstRestarts ? *window->resumeButton : *window->restartButton);
        EXPECT_EQ(played, (std::vector<int>{0, 0}));

        std::optional<int> restartedAt, hiddenAt;
        // Starts at 11 because 10 frames have already run since the first press, and goes on to
        // 42, two frames past the expected end of the second slide.
        for (int frame = kGap + 1; frame <= kGap + kSlideFrames + 2; ++frame) {
            runFrames(1);
            // Keeps the first frame at which the score is 0. It was set to 37 above, so only a
            // restart can bring it there.
            if (!restartedAt && score().score == 0) {
                restartedAt = frame;
            }
            if (!hiddenAt && !window->shown()) {
                hiddenAt = frame;
            }
            // Checked in every frame: the first slide to end must not resume the game while the
            // window is still up for the second.
            EXPECT_EQ(manager().gamePaused, window->shown()) << "frame " << frame;
        }
        // Both must have a value before they are dereferenced below; a restart that got lost would
        // leave restartedAt empty.
        ASSERT_TRUE(restartedAt && hiddenAt);
        EXPECT_GE(*hiddenAt, kGap + kSlideFrames);
        EXPECT_EQ(*restartedAt - *hiddenAt, c.restartsAfterHiding);
        // Two overlapping slides must still leave the card where one would, or the next opening
        // would start from the wrong place.
        EXPECT_FLOAT_EQ(card().transform().localPosition.y, kCardStartY);
        EXPECT_FLOAT_EQ(window->PopupObj->alpha, 0.0f);
    }
}

TEST_F(PauseWindowTest, pausing_stores_the_best_score_only_when_the_game_has_beaten_it) {
    struct Case {
        int score, lastHighScore;
        bool stored;
    };
    // The comparison is strict: 150 beats 100 and is stored, while 100 only equals the old best
    // and is not.
    const Case cases[] = {{150, 100, true}, {100, 100, false}};
    engine::PreferenceStore& prefs = engine_->preferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Removes what the round before stored, so that hasKey tells whether this pause wrote the
        // score.
        prefs.deleteKey("HIGHSCORE");
        score().score = c.score;
        score().highScore = c.score;  // the running game keeps the best at the score it beats
        // The best score from before this game. Since highScore already follows the running score,
        // this is the value that shows whether it was beaten.
        game::InGameGUI::instance->lastHighScore = c.lastHighScore;

        window->show();

        // No frame has run since show(), so the score has to be stored at once and not when the
        // slide ends.
        EXPECT_EQ(prefs.hasKey("HIGHSCORE"), c.stored);
        if (c.stored) {
            EXPECT_EQ(prefs.getInt("HIGHSCORE", -1), c.score);
        }
        // The window must be fully gone before the next round, because show() is ignored while it
        // is up.
        window->hide(false);
        runFrames(kSlideFrames + 1);
    }
}

TEST_F(PauseWindowTest, the_sound_switch_clicks_only_when_turned_on_and_is_saved) {
    window->show();
    ASSERT_EQ(window->soundImg->sprite, window->soundOn);
    struct Step {
        bool on;
        std::vector<int> played;
    };
    // The order matters: the sound starts on, so the first press turns it off in silence and the
    // second turns it on again with effect 0.
    const Step steps[] = {{false, {}}, {true, {0}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.on);
        played.clear();

        click(*window->soundButton);

        EXPECT_EQ(game::SoundManager::Instance->soundOn, step.on);
        EXPECT_EQ(played, step.played);
        EXPECT_EQ(window->soundImg->sprite, step.on ? window->soundOn : window->soundOff);
        ASSERT_TRUE(engine_->saveFile().hasKey("SoundOn"));
        // The default is the opposite of the expected value, so a value that could not be read as
        // a bool would fail the check.
        EXPECT_EQ(engine_->saveFile().getBool("SoundOn", !step.on), step.on);
    }
}

namespace {

// A shown game-over panel with its four numbers, the level ring and the screenshot image.
class GameOverGUITest : public ScreensTest {
  protected:
    // The panel is active from the start, unlike the pause window. Its references are filled in
    // before any frame runs, and the numbers appear in the first frame of each test.
    void SetUp() override {
        ScreensTest::SetUp();
        engine::GameObject& root = scene().createObject("GameOverGUI");
        panel = &root.addComponent<game::GameOverGUI>();
        const auto text = [&](const char* name) {
            // The texts start empty, so whatever a test reads in them was written by the panel.
            return Ref<engine::TextRenderer>(engine::createText(root.transform(), name, "", 40));
        };
        panel->coinsText = text("Coins");
        panel->levelText = text("Level");
        panel->mergedText = text("Merged");
        panel->scoreText = text("Score");
        panel->levelCircleFilled = Ref<engine::UIImage>(
            scene().createObject("LevelCircle", &root.transform()).addComponent<engine::UIImage>());
        // The panel refers to the object and not to its image, which is why screenshotImage() has
        // to look the component up.
        engine::GameObject& shot = scene().createObject("Screenshot", &root.transform());
        shot.addComponent<engine::UIImage>();
        panel->screenshotImage = Ref<engine::GameObject>(shot);
    }

    engine::UIImage& screenshotImage() {
        return *panel->screenshotImage->getComponent<engine::UIImage>();
    }
    engine::NullRenderBackend& backend() {
        // The cast is not checked at run time, so the fixture's engine has to be running on the
        // null backend. Its list of textures shows what is still held.
        return static_cast<engine::NullRenderBackend&>(engine_->renderBackend());
    }

    game::GameOverGUI* panel = nullptr;
};

}  // namespace

TEST_F(GameOverGUITest, the_panel_shows_the_results_and_the_level_reached_after_a_frame) {
    // The four numbers all differ, so a value written to the wrong text is noticed. The lifetime
    // score of 2500 has to come out as level 3 with the ring filled to 0.5.
    score().specialPoints = 124;
    score().lifetimeScore = 2500;
    score().secondaryScore = 9;
    score().score = 340;

    runFrames(1);

    EXPECT_EQ(panel->coinsText->text, "124");
    EXPECT_EQ(panel->levelText->text, "3");
    EXPECT_EQ(panel->mergedText->text, "9");
    EXPECT_EQ(panel->scoreText->text, "340");
    EXPECT_FLOAT_EQ(panel->levelCircleFilled->fillAmount, 0.5f);
    EXPECT_FALSE(screenshotImage().sprite);  // no screenshot was taken
}

TEST_F(GameOverGUITest, a_held_screenshot_is_shown_cut_and_its_texture_goes_with_the_image) {
    auto picture = std::make_shared<engine::Image>();
    picture->width = 1000;
    picture->height = 500;
    // Four bytes a pixel, 2,000,000 in all, which has to agree with the width and height set
    // above.
    picture->rgba.assign(static_cast<std::size_t>(1000 * 500 * 4), 0xff);
    ASSERT_TRUE(game::ScreenshotHandler::instance);
    game::ScreenshotHandler::instance->screenshot = picture;
    // Counted before the panel's first frame, so that the panel's own texture is not part of it
    // and the count at the end must return to this number.
    const std::size_t texturesBefore = backend().textures.size();

    runFrames(1);

    // A reference and not a copy, so that the test does not become another owner of the sprite. It
    // must not be read once the image is destroyed below.
    const engine::SpriteRef& sprite = screenshotImage().sprite;
    ASSERT_TRUE(sprite);
    ASSERT_EQ(backend().textures.count(sprite->texture), 1u);
    // The whole picture is uploaded, 1000 × 500; the cut is made by the sprite's texture
    // coordinates alone.
    EXPECT_EQ(backend().textures.at(sprite->texture).width, 1000);
    EXPECT_EQ(backend().textures.at(sprite->texture).height, 500);
    // The centred 281 × 500 cut.
    EXPECT_FLOAT_EQ(sprite->uv.x, 0.359f);
    EXPECT_FLOAT_EQ(sprite->uv.y, 0.0f);
    // The right edge of the cut: (359 + 281) / 1000 = 0.64. The full height is used, so y runs
    // from 0 to 1.
    EXPECT_FLOAT_EQ(sprite->uv.z, 0.64f);
    EXPECT_FLOAT_EQ(sprite->uv.w, 1.0f);
    // The sprite's size is that of the full portrait screen, whatever the size of the cut.
    EXPECT_EQ(sprite->size, glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.5f));

    // The texture has to go with the object that showed it, or each game over would leave another
    // picture behind.
    scene().destroy(*panel->screenshotImage);
    runFrames(1);
    EXPECT_EQ(backend().textures.size(), texturesBefore);
}

TEST(GameOverGUIScreenshot,
     the_cut_is_1080_by_1920_at_the_origin_or_the_largest_centred_9_16_rect) {
    struct Case {
        int width, height;
        std::optional<game::ScreenshotCut> cut;
    };
    // 1000 × 500 is too low for the full cut: 500 × 9 / 16 = 281.25 gives 281, and (1000 - 281) /
    // 2 = 359.5 gives 359. 2160 × 3840 is large enough, so its cut stays at the origin and is not
    // centred. An empty picture has no cut.
    const Case cases[] = {
        {2160, 3840, game::ScreenshotCut{0, 0, 1080, 1920}},
        {1080, 1920, game::ScreenshotCut{0, 0, 1080, 1920}},
        {540, 960, game::ScreenshotCut{0, 0, 540, 960}},
        {1000, 500, game::ScreenshotCut{359, 0, 281, 500}},
        {0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::GameOverGUI::screenshotRect(c.width, c.height), c.cut)
            << c.width << " x " << c.height;
    }
}

TEST_F(GameOverGUITest, the_screen_manager_brings_the_display_back_when_the_panel_restarts) {
    // The game scene's own screen manager and dimming layer (hidden, so not woken yet).
    ASSERT_TRUE(game::GUIManager::instance);
    game::GUIManager& screens = *game::GUIManager::instance;
    ASSERT_TRUE(screens.maskGUI);
    game::MaskLayerController& mask = *screens.maskGUI;
    ASSERT_EQ(screens.inGameGUI.get(), game::InGameGUI::instance.get());
    EXPECT_FALSE(mask.shown());

    screens.OpenMask();
    EXPECT_TRUE(mask.shown());
    // Being shown for the first time is what makes the layer the current instance.
    EXPECT_EQ(game::MaskLayerController::instance.get(), &mask);
    screens.CloseMask();
    EXPECT_FALSE(mask.shown());

    // Hides the in-game display first, so that finding it active below shows that the restart
    // brought it back.
    screens.CloseInGameGUI();
    score().score = 37;
    panel->OnRestartButtonClick();

    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(game::InGameGUI::instance->gameObject().activeInHierarchy());
    EXPECT_EQ(score().score, 0);
    EXPECT_EQ(game::InGameGUI::instance->scoreText->text, "0");
    // Neither the mask, the display nor the restart button has played an effect so far; the home
    // button below plays effect 0.
    EXPECT_TRUE(played.empty());

    // The restart hid the panel, so it is shown again before its home button is tried.
    panel->Activate();
    panel->OnHomeButtonClick();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(played, std::vector<int>{0});
}
