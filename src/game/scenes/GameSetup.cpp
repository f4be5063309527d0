#include <engine/app/Engine.hpp>
#include <engine/core/World.hpp>
#include <game/board/Boot.hpp>
#include <game/scenes/GameScene.hpp>
#include <game/scenes/GameSetup.hpp>
#include <game/scenes/GameTemplates.hpp>
#include <game/scenes/NoticeScene.hpp>

namespace game {

GameSetup::GameSetup(engine::Engine& engine)
    : engine_(&engine), art_(std::make_unique<art::Art>(engine.renderBackend())) {
    const art::Art* art = art_.get();
    registerGameTemplates(engine.resources(), *art);
    engine.world().scenes.registerScene(
        "Game", [art](engine::Scene& scene) { buildGameScene(scene, *art); });
}

void GameSetup::boot() {
    Boot::Execute();
    engine_->world().scenes.loadScene("Game");
}

void GameSetup::bootNotice() {
    const art::Art* art = art_.get();
    engine::SceneManager& scenes = engine_->world().scenes;
    scenes.registerScene("Notice", [art](engine::Scene& scene) { buildNoticeScene(scene, *art); });
    scenes.loadScene("Notice");
}

std::vector<std::filesystem::path> GameSetup::requiredAssets() {
    return {"Lang/English.txt"};
}

}  // namespace game
