/*
 * Animates the coin figure: coins fly in when it rises and out to the bought object when it falls,
 * while the label counts along. countTo only notes the new target; update starts the animation
 * through begin once no ad card is up. target_ is the figure last asked for and shown_ the one on
 * the label, so an interrupted count goes on from what the player sees. The coins are a fixed pool
 * in which an inactive object is a free one: takeCoin activates it and land gives it back.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <game/board/GameManager.hpp>
#include <game/shared/NumberText.hpp>
#include <game/tools/CoinCounter.hpp>

namespace game {

namespace {

// A paid coin pops up where it appears, waits its turn, then flies to the counter.
constexpr double kPopSeconds = 0.18;
constexpr double kPaidFlightSeconds = 0.6;
constexpr double kSpentFlightSeconds = 0.45;
constexpr double kStagger = 0.08;  // between one coin's start and the next
// The least time a count takes, however few coins fly; a falling figure always uses it.
constexpr double kShortestCount = 0.35;
constexpr int kSpentFlights = 3;

// Where each paid coin pops up around the source, and how far its path bows to one side (a share
// of the flight's length): fixed, so that the flights draw nothing at random.
constexpr std::array<glm::vec2, 8> kScatter = {
    {{-70, 30}, {60, 60}, {0, -50}, {90, -20}, {-40, -80}, {-100, -10}, {30, 100}, {110, 40}}};
// The signs alternate, so coins that start one after the other bow to opposite sides.
constexpr std::array<float, 8> kBow = {0.22f, -0.18f, 0.3f, -0.26f, 0.14f, -0.1f, 0.34f, -0.3f};

// A point on the bowed path from `from` to `to` at progress t.
glm::vec3 bowed(glm::vec3 from, glm::vec3 to, float bow, float t) {
    const glm::vec3 along = to - from;
    // The path turned by a quarter, with its length kept, which makes bow a share of that length.
    // From (0, 0) to (100, 0) with bow 0.22 the control point is (50, 22), and the curve passes
    // (50, 11) at t = 0.5.
    const glm::vec3 side{-along.y, along.x, 0.0f};
    const glm::vec3 control = from + 0.5f * along + bow * side;
    const float u = 1.0f - t;
    return u * u * from + 2.0f * u * t * control + t * t * to;
}

// Without a game manager nothing holds the count back.
bool adCardUp() {
    return GameManager::instance &&
           GameManager::instance->pauseReasons().paused(PauseReason::AdCard);
}

}  // namespace

// Drops any count, waiting change and flying coins, and returns the coins to the pool. It also
// sets known_, after which countTo animates instead of jumping.
void CoinCounter::showNow(int figure) {
    count_.kill();
    engine::TweenManager& tweens = engine::TweenManager::current();
    for (const engine::Ref<engine::UIImage>& coin : coins) {
        if (coin) {
            tweens.killTweensOf(coin->gameObject());
            coin->gameObject().setActive(false);
        }
    }
    waiting_ = false;
    known_ = true;
    target_ = figure;
    shown_ = figure;
    setNumber(label, figure);
}

void CoinCounter::countTo(int figure, engine::Ref<engine::GameObject> spentOn) {
    // The first figure has nothing to count from, so it is shown at once.
    if (!known_) {
        showNow(figure);
        return;
    }
    // Compared with target_ and not shown_, so asking again for the same figure during a count
    // does not restart it.
    if (figure == target_) {
        return;
    }
    // A further call before begin replaces both the target and the object, so several changes made
    // under an ad card play as one.
    target_ = figure;
    spentOn_ = std::move(spentOn);
    waiting_ = true;
}

void CoinCounter::update() {
    if (waiting_ && !adCardUp()) {
        begin();
    }
}

void CoinCounter::begin() {
    waiting_ = false;
    count_.kill();
    const int from = shown_;
    const int to = target_;
    // Waiting changes can cancel out: with 100 shown, a call for 150 and then one for 100 leaves
    // nothing to animate.
    if (from == to) {
        return;
    }
    // Widened first, because the difference of two ints can overflow an int.
    const long long change = static_cast<long long>(to) - from;
    double delay = 0.0, length = kShortestCount;
    if (change > 0) {
        // One more coin for every 25 gained, between 3 and 6: a gain of 10 gives 3 coins, 50 gives
        // 4, and 100 or more gives 6.
        const int flights = static_cast<int>(std::clamp(2LL + change / 25, 3LL, 6LL));
        launchPaid(flights);
        // The count runs from the first coin's landing to the last one's.
        delay = kPopSeconds + kPaidFlightSeconds;
        // Six coins land over 5 * 0.08 = 0.4 s, which is used as it is; three land over 0.16 s, so
        // the minimum of 0.35 s applies.
        length = std::max(kShortestCount, kStagger * (flights - 1));
    } else if (spentOn_) {
        // Without an object to fly to, the figure counts down with no coins.
        launchSpent(kSpentFlights);
    }
    const engine::Ref<CoinCounter> self(this);
    count_ = engine::TweenManager::current()
                 .custom(gameObject(), length,
                         [self, from, change](float t) {
                             if (self) {
                                 self->write(from + static_cast<int>(std::llround(
                                                        static_cast<double>(change) * t)));
                             }
                         })
                 .delay(delay)
                 .ease(engine::Ease::OutQuad)
                 .onComplete([self, to] {
                     if (self) {
                         self->write(to);
                     }
                 });
}

// Each coin runs a single tween that covers both its pop and its flight. When the pool runs out,
// fewer coins fly, but the count keeps the length begin chose.
void CoinCounter::launchPaid(int flights) {
    const engine::Ref<CoinCounter> self(this);
    for (int i = 0; i < flights; ++i) {
        engine::UIImage* coin = takeCoin();
        if (!coin || !counterIcon) {
            return;
        }
        const std::size_t slot = static_cast<std::size_t>(i) % kScatter.size();
        const glm::vec3 start{payoutFrom + kScatter[slot], 0.0f};
        const float bow = kBow[slot];
        const auto whole = static_cast<float>(kPopSeconds + kPaidFlightSeconds);
        // The pop's share of the whole tween, 0.18 / 0.78 or about 0.23. The tween itself is
        // linear because each part applies its own easing.
        const auto pop = static_cast<float>(kPopSeconds) / whole;
        const engine::Ref<engine::UIImage> picture(coin);
        coin->transform().localPosition = start;
        // takeCoin has already activated the coin, so zero scale hides it until its staggered
        // start.
        coin->transform().localScale = glm::vec3(0.0f);
        engine::TweenManager::current()
            .custom(coin->gameObject(), whole,
                    [self, picture, start, bow, pop](float t) {
                        if (!self || !picture || !self->counterIcon) {
                            return;
                        }
                        engine::Transform& place = picture->transform();
                        if (t < pop) {
                            const float grown = engine::applyEase(engine::Ease::OutBack, t / pop);
                            place.localScale = glm::vec3(self->coinScale * grown);
                            return;
                        }
                        const float flown =
                            engine::applyEase(engine::Ease::InOutQuad, (t - pop) / (1.0f - pop));
                        place.localScale = glm::vec3(self->coinScale * (1.0f - 0.25f * flown));
                        // The counter's place is looked up at each step, so the path still ends
                        // there if the icon moves.
                        place.localPosition =
                            bowed(start, self->here(*self->counterIcon), bow, flown);
                    })
            .delay(kStagger * i)
            .ease(engine::Ease::Linear)
            .onComplete([self, picture] {
                if (self && picture) {
                    self->land(*picture, true);
                }
            });
    }
}

void CoinCounter::launchSpent(int flights) {
    const engine::Ref<CoinCounter> self(this);
    // The callbacks keep their own reference, since a later countTo can replace spentOn_ while
    // these coins are in the air.
    const engine::Ref<engine::GameObject> tool = spentOn_;
    for (int i = 0; i < flights; ++i) {
        engine::UIImage* coin = takeCoin();
        if (!coin || !counterIcon) {
            return;
        }
        const float bow = kBow[static_cast<std::size_t>(i) % kBow.size()];
        const engine::Ref<engine::UIImage> picture(coin);
        coin->transform().localScale = glm::vec3(0.0f);
        engine::TweenManager::current()
            .custom(coin->gameObject(), kSpentFlightSeconds,
                    [self, picture, tool, bow](float t) {
                        if (!self || !picture || !self->counterIcon || !tool) {
                            return;
                        }
                        engine::Transform& place = picture->transform();
                        place.localScale = glm::vec3(self->coinScale);
                        place.localPosition =
                            bowed(self->here(*self->counterIcon), self->here(*tool), bow, t);
                        // The coin is opaque for the first three quarters of its path and then
                        // fades: alpha is 0.5 at t = 0.875 and 0 at the end.
                        const float late = std::max(0.0f, (t - 0.75f) / 0.25f);
                        picture->color.a = 1.0f - late;
                    })
            .delay(kStagger * i)
            .ease(engine::Ease::InOutQuad)
            .onComplete([self, picture] {
                if (self && picture) {
                    self->land(*picture, false);
                }
            });
    }
}

engine::UIImage* CoinCounter::takeCoin() {
    for (const engine::Ref<engine::UIImage>& coin : coins) {
        if (coin && !coin->gameObject().activeSelf()) {
            // A spent coin ends fully transparent, so its alpha is restored before it is used
            // again.
            coin->color.a = 1.0f;
            coin->gameObject().setActive(true);
            return coin.get();
        }
    }
    return nullptr;
}

void CoinCounter::land(engine::UIImage& coin, bool bump) {
    coin.gameObject().setActive(false);
    if (!bump || !counterIcon) {
        return;
    }
    const engine::Ref<engine::GameObject> icon = counterIcon;
    // Coins can land 0.08 s apart while a bump lasts 0.18 s. Starting from iconScale and not from
    // the current scale keeps overlapping bumps from adding up.
    const float base = iconScale;
    engine::TweenManager::current().custom(*counterIcon, 0.18, [icon, base](float t) {
        if (icon) {
            // Half a sine wave: the icon grows to 1.22 times its base at the middle and is back at
            // its base at the end.
            const float swell = 0.22f * std::sin(std::numbers::pi_v<float> * t);
            icon->transform().localScale = glm::vec3(base * (1.0f + swell), base * (1.0f + swell),
                                                     icon->transform().localScale.z);
        }
    });
}

// Gives the object's place in this component's local space, the one the coins' positions are set
// in, flattened to z 0.
glm::vec3 CoinCounter::here(const engine::GameObject& object) const {
    glm::vec3 point = transform().inverseTransformPoint(object.transform().position());
    point.z = 0.0f;
    return point;
}

// Keeps shown_ in step with the label, which begin relies on when it takes over from a running
// count.
void CoinCounter::write(int figure) {
    if (figure != shown_) {
        shown_ = figure;
        setNumber(label, figure);
    }
}

}  // namespace game
