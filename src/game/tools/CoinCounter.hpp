// The in-game display's coin count as it changes: coins paid (a game over's payout, a rewarded
// advertisement, the first game's gift) fly as a few coin pictures from the middle of the screen
// to the counter, which counts up as they land; coins spent on a tool fly from the counter to the
// tool while it counts down. The score keeper's figure changes at once as always: only the number
// on the label moves. A change starts at the counter's next update, so that an advertisement card
// that the same step opens (a game over's interstitial) is seen first: while a card covers the
// screen, the change waits and is shown once the card has gone. The coin pictures are a small
// pool the scene makes once; a flight that finds none free just counts.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/tween/Tween.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class CoinCounter : public engine::ComponentOf<CoinCounter> {
  public:
    engine::Ref<engine::TextRenderer> label;          // the display's coin count
    engine::Ref<engine::GameObject> counterIcon;      // where paid coins land, spent ones leave
    std::vector<engine::Ref<engine::UIImage>> coins;  // the pool, children of this object
    glm::vec2 payoutFrom{0.0f, 0.0f};                 // where paid coins appear, in local units
    float coinScale = 0.75f;
    float iconScale = 1.0f;  // the counter icon's own scale, which a landing coin bumps

    // Shows `figure` at once: a count or flight under way ends there.
    void showNow(int figure);
    // Counts from what the label shows to `figure`, the keeper's new figure: paid coins fly to
    // the counter; spent ones fly to `spentOn` when given. A change to the figure already shown
    // or counted towards does nothing; before any figure was shown, it is shown at once.
    void countTo(int figure, engine::Ref<engine::GameObject> spentOn = {});

    int shown() const { return shown_; }
    // The figure the label shows or is counting towards.
    int target() const { return target_; }
    // A change is waiting to start, or the label is still counting.
    bool counting() const { return waiting_ || count_.running(); }

    // Starts a change, unless an advertisement card is up.
    void update() override;

  private:
    void begin();
    void launchPaid(int flights);
    void launchSpent(int flights);
    // A free picture of the pool, now shown; null when all are flying.
    engine::UIImage* takeCoin();
    void land(engine::UIImage& coin, bool bump);
    // Where an object stands, in this object's own units.
    glm::vec3 here(const engine::GameObject& object) const;
    void write(int figure);

    int shown_ = 0;
    int target_ = 0;
    bool known_ = false;  // a figure has been shown
    bool waiting_ = false;
    engine::Ref<engine::GameObject> spentOn_;
    engine::Tween count_;
};

}  // namespace game
