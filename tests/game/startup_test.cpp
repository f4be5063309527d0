// The start-up screens: the splash's fade and hold, the loading screen's bar and held switch, the
// loading overlay's timeline in the game scene, and the whole chain from the splash to the first
// game, headless at the fixed frame time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/audio/null/NullAudioBackend.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/MovieDecoder.hpp>
#include <engine/platform/MoviePlayer.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/art/Palette.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/scenes/GameSetup.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/LoadingManager.hpp>
#include <game/screens/LoadingSceneManager.hpp>
#include <game/screens/PlayMovie.hpp>
#include <game/screens/SplashManager.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"

namespace {

constexpr double kFrame = engine::kHeadlessFrameTime;
// Timings below are checked to within this much game time: a step that ends at a given time
// shows in the frame that reaches it or the next.
constexpr double kSlack = 2.5 * kFrame;

// A headless engine that counts game time and runs frames until a condition holds.
class Frames {
  public:
    explicit Frames(engine::Engine& engine) : engine_(&engine) {}

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->frame(kFrame);
        }
    }
    // Runs frames until `done` holds after one (at most `limit` seconds); returns whether it did.
    bool runUntil(const std::function<bool()>& done, double limit = 30.0) {
        const double end = now() + limit;
        while (now() < end) {
            engine_->frame(kFrame);
            if (done()) {
                return true;
            }
        }
        return false;
    }
    // Runs frames until the game time reaches `time`.
    void runTo(double time) {
        while (now() + kFrame / 2 < time) {
            engine_->frame(kFrame);
        }
    }
    double now() const { return engine_->gameTime(); }
    std::string scene() const { return engine_->world().scenes.active().name(); }

  private:
    engine::Engine* engine_;
};

// [SECTION] the splash

// A splash scene at build position 0 with a logo group and the manager, and at position 1 a
// scene that counts how often it is loaded.
struct SplashRig {
    engine::Engine engine;
    Frames frames{engine};
    int nextLoads = 0;
    engine::Ref<engine::CanvasGroup> logo;

    SplashRig(float speed, float delay) {
        engine::SceneManager& scenes = engine.world().scenes;
        scenes.registerScene("Splash", [this, speed, delay](engine::Scene& scene) {
            engine::GameObject& object = scene.createObject("Logo");
            auto& group = object.addComponent<engine::CanvasGroup>();
            group.alpha = 0.7f;  // the manager starts it from 0, whatever the layout says
            logo = engine::Ref<engine::CanvasGroup>(group);
            auto& manager = scene.createObject("SplashManager").addComponent<game::SplashManager>();
            manager.CanvasGroup = logo;
            manager.Speed = speed;
            manager.DelayTime = delay;
        });
        scenes.registerScene("Next", [this](engine::Scene&) { ++nextLoads; });
        scenes.loadScene("Splash");
    }

    game::SplashManager& manager() {
        return *engine.world().scenes.active().findObjectOfType<game::SplashManager>();
    }
};

TEST(SplashManagerTest, the_logo_fades_in_at_its_speed_holds_once_then_loads_build_position_one) {
    const struct {
        float speed, delay;
        double fadeSeconds;
    } cases[] = {{1.0f, 1.0f, 1.0}, {2.0f, 1.0f, 0.5}, {2.0f, 0.25f, 0.5}, {0.5f, 1.0f, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", delay " + std::to_string(c.delay));
        SplashRig rig(c.speed, c.delay);
        rig.frames.run(1);
        EXPECT_NEAR(rig.logo->alpha, c.speed * kFrame, 1e-6) << "starts from 0 in the first frame";
        ASSERT_TRUE(rig.frames.runUntil([&] { return !rig.manager().isCan; }));
        const double holdStart = rig.frames.now();
        EXPECT_NEAR(holdStart, c.fadeSeconds, kSlack);
        EXPECT_GE(rig.logo->alpha, 1.0f);

        // The alpha goes on rising during the hold; the hold does not start again.
        ASSERT_TRUE(rig.frames.runUntil([&] { return rig.frames.scene() == "Next"; }));
        EXPECT_NEAR(rig.frames.now() - holdStart, c.delay, kSlack);
        rig.frames.run(120);
        EXPECT_EQ(rig.nextLoads, 1);
    }
}

TEST(SplashManagerTest, the_hold_starts_once_although_the_alpha_keeps_rising) {
    SplashRig rig(2.0f, 1.0f);
    ASSERT_TRUE(rig.frames.runUntil([&] { return !rig.manager().isCan; }));
    const float atHold = rig.logo->alpha;
    rig.frames.run(30);
    EXPECT_GT(rig.logo->alpha, atHold + 0.9f);
    EXPECT_FALSE(rig.manager().isCan);
    EXPECT_EQ(rig.frames.scene(), "Splash");
}

// [SECTION] the loading screen

TEST(LoadingSceneManagerTest, approach_moves_toward_the_target_without_passing_it) {
    const struct {
        float from, to, amount, expected;
    } cases[] = {
        {0.0f, 1.0f, 0.25f, 0.25f}, {0.9f, 1.0f, 0.25f, 1.0f}, {1.0f, 0.0f, 0.25f, 0.75f},
        {0.1f, 0.0f, 0.25f, 0.0f},  {0.5f, 0.5f, 0.1f, 0.5f},  {0.2f, 0.8f, 0.0f, 0.2f},
        {-1.0f, 1.0f, 5.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(game::LoadingSceneManager::Approach(c.from, c.to, c.amount), c.expected)
            << c.from << " toward " << c.to << " by " << c.amount;
    }
}

// The game's scenes registered, the loading screen loaded directly.
struct LoadingRig {
    engine::Engine engine;
    game::GameSetup setup{engine};
    Frames frames{engine};

    LoadingRig() {
        setup.boot(game::GameSetup::StartAt::Splash);
        engine.world().scenes.loadScene("Loading");
    }
    game::LoadingSceneManager* manager() {
        return engine.world().scenes.active().findObjectOfType<game::LoadingSceneManager>();
    }
};

TEST(LoadingSceneManagerTest, a_load_at_ninety_percent_at_once_still_fills_the_bar_at_its_speed) {
    LoadingRig rig;
    game::LoadingSceneManager& manager = *rig.manager();
    const engine::Ref<engine::UIImage> bar(
        manager.LoadingProgressBar->gameObject().getComponent<engine::UIImage>());
    rig.frames.run(1);
    ASSERT_TRUE(manager._asyncOperation);
    // Built in the background at the end of the first frame, held there.
    EXPECT_FLOAT_EQ(manager._asyncOperation->progress(), 0.9f);
    EXPECT_FALSE(manager._asyncOperation->allowSceneActivation);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);

    // Read in each frame after the manager's update, up to the frame whose end switches scenes.
    std::vector<float> fills{bar->fillAmount};
    gametest::addProbe([&fills, bar] { fills.push_back(bar->fillAmount); });
    rig.frames.runUntil([&] { return rig.frames.scene() != "Loading"; }, 10.0);
    ASSERT_EQ(rig.frames.scene(), "Game");
    // From 0 to 1 by at most frame time x 2 a frame: 30 frames at least, the last one full.
    ASSERT_GE(fills.size(), 31u);
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GE(fills[i], fills[i - 1]);
        EXPECT_LE(fills[i] - fills[i - 1], 2.0f * kFrame + 1e-5f) << "frame " << i;
    }
    EXPECT_EQ(fills.back(), 1.0f);
}

TEST(LoadingSceneManagerTest, the_switch_waits_until_the_bar_is_exactly_full) {
    LoadingRig rig;
    game::LoadingSceneManager& manager = *rig.manager();
    const auto load = [&] { return manager._asyncOperation; };
    engine::UIImage& bar =
        *manager.LoadingProgressBar->gameObject().getComponent<engine::UIImage>();
    // Held back while the bar is short of full, however little.
    ASSERT_TRUE(rig.frames.runUntil([&] { return bar.fillAmount > 0.95f; }));
    EXPECT_LT(bar.fillAmount, 1.0f);
    EXPECT_FALSE(load()->allowSceneActivation);
    EXPECT_EQ(rig.frames.scene(), "Loading");
    const std::shared_ptr<engine::SceneLoad> held = load();
    ASSERT_TRUE(rig.frames.runUntil([&] { return rig.frames.scene() == "Game"; }, 1.0));
    EXPECT_TRUE(held->isDone());
}

// [SECTION] the loading overlay

// The game scene with its loading overlay, as the loading screen hands it over; the score is set
// off zero before the overlay starts, so that the start of the first game shows as its reset.
class LoadingOverlayTest : public testing::Test {
  protected:
    void SetUp() override {
        setup.boot(game::GameSetup::StartAt::Splash);
        engine.world().scenes.loadScene("Game");
        game::ScoreHandler::instance->score = 42;
        frames.run(1);
        shownAt = frames.now();
    }

    // The overlay's parts.
    game::LoadingManager& overlay() { return *game::LoadingManager::Instance; }
    float cover() { return overlay().Fade->color.a; }
    float fill() { return overlay().Fill->fillAmount; }
    bool overlayShown() { return overlay().Obj->gameObject().activeInHierarchy(); }
    bool displayShown() {
        engine::GameObject* display = engine.world().scenes.active().find("InGameGUI");
        return display != nullptr;
    }
    bool gameStarted() { return game::ScoreHandler::instance->score == 0; }
    void runToAfterShow(double seconds) { frames.runTo(shownAt + seconds); }

    int filledTiles() {
        int filled = 0;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                filled += gametest::boardTile(column, row).tileValue != 0 ? 1 : 0;
            }
        }
        return filled;
    }

    // Drags the waiting compound with real pointer input onto the centre tile, the way the window
    // tests do: the lifted compound is drawn a tenth of the screen's height above the pointer.
    void dragCompoundToCentre() {
        engine::Camera& camera = *engine::Camera::main();
        // Grabbed where the compound measures its grab from: its start, in screen pixels.
        const glm::vec3 grab = game::DiceCompound::instance->compoundStartPosition;
        const glm::vec3 centre =
            camera.worldToScreenPoint(gametest::boardTile(2, 2).transform().position());
        const glm::vec2 release{centre.x, centre.y - camera.pixelHeight() / 10.0f};
        engine::Input& input = engine.input();
        input.pushPointerButton(true, {grab.x, grab.y});
        frames.run(1);
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step) {
            const float t = static_cast<float>(step) / kSteps;
            input.pushPointerMove(
                {grab.x + (release.x - grab.x) * t, grab.y + (release.y - grab.y) * t});
            frames.run(1);
        }
        frames.run(24);
        input.pushPointerButton(false, release);
        frames.run(60);
    }

    engine::Engine engine;
    game::GameSetup setup{engine};
    Frames frames{engine};
    double shownAt = 0;
};

TEST_F(LoadingOverlayTest, the_cover_clears_the_bar_fills_and_the_game_starts_at_three_and_a_half) {
    // 0 to 0.5 s: the cover clears over the overlay; the display is hidden.
    EXPECT_TRUE(overlayShown());
    EXPECT_FLOAT_EQ(overlay().Obj->alpha, 1.0f);
    runToAfterShow(0.25);
    EXPECT_GT(cover(), 0.0f);
    EXPECT_LT(cover(), 1.0f);
    EXPECT_FALSE(displayShown());
    runToAfterShow(0.5 + kSlack);
    EXPECT_FLOAT_EQ(cover(), 0.0f);

    // 0 to 3 s: the bar fills, reaching full at 3 s.
    runToAfterShow(1.5);
    EXPECT_GT(fill(), 0.0f);
    EXPECT_LT(fill(), 1.0f);
    runToAfterShow(3.0 - kSlack);
    EXPECT_LT(fill(), 1.0f);
    EXPECT_FLOAT_EQ(cover(), 0.0f);
    runToAfterShow(3.0 + kSlack);
    EXPECT_FLOAT_EQ(fill(), 1.0f);

    // 3 to 3.5 s: the cover closes; the game has not started and the display stays hidden.
    runToAfterShow(3.25);
    EXPECT_GT(cover(), 0.0f);
    EXPECT_LT(cover(), 1.0f);
    runToAfterShow(3.5 - kSlack);
    EXPECT_FALSE(gameStarted());
    EXPECT_FALSE(displayShown());
    EXPECT_TRUE(overlayShown());

    // 3.5 s: behind the closed cover the game starts, the display shows, the overlay goes.
    runToAfterShow(3.5 + kSlack);
    EXPECT_TRUE(gameStarted());
    EXPECT_TRUE(displayShown());
    EXPECT_TRUE(game::InGameGUI::instance);
    EXPECT_FALSE(overlayShown());
    EXPECT_FLOAT_EQ(overlay().Obj->alpha, 0.0f);
    EXPECT_FLOAT_EQ(cover(), 1.0f);

    // 4.5 to 5 s: after a second closed, the cover clears again and reveals the board.
    runToAfterShow(4.5 - kSlack);
    EXPECT_FLOAT_EQ(cover(), 1.0f);
    runToAfterShow(4.75);
    EXPECT_GT(cover(), 0.0f);
    EXPECT_LT(cover(), 1.0f);
    runToAfterShow(5.0 + kSlack);
    EXPECT_FLOAT_EQ(cover(), 0.0f);
    EXPECT_FALSE(game::GameManager::instance->gamePaused);
}

TEST_F(LoadingOverlayTest, a_drag_behind_the_overlay_does_nothing_and_one_after_the_start_drops) {
    std::vector<int> sounds;
    game::SoundManager::Instance->onPlayed = [&sounds](int number) { sounds.push_back(number); };
    runToAfterShow(1.0);
    dragCompoundToCentre();
    EXPECT_EQ(filledTiles(), 0);
    EXPECT_TRUE(sounds.empty()) << "the first sound: " << (sounds.empty() ? -1 : sounds[0]);
    EXPECT_EQ(game::ScoreHandler::instance->score, 42) << "nothing of a game was played";

    runToAfterShow(5.0);
    ASSERT_TRUE(gameStarted());
    EXPECT_EQ(filledTiles(), 0);
    dragCompoundToCentre();
    EXPECT_GT(filledTiles(), 0);
}

TEST_F(LoadingOverlayTest, the_overlay_lives_in_the_scene_that_survives_loads) {
    EXPECT_EQ(overlay().gameObject().scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(frames.scene(), "Game");
}

// [SECTION] the whole chain

TEST(StartupChainTest,
     the_splash_leads_through_the_movie_and_the_loading_screen_to_the_first_game) {
    engine::Engine engine;
    game::GameSetup setup(engine);
    setup.boot(game::GameSetup::StartAt::Splash);
    Frames frames(engine);

    struct Entered {
        std::string scene;
        double at;
    };
    std::vector<Entered> entered{{frames.scene(), 0.0}};
    double firstGameAt = -1;
    while (frames.now() < 30.0 && firstGameAt < 0) {
        frames.run(1);
        if (frames.scene() != entered.back().scene) {
            entered.push_back({frames.scene(), frames.now()});
            if (frames.scene() == "Game") {
                game::ScoreHandler::instance->score = 42;
            }
        }
        if (frames.scene() == "Game" && game::ScoreHandler::instance->score == 0) {
            firstGameAt = frames.now();
        }
    }
    std::vector<std::string> names;
    for (const Entered& e : entered) {
        names.push_back(e.scene);
    }
    ASSERT_EQ(names, (std::vector<std::string>{"Splash", "Movie", "Loading", "Game"}));
    // The logo fades in for a second and stays for one.
    EXPECT_NEAR(entered[1].at, 2.0, kSlack);
    // The bar needs half a second at least.
    EXPECT_GE(entered[3].at - entered[2].at, 0.5);
    ASSERT_GT(firstGameAt, 0.0);
    EXPECT_NEAR(firstGameAt - entered[3].at, 3.5, kSlack);
    EXPECT_TRUE(game::InGameGUI::instance);
}

// Where a bar filled from the left ends at `fill`, in the canvas's units.
float barEnd(const engine::UIImage& bar, float fill) {
    const engine::Sprite& sprite = *bar.sprite;
    const float x = (fill - sprite.pivot.x) * sprite.size.x;
    return bar.transform().transformPoint({x, 0.0f, 0.0f}).x;
}

TEST(StartupChainTest, one_bar_moves_only_forward_from_the_loading_screen_to_the_board) {
    engine::Engine engine;
    game::GameSetup setup(engine);
    setup.boot(game::GameSetup::StartAt::Splash);
    Frames frames(engine);

    // The visible bar's left and right ends after each frame: the loading screen's bar, then the
    // loading overlay's until the overlay goes.
    struct Sample {
        std::string scene;
        float left, right;
    };
    std::vector<Sample> samples;
    float wholeLeft = 0, wholeRight = 0;
    bool overlayShown = false;
    while (frames.now() < 30.0) {
        frames.run(1);
        const engine::UIImage* bar = nullptr;
        if (frames.scene() == "Loading") {
            auto* manager =
                engine.world().scenes.active().findObjectOfType<game::LoadingSceneManager>();
            ASSERT_TRUE(manager);
            bar = manager->LoadingProgressBar->gameObject().getComponent<engine::UIImage>();
        } else if (frames.scene() == "Game") {
            const game::LoadingManager& overlay = *game::LoadingManager::Instance;
            wholeLeft = barEnd(*overlay.Fill, 0.0f);
            wholeRight = barEnd(*overlay.Fill, 1.0f);
            const bool shown = overlay.Obj->gameObject().activeInHierarchy();
            if (overlayShown && !shown) {
                break;
            }
            overlayShown = shown;
            bar = shown ? overlay.Fill.get() : nullptr;
        }
        if (bar != nullptr) {
            samples.push_back({frames.scene(), barEnd(*bar, 0.0f),
                               barEnd(*bar, std::clamp(bar->fillAmount, 0.0f, 1.0f))});
        }
    }
    ASSERT_FALSE(samples.empty());
    ASSERT_EQ(samples.front().scene, "Loading");
    ASSERT_EQ(samples.back().scene, "Game");
    const float length = wholeRight - wholeLeft;
    ASSERT_GT(length, 0.0f);
    constexpr float kNear = 1e-3f;
    // Empty at the start, whole at the end, and in between one bar: the same left end, a right
    // end that never goes back, and no frame moves it by more than a twentieth of the track.
    EXPECT_NEAR(samples.front().right, wholeLeft, length / 60.0f);
    EXPECT_NEAR(samples.back().right, wholeRight, kNear);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i) + " of the bar, in " + samples[i].scene);
        EXPECT_NEAR(samples[i].left, wholeLeft, kNear);
        EXPECT_GE(samples[i].right, samples[i - 1].right);
        EXPECT_LE(samples[i].right - samples[i - 1].right, length / 20.0f);
    }
}

TEST(StartupChainTest, a_stored_master_off_silences_every_start_up_screen_from_the_first_frame) {
    engine::Engine engine;
    auto& audio = dynamic_cast<engine::NullAudioBackend&>(engine.audioBackend());
    engine.preferences().setString("voiceState", "off");
    game::GameSetup setup(engine);
    setup.boot(game::GameSetup::StartAt::Splash);
    Frames frames(engine);

    std::vector<std::string> scenes;
    std::size_t playsOnTheChain = 0;
    while (frames.now() < 30.0 && (scenes.empty() || scenes.back() != "Game")) {
        EXPECT_EQ(audio.masterVolume, 0.0f) << "at " << frames.now() << " s in " << frames.scene();
        frames.run(1);
        if (scenes.empty() || scenes.back() != frames.scene()) {
            scenes.push_back(frames.scene());
        }
        playsOnTheChain = frames.scene() == "Game" ? playsOnTheChain : audio.playCount;
    }
    ASSERT_EQ(scenes, (std::vector<std::string>{"Splash", "Movie", "Loading", "Game"}));
    EXPECT_GT(playsOnTheChain, 0u) << "the logo movie's sound plays, unheard";
    frames.run(60);
    EXPECT_EQ(audio.masterVolume, 0.0f);
}

}  // namespace

TEST(StartupChainTest, each_look_plays_its_own_logo_movie_on_its_own_background) {
    namespace Palette = game::art::Palette;
    for (const auto& [scheme, file, set] :
         {std::tuple{engine::ColorScheme::light, "Logo.mp4", &Palette::kLight},
          std::tuple{engine::ColorScheme::dark, "Logo-dark.mp4", &Palette::kDark}}) {
        SCOPED_TRACE(file);
        engine::EngineConfig config;
        config.colorScheme = scheme;
        engine::Engine engine(std::move(config));
        game::GameSetup setup(engine);
        setup.boot(game::GameSetup::StartAt::Splash);
        Frames frames(engine);
        ASSERT_TRUE(frames.runUntil([&] { return frames.scene() == "Movie"; }));
        frames.run(1);
        const auto* playMovie = engine.world().scenes.findObjectOfType<game::PlayMovie>();
        ASSERT_NE(playMovie, nullptr);
        EXPECT_EQ(playMovie->movie, file);
        ASSERT_TRUE(playMovie->player && playMovie->player->movie());
        // The movie's edge, half way down, is the background the splash left and the loading
        // screen brings back.
        const engine::MovieDecoder& movie = *playMovie->player->movie();
        const std::uint8_t* edge = &movie.picture()[static_cast<std::size_t>(movie.height() / 2) *
                                                    static_cast<std::size_t>(movie.width()) * 4];
        EXPECT_EQ(engine::Camera::main()->backgroundColor, set->background);
        const engine::Color& background = set->background;
        EXPECT_NEAR(edge[0], background.r * 255, 8);
        EXPECT_NEAR(edge[1], background.g * 255, 8);
        EXPECT_NEAR(edge[2], background.b * 255, 8);
    }
    Palette::use(engine::ColorScheme::light);
}
