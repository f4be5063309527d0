// The next compound: one die or a pair, and the end of the game when the board is full.
#include <memory>
#include <utility>

#include <engine/core/Scene.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/DiceCompoundSpawner.hpp>
#include <game/screens/GameOver.hpp>

#include "GameSceneFixture.hpp"
#include "GameTestSupport.hpp"

namespace {

// Checks how many dice a new compound gets and when a respawn ends the game. A test writes the
// tiles or the pair percentage, asks for a compound through respawn() and counts its dice: two for
// a pair, one for a single, none once the board is full. Compound and spawner are reached through
// their static instances, so the scene must be running before the helpers are used.
class SpawnerTest : public GameSceneTest {
  protected:
    void setValues(const gametest::BoardText& rows) {
        // Overwrites all 25 tiles, so nothing of the previous case remains.
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                tile(column, row).tileValue = gametest::valueAt(rows, column, row);
            }
        }
    }

    // Replaces the waiting compound and returns how many dice the new one has.
    std::size_t respawn(int type) {
        compound().RespawnDice(type);
        return compound().dices.size();
    }

    game::DiceCompound& compound() { return *game::DiceCompound::instance; }
    game::DiceCompoundSpawner& spawner() { return *game::DiceCompoundSpawner::instance; }
};

}  // namespace

TEST_F(SpawnerTest, a_pair_comes_only_where_two_neighbouring_tiles_are_empty) {
    struct Case {
        const char* name;
        gametest::BoardText board;
        bool pair;
    };
    const Case cases[] = {
        {"isolated empty tiles", {".1212", "12.21", "21212", "1.121", "2121."}, false},
        {"two empty tiles touching at a corner",
         {"12121", "2.212", "12.21", "21212", "12121"},
         false},
        {"two empty tiles side by side", {"12121", "21212", "12..1", "21212", "12121"}, true},
        {"two empty tiles one above the other",
         {"12121", "21212", "1212.", "2121.", "12121"},
         true},
    };
    // At 100 the draw always lets a pair through, so the board alone decides: in the corner case
    // the empty tiles (1, 1) and (2, 2) share no edge and one die comes.
    manager().spawnerCompoundPercentage = 100;
    for (const Case& c : cases) {
        setValues(c.board);
        EXPECT_EQ(spawner().DoubleSpotAvailable(), c.pair) << c.name;
        EXPECT_EQ(respawn(game::GameManager::DOUBLE_DICE_TYPE), c.pair ? 2u : 1u) << c.name;
        EXPECT_FALSE(gameOverPopup().shown()) << c.name;
    }
}

TEST_F(SpawnerTest, the_pair_draw_always_allows_a_pair_at_100_and_never_below_0) {
    for (const auto& [percentage, dice] : {std::pair{100, 2u}, std::pair{-1, 1u}}) {
        manager().spawnerCompoundPercentage = percentage;
        // Repeated because the pair is drawn at random. The low value is -1, so nothing is pinned
        // for 0 itself.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(respawn(game::GameManager::DOUBLE_DICE_TYPE), dice) << percentage;
        }
    }
}

TEST_F(SpawnerTest, a_respawn_asking_for_a_single_gives_one_die_even_when_a_pair_may_come) {
    manager().spawnerCompoundPercentage = 100;
    EXPECT_EQ(respawn(game::GameManager::SINGLE_DICE_TYPE), 1u);
    // Under the same setting a random request brings a pair, so the single die above came from the
    // type asked for.
    EXPECT_EQ(respawn(game::GameManager::RANDOM_DICE_TYPE), 2u);
}

TEST_F(SpawnerTest, the_game_ends_only_when_no_tile_is_empty) {
    setValues({"12121", "21212", "12121", "21212", "1212."});
    EXPECT_EQ(respawn(game::GameManager::DOUBLE_DICE_TYPE), 1u);
    EXPECT_FALSE(gameOverPopup().shown());

    // Fills the last empty tile, column 4 of row 4, so not even a single die has a place.
    tile(4, 4).tileValue = 1;
    EXPECT_EQ(respawn(game::GameManager::DOUBLE_DICE_TYPE), 0u);
    EXPECT_TRUE(gameOverPopup().shown());
}

// The scene's first compound comes before the first game starts.
class SceneStartTest : public GameSceneTest {
  protected:
    // Leaves out the fixture's own start, so the test can set the percentage between boot() and
    // the first frame.
    void SetUp() override {}
};

TEST_F(SceneStartTest, the_compound_at_scene_start_is_a_single_die_whatever_the_draw) {
    engine_ = std::make_unique<engine::Engine>();
    setup_ = std::make_unique<game::GameSetup>(*engine_);
    setup_->boot();
    scene().find("GUIManager")->setActive(false);
    manager().spawnerCompoundPercentage = 100;
    runFrames(1);
    EXPECT_EQ(game::DiceCompound::instance->dices.size(), 1u);
}
