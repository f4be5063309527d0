// The screen-space part of the game scene: the display over the board (best score, score,
// coins) and the game-over popup.
#pragma once

namespace engine {
class Scene;
class UIImage;
}  // namespace engine

namespace game {

class GameOver;
class InGameGUI;

namespace art {
class Art;
}

// What the scene wires to other components: the display, the popup, and the pictures the bomb
// fades while it is dragged.
struct GameHud {
    InGameGUI* display = nullptr;
    GameOver* gameOver = nullptr;
    engine::UIImage* topBar = nullptr;
    engine::UIImage* cup = nullptr;
    engine::UIImage* coin = nullptr;
    engine::UIImage* trashCoin = nullptr;
    engine::UIImage* hammerCoin = nullptr;
};

GameHud buildGameHud(engine::Scene& scene, const art::Art& art);

}  // namespace game
