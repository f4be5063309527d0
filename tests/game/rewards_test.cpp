// Rewards seen: coins paid and spent fly between the counter and where they come from or go,
// the counter counts to the keeper's figure, the hammer breaks a die with a look and a sound of
// its own, and the trash can takes the discarded dice and shuts its lid.
#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <cli/GameView.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/ui/Button.hpp>
#include <game/art/Palette.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/dice/Dice.hpp>
#include <game/merge/ShatterEffect.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/tools/CoinCounter.hpp>
#include <game/tools/InGameGUI.hpp>
#include <game/tools/TrashFlight.hpp>

#include "GameTestSupport.hpp"

namespace {

using gametest::addProbe;
using gametest::boardValues;
using gametest::DriverTest;

game::InGameGUI& display() {
    return *game::InGameGUI::instance;
}
game::CoinCounter& counter() {
    return *display().coinCounter;
}
int coinsShown() {
    return std::stoi(display().coinsText->text);
}
int keeperCoins() {
    return game::ScoreHandler::instance->specialPoints;
}
engine::Scene& scene() {
    return engine::World::current().scenes.active();
}

// Where an object stands, in the units of the flying coins' layer.
glm::vec3 onFlightLayer(const engine::GameObject& object) {
    return counter().transform().inverseTransformPoint(object.transform().position());
}

// What the probe saw of the flying coins each frame: the figures on the label, the most coins in
// the air at once, and how close any came to a place.
struct FlightWatch {
    std::vector<int> shown;
    int mostFlying = 0;
    float closest = 1e9f;
};

void watchFlights(FlightWatch& watch, const engine::GameObject& place) {
    addProbe([&watch, &place] {
        watch.shown.push_back(coinsShown());
        int flying = 0;
        for (const engine::Ref<engine::UIImage>& coin : counter().coins) {
            if (coin->gameObject().activeSelf() && coin->transform().localScale.x > 0.0f) {
                ++flying;
                const float away = glm::distance(glm::vec2(onFlightLayer(coin->gameObject())),
                                                 glm::vec2(onFlightLayer(place)));
                watch.closest = std::min(watch.closest, away);
            }
        }
        watch.mostFlying = std::max(watch.mostFlying, flying);
    });
}

int coinsInTheAir() {
    return static_cast<int>(std::ranges::count_if(
        counter().coins, [](const auto& coin) { return coin->gameObject().activeSelf(); }));
}

}  // namespace

TEST_F(DriverTest, coins_paid_fly_to_the_counter_which_counts_up_to_the_keepers_figure) {
    FlightWatch watch;
    watchFlights(watch, *counter().counterIcon);
    game::GameManager::instance->payOut(100);
    // The keeper's figure changes at once; only the label moves.
    EXPECT_EQ(keeperCoins(), 200);
    EXPECT_EQ(coinsShown(), 100);
    driver.runSeconds(2.0);
    EXPECT_EQ(coinsShown(), 200);
    EXPECT_FALSE(counter().counting());
    EXPECT_EQ(coinsInTheAir(), 0);
    EXPECT_GE(watch.mostFlying, 3);
    EXPECT_LT(watch.closest, 40.0f);  // they land on the counter's coin
    EXPECT_TRUE(std::ranges::is_sorted(watch.shown));
    EXPECT_GT(std::set<int>(watch.shown.begin(), watch.shown.end()).size(), 5u)
        << "the label counts, it does not jump";
}

TEST_F(DriverTest, coins_spent_fly_from_the_counter_to_the_tool_which_counts_down) {
    struct Case {
        const char* tool;
        engine::Ref<engine::Button> game::InGameGUI::*button;
        engine::Ref<engine::Button> game::InGameGUI::*other;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"hammer", &game::InGameGUI::hammerButton, &game::InGameGUI::trashButton,
         [&] {
             driver.setBoard(boardValues({"3....", ".....", ".....", ".....", "....."}));
             driver.hammer(0, 0);
         }},
        {"trash", &game::InGameGUI::trashButton, &game::InGameGUI::hammerButton,
         [&] { driver.trash(); }},
    };
    // The probes of each case watch on through the later ones: each keeps its own record.
    std::array<FlightWatch, std::size(cases)> toTools, toOthers;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.tool);
        game::GameManager::instance->RestartGame(1);
        driver.setCoins(100);
        driver.runSeconds(1.0);
        ASSERT_EQ(coinsShown(), 100);
        FlightWatch& toTool = toTools[i];
        FlightWatch& toOther = toOthers[i];
        watchFlights(toTool, (display().*c.button)->gameObject());
        watchFlights(toOther, (display().*c.other)->gameObject());
        c.use();
        EXPECT_EQ(keeperCoins(), 80);
        driver.runSeconds(1.5);
        EXPECT_EQ(coinsShown(), 80);
        EXPECT_EQ(coinsInTheAir(), 0);
        EXPECT_GE(toTool.mostFlying, 2);
        EXPECT_LT(toTool.closest, 40.0f);
        EXPECT_GT(toOther.closest, 200.0f);
        EXPECT_TRUE(std::ranges::is_sorted(toTool.shown, std::greater<>()));
        EXPECT_GT(std::set<int>(toTool.shown.begin(), toTool.shown.end()).size(), 3u);
    }
}

TEST_F(DriverTest, flights_reuse_a_small_pool_of_coin_pictures_and_make_no_objects) {
    const std::vector<engine::Ref<engine::UIImage>> pool = counter().coins;
    driver.setNext({2});  // the trash brings one die for one
    driver.runSeconds(1.0);
    const std::size_t objects = scene().objectCount();
    // Changes on top of one another: each starts from the figure the label shows.
    for (const int coins : {100, 7, 250}) {
        game::GameManager::instance->payOut(coins);
        driver.runSeconds(0.3);
    }
    driver.trash();
    driver.runSeconds(2.0);
    EXPECT_EQ(coinsShown(), keeperCoins());
    EXPECT_EQ(counter().coins, pool);
    EXPECT_EQ(scene().objectCount(), objects);
}

TEST_F(DriverTest, a_payout_under_an_ad_card_is_counted_once_the_card_has_gone) {
    driver.runSeconds(1.0);  // the rewarded ad loads
    driver.openStore();
    driver.reward();
    driver.runSeconds(6.0);  // the rewarded card has granted its coins and is still up
    EXPECT_EQ(keeperCoins(), 200);
    EXPECT_EQ(coinsShown(), 100);
    EXPECT_EQ(coinsInTheAir(), 0);
    driver.closeAd();
    driver.runSeconds(0.5);
    EXPECT_GT(coinsInTheAir(), 0);
    driver.runSeconds(1.5);
    EXPECT_EQ(coinsShown(), 200);
}

TEST_F(DriverTest, a_new_game_shows_the_coins_at_once) {
    game::GameManager::instance->payOut(100);
    driver.runSeconds(0.3);
    ASSERT_TRUE(counter().counting());
    game::GameManager::instance->RestartGame(1);
    EXPECT_EQ(coinsShown(), 200);
    EXPECT_FALSE(counter().counting());
    EXPECT_EQ(coinsInTheAir(), 0);
}

TEST_F(DriverTest, the_hammer_breaks_a_die_with_its_own_look_and_sound_not_a_merges) {
    driver.setCoins(100);
    driver.setBoard(boardValues({".....", ".....", "..4..", ".....", "....."}));
    const engine::SpriteRef four = gametest::boardTile(2, 2).placedDice->spriteImage->sprite;
    sounds.clear();
    driver.hammer(2, 2);
    EXPECT_EQ(sounds, (std::vector<int>{7, 2}));  // the tool's press, then the hit
    std::vector<game::ShatterEffect*> hits;
    scene().findObjectsOfType(hits);
    ASSERT_EQ(hits.size(), 1u);
    const game::ShatterEffect& hit = *hits.front();
    EXPECT_EQ(hit.face->sprite, four);  // the broken die cracks, then bursts
    EXPECT_EQ(hit.shardColour(0), game::art::Palette::diceBody[3]);
    driver.runSeconds(0.3);
    for (std::size_t i = 0; i < hit.shards.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Color seen = hit.shards[i]->color, meant = hit.shardColour(i);
        EXPECT_GT(seen.a, 0.0f);
        EXPECT_EQ(glm::vec3(seen.r, seen.g, seen.b), glm::vec3(meant.r, meant.g, meant.b));
    }

    // A merge plays its chime and no hammer.
    driver.setBoard(boardValues({".....", ".....", "..44.", ".....", "....."}));
    driver.setNext({4});
    sounds.clear();
    driver.drop(2, 3);
    EXPECT_EQ(std::ranges::count(sounds, 9), 1);
    EXPECT_EQ(std::ranges::count(sounds, 2), 0);
}

TEST_F(DriverTest, the_trash_can_takes_the_discarded_dice_and_shuts_its_lid_as_they_vanish) {
    game::TrashFlight& flight = *display().trashFlight;
    driver.setNext({3, 5});
    std::set<const engine::Sprite*> discarded, flown;
    for (const engine::Ref<game::Dice>& die : game::DiceCompound::instance->dices) {
        discarded.insert(die->spriteImage->sprite.get());
    }
    float widestLid = 0.0f;
    std::vector<float> toCan;
    bool ate = false;
    addProbe([&] {
        widestLid = std::max(widestLid, flight.lid->transform().localEulerAngles.z);
        ate = ate || flight.can->getComponent<engine::ClipAnimation>()->playing() == "eat";
        for (const engine::Ref<engine::UIImage>& ghost : flight.ghosts) {
            if (ghost->gameObject().activeSelf()) {
                flown.insert(ghost->sprite.get());
                toCan.push_back(glm::distance(ghost->transform().position(),
                                              flight.can->transform().position()));
            }
        }
    });
    driver.trash();
    // The compound is replaced at once, as before: the copies fly meanwhile.
    EXPECT_EQ(cli::waitingDice().size(), 1u);
    driver.runSeconds(1.5);
    EXPECT_EQ(flown, discarded);
    EXPECT_FALSE(flight.flying());
    EXPECT_TRUE(ate);
    EXPECT_GT(widestLid, 30.0f);
    EXPECT_NEAR(flight.lid->transform().localEulerAngles.z, 0.0f, 1e-4f);
    ASSERT_GE(toCan.size(), 4u);
    EXPECT_LT(toCan.back(), toCan.front() / 4.0f);
}
