// The bomb: while a charge is held and the bomb is unlocked, the player drags it over the board;
// the row of tiles under it is lifted above a dimming mask, and releasing it there clears the
// row, scores the cleared values and uses the charge. Released elsewhere it flies back.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/math/Bounds.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/board/GridTile.hpp>
#include <game/board/ScreenView.hpp>

namespace game {

class ExplodeSkill : public engine::ComponentOf<ExplodeSkill> {
  public:
    static inline engine::Instance<ExplodeSkill> instance;

    engine::Ref<engine::GameObject> explosion;  // template placed on every cleared die's tile
    bool canRelease = false;
    engine::Ref<engine::GameObject> maskLayer;
    engine::Ref<engine::GameObject> rowGlow;  // drawn over the highlighted row
    engine::Ref<engine::GameObject> tip;
    // The first drag ever explains the bomb instead (GUIManager::ShowExplodeSkill); the game
    // scene wires it.
    std::function<void()> explainBomb;
    engine::Ref<engine::UIImage> cup;
    engine::Ref<engine::UIImage> coins;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::UIImage> trashImageCoins;
    engine::Ref<engine::UIImage> hammerImageCoins;
    engine::Ref<engine::TextRenderer> cupText;
    engine::Ref<engine::TextRenderer> coinText;
    engine::Ref<engine::TextRenderer> scoreText;
    engine::Ref<engine::TextRenderer> trashText;
    engine::Ref<engine::TextRenderer> HammerText;
    engine::Ref<engine::TextRenderer> skillCountText;
    engine::Ref<engine::UIImage> ScoreBG;
    engine::Ref<engine::UIImage> CoinBG;
    // The board's area: the bomb highlights and clears a row only while inside it (the open
    // box: its edges count as outside).
    engine::Bounds boardBox = engine::Bounds::fromMinMax({-3.0f, -2.0f, 0.0f}, {3.0f, 4.0f, 0.0f});

    glm::vec3 skillButtonStartPosition{0.0f};
    float dragOffset = 0.0f;
    float dragUpperOffsetPercentage = 10.0f;
    float dragUpperOffset = 0.0f;
    float grabMinDistance = 0.8f;
    float dragAnimationTime = 0.08f;
    std::vector<engine::Ref<GridTile>> AllRowTile;
    bool Moved = false;
    bool canDrag = false;
    glm::vec3 grabStartingMousePosition{0.0f};

    void awake() override { instance.claim(this); }
    void start() override;
    void update() override;

    // Hides (true) or brings back (false) the score, coin and tool displays.
    void hideAllUI(bool state);
    // Flies the bomb back to its start.
    void ResetCompoundPosition();
    // Shows the charges held as the game that earned them shows them once the last token has
    // landed: the token at the bomb's place and the bomb unlocked. For charges laid out with no
    // flight (a resumed game); with none held, the token and the badge are hidden.
    void ShowHeldCharges();
    // Carries what is kept in screen pixels (start point, grab point, lift) over to a new fit of
    // the camera; `before` is the view they were taken under.
    void onScreenRefit(const ScreenView& before);
    // Whether a bomb position lies inside the board box (edges count as outside).
    bool insideBoard(const glm::vec3& position) const;

  private:
    bool MouseNearTheCompound() const;
    void DragCompound();
    void AttentionAllRow();
    void PromoteAllRowLayer();
    void ReleaseSkill();
    void ResetAllRowLayer();
    void ResetSkillPosition();
};

}  // namespace game
