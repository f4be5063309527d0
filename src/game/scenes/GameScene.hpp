// The game scene as the scene designer lays it out: camera, controller, board template tile at
// the board's top-left corner, rows container, frame line, the compound at its spawn spot with
// the rotate indicator, the bomb's place, the display over the board and the game-over popup,
// with every reference wired.
#pragma once

#include <optional>

#include <game/board/BoardLayout.hpp>
#include <rules/Daily.hpp>

namespace engine {
class Scene;
}

namespace game {

namespace art {
class Art;
}

struct GameSettings;

// World layout of the scene (units; the board's centre is the origin).
namespace GameLayout {
using BoardLayout::kFirstTileX;
using BoardLayout::kFirstTileY;
using BoardLayout::kTileSpacing;
inline constexpr float kCameraY = -0.6f;  // the board sits above the screen's centre
inline constexpr float kSpawnSpotY = -3.2f;
inline constexpr float kBombPlaceX = -1.9f;
}  // namespace GameLayout

// How the scene's first game begins.
struct GameSceneStart {
    // The loading overlay covers the scene and starts the first game after its timeline;
    // without it the first game starts in the scene's first frame.
    bool loadingOverlay = false;
    // The first game resumes the one kept in the data folder, if any (see SavedGameKeeper).
    bool resume = false;
    // The first game is this date's daily game, over the normal first game.
    std::optional<rules::Date> daily;
};

void buildGameScene(engine::Scene& scene, const art::Art& art, const GameSettings& settings,
                    const GameSceneStart& start);

}  // namespace game
