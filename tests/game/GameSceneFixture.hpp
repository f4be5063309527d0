// A headless engine with the game scene loaded and started (the board built, the camera fitted).
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/core/World.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/scenes/GameSetup.hpp>
#include <game/screens/GameOver.hpp>

class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { startGame(); }

    // The engine is made before the setup that is built on it. The closing frame lets what boot
    // created start, so a test finds the board ready.
    void startGame() {
        engine_ = std::make_unique<engine::Engine>();
        setup_ = std::make_unique<game::GameSetup>(*engine_);
        setup_->boot();
        runFrames(1);
    }

    // Every step has the same fixed length, so a test's timing follows from the number of frames
    // and not from the clock.
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->frame(engine::kHeadlessFrameTime);
        }
    }

    engine::Scene& scene() { return engine_->world().scenes.active(); }
    game::GameManager& manager() { return *game::GameManager::instance; }
    // The game-over popup the controller shows.
    game::GameOver& gameOverPopup() { return static_cast<game::GameOver&>(*manager().gameOver); }
    game::GridTile& tile(int column, int row) {
        return *manager()
                    .gridRowsContainer->gridRows[static_cast<std::size_t>(row)]
                    ->tiles[static_cast<std::size_t>(column)];
    }

    // Members are destroyed in reverse order of declaration, so at the end of a test the setup
    // goes while its engine still exists.
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::GameSetup> setup_;
};
