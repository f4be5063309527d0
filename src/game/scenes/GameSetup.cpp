/*
 * Prepares the art, templates and scene builders in the constructor, then starts the program by
 * loading its first scene. A host may set the start options and call paintAhead() repeatedly
 * between construction and boot(); bootNotice() takes the place of boot(). The builders hold
 * `this` or a plain pointer to the art, so this object must stay alive and in place for as long as
 * a scene may be built.
 */
#include <engine/app/Engine.hpp>
#include <engine/core/Resources.hpp>
#include <engine/core/World.hpp>
#include <engine/render/RenderBackend.hpp>
#include <engine/render/RenderSystem.hpp>
#include <game/art/ArtKeeper.hpp>
#include <game/art/Palette.hpp>
#include <game/art/ShareArt.hpp>
#include <game/board/Boot.hpp>
#include <game/progress/ProgressTie.hpp>
#include <game/scenes/AdManagerTemplate.hpp>
#include <game/scenes/GameScene.hpp>
#include <game/scenes/GameSetup.hpp>
#include <game/scenes/GameTemplates.hpp>
#include <game/scenes/LoadingScene.hpp>
#include <game/scenes/MovieScene.hpp>
#include <game/scenes/NoticeScene.hpp>
#include <game/scenes/PersistentServices.hpp>
#include <game/scenes/SplashScene.hpp>
#include <game/services/ShareManager.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

namespace {

// The art in the engine's look: the palette is chosen before anything is painted or built.
// Nothing is painted yet; only what the start-up screens show is painted before the first frame.
std::unique_ptr<art::Art> layOutArt(engine::Engine& engine) {
    art::Palette::use(engine.colorScheme());
    return std::make_unique<art::Art>(
        engine.renderBackend(),
        glm::ivec2(engine.renderer().screenWidth(), engine.renderer().screenHeight()), false);
}

// Shared by paintAhead() and paintedAhead(), so that the progress is measured over the set being
// painted.
art::Art::Set picturesFor(GameSetup::StartAt at) {
    return at == GameSetup::StartAt::Splash ? art::Art::Set::startup : art::Art::Set::all;
}

}  // namespace

GameSetup::GameSetup(engine::Engine& engine, GameSettings settings)
    : engine_(&engine), art_(layOutArt(engine)), settings_(std::move(settings)) {
    // The parameter `settings` has been moved from by now; the body must use settings_.
    const art::Art* art = art_.get();
    registerGameTemplates(engine.resources(), *art);
    registerAdManagerTemplate(engine.resources(), *art, settings_);
    engine.resources().registerPicture(std::string(ShareManager::kPictureName),
                                       [] { return art::drawPromotionalPicture().image(); });
    engine::SceneManager& scenes = engine.world().scenes;
    // Captures `this` so that logoShown_ is read when the scene is built, after logoAlreadyShown()
    // may have changed it.
    scenes.registerScene(
        "Splash", [this](engine::Scene& scene) { buildSplashScene(scene, *art_, logoShown_); });
    scenes.registerScene("Movie", [art, scheme = engine.colorScheme()](engine::Scene& scene) {
        buildMovieScene(scene, *art, scheme);
    });
    scenes.registerScene("Loading",
                         [art](engine::Scene& scene) { buildLoadingScene(scene, *art); });
    // start_ is likewise read at build time, since the setters and boot() fill it after
    // registration. A start at the splash has painted only the start-up set for certain, so the
    // rest is painted before the scene is built.
    scenes.registerScene("Game", [this](engine::Scene& scene) {
        art_->paintRest();
        buildGameScene(scene, *art_, settings_, start_);
    });
}

// The first call records how many pictures are missing, before painting one. The count is not
// taken again, so keep to the same `at` in later calls.
bool GameSetup::paintAhead(StartAt at) {
    if (toPaint_ < 0) {
        toPaint_ = art_->unpainted(picturesFor(at));
    }
    return art_->paintNext(picturesFor(at));
}

// With 8 pictures at the start and 6 left this gives 1 - 6/8 = 0.25. Before the first
// paintAhead(), or when there was nothing to paint, it is 1 or 0 by whether any are left, which
// also avoids dividing by zero.
float GameSetup::paintedAhead(StartAt at) const {
    const int left = art_->unpainted(picturesFor(at));
    return toPaint_ <= 0 ? (left == 0 ? 1.0f : 0.0f)
                         : 1.0f - static_cast<float>(left) / static_cast<float>(toPaint_);
}

void GameSetup::boot(StartAt at) {
    // Does the painting itself if the host never called paintAhead() or stopped early.
    art_->paintRest(art::Art::Set::startup);
    ProgressTie::settle(*engine_);
    SoundManager::ApplyStoredMasterSwitch();
    Boot::Execute();
    engine::SceneManager& scenes = engine_->world().scenes;
    createPersistentServices(scenes, *art_);
    engine::GameObject& keeper = scenes.active().createObject("ArtKeeper");
    // The component gets a plain pointer; art_ stays the owner. The object is marked to survive
    // scene loads before the first loadScene() below.
    keeper.addComponent<art::ArtKeeper>().art = art_.get();
    scenes.dontDestroyOnLoad(keeper);
    // Set before the load, because the Game builder passes start_ on.
    start_.loadingOverlay = at == StartAt::Splash;
    scenes.loadScene(at == StartAt::Splash ? "Splash" : "Game");
}

void GameSetup::bootNotice(OtherCopy other) {
    art_->paintRest();
    const art::Art* art = art_.get();
    engine::SceneManager& scenes = engine_->world().scenes;
    // Registered here rather than in the constructor because the builder needs `other`.
    scenes.registerScene(
        "Notice", [art, other](engine::Scene& scene) { buildNoticeScene(scene, *art, other); });
    scenes.loadScene("Notice");
}

std::vector<std::filesystem::path> GameSetup::requiredAssets() {
    return {"Lang/English.txt"};
}

}  // namespace game
