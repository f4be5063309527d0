// The game's own full-screen advertisements: an interstitial card with a tip that may be closed
// after 2 s, and a rewarded card that counts down 5 s and then grants its reward (closed
// earlier, it grants nothing). Each card lies on a dimming layer that takes every press, and
// while one is up the game underneath is paused. Also the thin house banner.
//
// The cards live on the advertising object, which survives scene changes, on a canvas of their
// own drawn over everything.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/platform/AdsService.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/UIAnchor.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class HouseAdCards : public engine::ComponentOf<HouseAdCards> {
  public:
    static inline engine::Instance<HouseAdCards> instance;

    enum class Card { None, Interstitial, Rewarded };

    // How long the interstitial keeps its close button locked, and how long the rewarded card
    // runs before it grants the reward, in seconds of game time.
    static constexpr double kInterstitialLock = 2.0;
    static constexpr double kRewardedLength = 5.0;
    // The coins a watched rewarded card grants; its ring shows them once earned.
    static constexpr int kRewardCoins = 100;
    // The house banner's strip, in reference pixels.
    static constexpr glm::vec2 kBannerSize{1040.0f, 120.0f};

    // What a shown card reports back to its ad.
    struct Hooks {
        std::function<void()> clicked;
        std::function<void()> earned;  // the rewarded card's end
        std::function<void()> closed;
    };

    // Hold the game under a shown card still and let it go again (the game controller's pause,
    // when a game scene is up); the advertising template wires them.
    std::function<void()> pauseGame;
    std::function<void()> resumeGame;

    // Layout: the dimming layer, one face per card with its buttons, the countdowns.
    engine::Ref<engine::GameObject> dimmer;
    engine::Ref<engine::GameObject> interstitialFace;
    engine::Ref<engine::Button> interstitialClose;
    engine::Ref<engine::Button> interstitialAction;
    engine::Ref<engine::GameObject> interstitialCloseIcon;
    engine::Ref<engine::TextRenderer> interstitialCountdown;  // on the locked close button
    engine::Ref<engine::GameObject> rewardedFace;
    engine::Ref<engine::Button> rewardedClose;
    engine::Ref<engine::Button> rewardedAction;
    engine::Ref<engine::TextRenderer> rewardedCountdown;  // the seconds left, large
    engine::Ref<engine::TextRenderer> rewardedCaption;
    engine::Ref<engine::TextRenderer> rewardedTitle;  // the offer, then that it was earned
    engine::Ref<engine::UIImage> rewardedRing;        // empties as the seconds run out
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::UIAnchor> bannerAnchor;

    std::string gamePageUrl;  // where the call to action leads

    void awake() override;
    void update() override;

    // Puts a card on screen; false (and nothing shown) while another card is up.
    bool open(Card card, Hooks hooks);
    Card shown() const { return card_; }
    // Seconds the card on screen has been up.
    double shownFor() const { return shownFor_; }
    // Whether the close button of the card on screen works now.
    bool closeWorks() const;
    // The card on screen's close and call-to-action buttons; null with no card up.
    const engine::Button* closeButton() const;
    const engine::Button* actionButton() const;

    // The house banner: a strip at `position`, until hidden.
    void showBanner(engine::ads::AdPosition position);
    void hideBanner();

  private:
    void refresh();
    void close();
    void click();

    Card card_ = Card::None;
    double shownFor_ = 0;
    bool earned_ = false;
    // The seconds the card's texts show (one less once earned); kNothingShown before they are
    // first set.
    static constexpr int kNothingShown = -2;
    int secondsShown_ = kNothingShown;
    Hooks hooks_;
};

}  // namespace game
