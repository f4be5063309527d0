// The screen-space part of the game scene: the display over the board (best score, score,
// coins) and the game-over popup.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class GameOver;
class InGameGUI;

namespace art {
class Art;
}

struct GameHud {
    InGameGUI* display = nullptr;
    GameOver* gameOver = nullptr;
};

GameHud buildGameHud(engine::Scene& scene, const art::Art& art);

}  // namespace game
