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

// The art in the engine's look: the palette is chosen before anything is painted or built. Only
// what the start-up screens show is painted before the first frame.
std::unique_ptr<art::Art> paintArt(engine::Engine& engine) {
    art::Palette::use(engine.colorScheme());
    return std::make_unique<art::Art>(
        engine.renderBackend(),
        glm::ivec2(engine.renderer().screenWidth(), engine.renderer().screenHeight()), true);
}

}  // namespace

GameSetup::GameSetup(engine::Engine& engine, GameSettings settings)
    : engine_(&engine), art_(paintArt(engine)), settings_(std::move(settings)) {
    const art::Art* art = art_.get();
    registerGameTemplates(engine.resources(), *art);
    registerAdManagerTemplate(engine.resources(), *art, settings_);
    engine.resources().registerPicture(std::string(ShareManager::kPictureName),
                                       [] { return art::drawPromotionalPicture().image(); });
    engine::SceneManager& scenes = engine.world().scenes;
    scenes.registerScene("Splash", [art](engine::Scene& scene) { buildSplashScene(scene, *art); });
    scenes.registerScene("Movie", [art, scheme = engine.colorScheme()](engine::Scene& scene) {
        buildMovieScene(scene, *art, scheme);
    });
    scenes.registerScene("Loading",
                         [art](engine::Scene& scene) { buildLoadingScene(scene, *art); });
    scenes.registerScene("Game", [this](engine::Scene& scene) {
        art_->paintRest();
        buildGameScene(scene, *art_, settings_, start_);
    });
}

void GameSetup::boot(StartAt at) {
    ProgressTie::settle(*engine_);
    SoundManager::ApplyStoredMasterSwitch();
    Boot::Execute();
    engine::SceneManager& scenes = engine_->world().scenes;
    createPersistentServices(scenes, *art_);
    engine::GameObject& keeper = scenes.active().createObject("ArtKeeper");
    keeper.addComponent<art::ArtKeeper>().art = art_.get();
    scenes.dontDestroyOnLoad(keeper);
    start_.loadingOverlay = at == StartAt::Splash;
    scenes.loadScene(at == StartAt::Splash ? "Splash" : "Game");
}

void GameSetup::bootNotice(OtherCopy other) {
    art_->paintRest();
    const art::Art* art = art_.get();
    engine::SceneManager& scenes = engine_->world().scenes;
    scenes.registerScene(
        "Notice", [art, other](engine::Scene& scene) { buildNoticeScene(scene, *art, other); });
    scenes.loadScene("Notice");
}

std::vector<std::filesystem::path> GameSetup::requiredAssets() {
    return {"Lang/English.txt"};
}

}  // namespace game
