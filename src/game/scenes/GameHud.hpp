// The screen-space part of the game scene: the display over the board (best score, score,
// coins, the gear, the pause button, the tools and the store button under the board), the
// popups, the settings screen, the store, the dimming layer and the tutorial, and the screen
// manager over them. The builders at the end are shared by the screens' layouts.
#pragma once

#include <span>
#include <string>

#include <glm/vec2.hpp>

#include <engine/math/Color.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/TextRenderer.hpp>

namespace engine {
class Button;
class GameObject;
class Scene;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class FittedRow;
class GameOver;
class GUIManager;
class HammerOverlay;
class InGameGUI;
class MaskLayerController;
class PauseWindow;
class SettingsGUI;
class Store;
class TutorialGUI;

namespace art {
class Art;
}

// What the scene wires to other components: the display, the popup, the screens, and the
// pictures the bomb fades while it is dragged.
struct GameHud {
    InGameGUI* display = nullptr;
    HammerOverlay* hammerOverlay = nullptr;  // the display's UIMask; the scene gives its board
    GameOver* gameOver = nullptr;
    engine::UIImage* topBar = nullptr;
    engine::UIImage* cup = nullptr;
    engine::UIImage* coin = nullptr;
    engine::UIImage* trashCoin = nullptr;
    engine::UIImage* hammerCoin = nullptr;
    engine::GameObject* trashIcon = nullptr;  // the trash can's picture, which plays "eat"
    MaskLayerController* maskLayer = nullptr;
    TutorialGUI* tutorial = nullptr;
    SettingsGUI* settings = nullptr;
    Store* store = nullptr;
    PauseWindow* pause = nullptr;
};

GameHud buildGameHud(engine::Scene& scene, const art::Art& art);
// The screen manager over the display's screens; the scene creates it last (see its start).
GUIManager& addScreenManager(engine::Scene& scene, const GameHud& hud);

namespace layout {

// A line of text on a screen. With a key it shows that language table entry (else `fallback`);
// without one, whatever its screen sets. Either way it is kept within `maxWidth` (0: any width).
struct LabelStyle {
    float size = 48;
    engine::Color color{1, 1, 1, 1};
    engine::TextRenderer::Align align = engine::TextRenderer::Align::Center;
    int sortingOrder = 11;
    float maxWidth = 0;
};
engine::TextRenderer& label(engine::Scene& scene, engine::Transform& parent, const char* name,
                            glm::vec2 position, const LabelStyle& style, std::string key = {},
                            std::string fallback = {});

// A tinted pressable picture (a pill or a round button) of its sprite's size, with a white icon
// on it at `iconX`; the icon's image is `*iconImage` when asked for.
engine::Button& iconButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                           glm::vec2 position, const engine::SpriteRef& sprite, engine::Color color,
                           const engine::SpriteRef& icon, float iconX, int sortingOrder,
                           engine::UIImage** iconImage = nullptr);

// A screen's one main action: the large accent pill with its white icon on the left and its
// label, which shrinks only when it would not fit the pill.
engine::Button& mainButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                           glm::vec2 position, const art::Art& art, const engine::SpriteRef& icon,
                           std::string key, std::string fallback, int sortingOrder);
// A quieter action of a screen: `sprite` in the pale quiet tint, with its icon at `iconX` in the
// quiet icon tint.
engine::Button& quietButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                            glm::vec2 position, const engine::SpriteRef& sprite,
                            const engine::SpriteRef& icon, float iconX, int sortingOrder,
                            engine::UIImage** iconImage = nullptr);

// One label of a row: its object's name, its x on the row, and its language table entry.
struct Caption {
    const char* name;
    float x;
    const char* key;
    const char* english;
};
// The labels of a row at `position` under `parent`, fitted together (FittedRow) at the style's
// size in slots of the style's maxWidth: one size for all, a second line before a smaller size.
FittedRow& captionRow(engine::Scene& scene, engine::Transform& parent, const char* name,
                      glm::vec2 position, const LabelStyle& style,
                      std::span<const Caption> captions, bool growDown = true);

// A clear layer over the whole screen at `sortingOrder` that takes every press, so that none
// reaches a button drawn under it; `plain` is any picture (it is drawn fully transparent).
engine::GameObject& pressBlocker(engine::Scene& scene, engine::Transform& parent,
                                 const engine::SpriteRef& plain, int sortingOrder);

}  // namespace layout

}  // namespace game
