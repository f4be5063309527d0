// Switches the game scene between its portrait arrangement and its wide one (WideFraming) as the
// screen changes shape: on a wide screen the camera frames the board on the left, the waiting
// compound with the bomb's place and the trash can's path stand right of it, the display's top
// bar and tool bar over and under them, and the display's canvas lays out on the wide reference;
// back on a portrait screen everything returns to where the scene placed it. The world positions
// of the board never change: the camera moves.
//
// The switch waits until nothing is in hand or under way (no press or release, no drop, cascade,
// turn or flight of the compound, no bomb token flying, the bomb at its place), since those hold
// places of the old arrangement; until then the camera fits the old arrangement to the new
// screen. A screen that keeps its shape (the headless runs' portrait reference) never switches.
#pragma once

#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/UIAnchor.hpp>
#include <game/board/ScreenView.hpp>

namespace game {

class CameraManager;
class DiceCompound;
class ExplodeSkill;
struct GameHud;

namespace art {
class Art;
}

class WideLayout : public engine::ComponentOf<WideLayout> {
  public:
    // The wide arrangement, in the wide reference's pixels from its centre.
    static constexpr glm::vec2 kTopBar{520.0f, 400.0f};
    static constexpr glm::vec2 kToolBar{520.0f, -400.0f};
    static constexpr glm::vec2 kWaitingSpot{610.0f, 0.0f};

    // The world objects that make the waiting spot (its pad and ring, the compound's holder and
    // anchor, the dice spots, the bomb's place, the bomb token's landing point, the bomb badge):
    // moved together from the portrait spot to the wide one.
    std::vector<engine::Ref<engine::GameObject>> waitingSpot;
    glm::vec2 portraitSpot{0.0f};  // where the scene put the spot, in the world
    // The compound's path into the trash can: its start at the spot, a bend, its end at the can.
    std::vector<engine::Ref<engine::GameObject>> trashPath;
    engine::Ref<engine::GameObject> trashIcon;  // the can's picture on the tool bar

    engine::Ref<CameraManager> cameraKeeper;
    engine::Ref<DiceCompound> compound;
    engine::Ref<ExplodeSkill> bomb;
    engine::Ref<engine::Canvas> canvas;  // the display's
    engine::Ref<engine::UIAnchor> topBar;
    engine::Ref<engine::UIAnchor> toolBar;
    // The game-over popup's anchor: raised over the portrait spawn spot, centred when wide.
    engine::Ref<engine::UIAnchor> gameOver;

    static inline engine::Instance<WideLayout> instance;

    // Whether the wide arrangement is in place, and whether it is the one the screen's shape
    // asks for (false while a switch waits for the game to come to rest).
    bool wide() const { return wide_; }
    bool settled() const;

    void awake() override { instance.claim(this); }
    void start() override;
    void update() override;
    // Remembers the view drawn, which the values kept in screen pixels were last taken under.
    void lateUpdate() override;

  private:
    // Where an anchor pins its element.
    struct Pin {
        engine::UIAnchor::Horizontal horizontal = engine::UIAnchor::Horizontal::Center;
        engine::UIAnchor::Vertical vertical = engine::UIAnchor::Vertical::Middle;
        glm::vec2 offset{0.0f};
    };
    // The portrait arrangement as the scene built it.
    struct Kept {
        std::vector<glm::vec3> waitingSpot;
        std::vector<glm::vec3> trashPath;
        glm::vec2 reference{0.0f};
        Pin topBar, toolBar, gameOver;
    };

    // Whether nothing holds a place of the arrangement in use.
    bool atRest() const;
    void apply(bool wide);
    void placeTrashPath(const glm::vec3& spot);

    bool wide_ = false;
    Kept portrait_;
    ScreenView drawn_;
};

// Wires the layout to the game scene: the waiting spot's objects, the compound and its path into
// the trash can, the bomb, and the display's canvas, bars and popups. Each popup (the game-over
// and pause windows, the settings and the store) is also kept whole inside the screen, shrunk on
// a screen lower than its card.
void wireWideLayout(WideLayout& layout, const GameHud& hud, const art::Art& art,
                    std::initializer_list<engine::GameObject*> waitingSpot, DiceCompound& compound,
                    ExplodeSkill& bomb);

}  // namespace game
