// Helpers the game's tests share: boards written as text, a component that runs a test's check in
// every frame, and a test fixture with a started headless driver that records the sound effects.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/core/Component.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <game/board/GameManager.hpp>
#include <game/shared/SoundManager.hpp>

namespace gametest {

// Five rows of five characters, top row first: a digit is a die's value, '.' an empty tile.
using BoardText = std::array<std::string_view, 5>;

inline int valueAt(const BoardText& rows, int column, int row) {
    const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return c == '.' ? 0 : c - '0';
}

inline cli::BoardValues boardValues(const BoardText& rows) {
    cli::BoardValues values{};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            values[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                valueAt(rows, column, row);
        }
    }
    return values;
}

// The tile (column, row) of the running game's board.
inline game::GridTile& boardTile(int column, int row) {
    return *game::GameManager::instance->gridRowsContainer->gridRows[static_cast<std::size_t>(row)]
                ->tiles[static_cast<std::size_t>(column)];
}

// Whether every tile of the running game's board holds the value the text gives it.
inline testing::AssertionResult boardHolds(const BoardText& rows) {
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int value = boardTile(column, row).tileValue;
            if (value != valueAt(rows, column, row)) {
                return testing::AssertionFailure()
                       << "tile (" << column << ", " << row << ") holds " << value << ", not "
                       << valueAt(rows, column, row);
            }
        }
    }
    return testing::AssertionSuccess();
}

// Calls a test's function in every update. Made after the scene's own objects, so each call sees
// the frame's game updates done.
class FrameProbe : public engine::ComponentOf<FrameProbe> {
  public:
    std::function<void()> onUpdate;

    void update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
};

inline void addProbe(std::function<void()> onUpdate) {
    engine::Scene& scene = engine::World::current().scenes.active();
    scene.createObject("Probe").addComponent<FrameProbe>().onUpdate = std::move(onUpdate);
}

// A started game driven like a player (default seed, throwaway data folder). `sounds` lists the
// effects played since the game became idle after starting.
class DriverTest : public testing::Test {
  protected:
    void SetUp() override {
        driver.start();
        game::SoundManager::Instance->onPlayed =
            [this, forward = std::move(game::SoundManager::Instance->onPlayed)](int number) {
                sounds.push_back(number);
                if (forward) {
                    forward(number);
                }
            };
    }

    cli::GameDriver driver{cli::GameDriver::Options{}};
    std::vector<int> sounds;
};

}  // namespace gametest
