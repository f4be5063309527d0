// The screen-space part of the game scene: the display over the board (best score, score,
// coins), the popups, the dimming layer and the tutorial, and the screen manager over them.
#pragma once

namespace engine {
class Scene;
class UIImage;
}  // namespace engine

namespace game {

class GameOver;
class GUIManager;
class InGameGUI;
class MaskLayerController;
class TutorialGUI;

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
    MaskLayerController* maskLayer = nullptr;
    TutorialGUI* tutorial = nullptr;
};

GameHud buildGameHud(engine::Scene& scene, const art::Art& art);
// The screen manager over the display's screens; the scene creates it last (see its start).
GUIManager& addScreenManager(engine::Scene& scene, const GameHud& hud);

}  // namespace game
