/*
 * Checks the board as live scene objects: how the grid and camera are set up, how a restart or a
 * clear empties it, and how tiles store values and directions or are looked up. Most tests take
 * the fixture's scene, put dice on tiles by hand and call the manager, a tile or a finder
 * directly, without playing a move. The grid, the compound and the dice range are reached through
 * shared instances, so a change made through one object is read back through another. Where dice
 * are to be destroyed, a frame is run before their references are checked. The last test builds an
 * engine of its own, because its environment has to be set first.
 */
#include <glm/geometric.hpp>

#include <engine/core/Scene.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/BoxCollider2D.hpp>
#include <engine/render/Screen.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/FindNearestTile.hpp>
#include <game/board/TileFinder.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <rules/Cascade.hpp>
#include <rules/ValueRange.hpp>

#include "GameSceneFixture.hpp"

using game::GridTile;
using Direction = game::GridTile::FindDirection;

namespace {

// A die object placed on a tile, as a drop leaves it.
game::Dice& placeDie(engine::Scene& scene, GridTile& tile, int value) {
    engine::GameObject& object = scene.createObject("Dice");
    object.tag = "Dice";
    auto& dice = object.addComponent<game::Dice>();
    dice.diceValue = value;
    // A tile holds the die and its value in separate fields, so both are set here. Setting one
    // alone would leave a tile whose fields disagree, which one of the tests below does on
    // purpose.
    tile.placedDice = engine::Ref<game::Dice>(dice);
    tile.tileValue = value;
    return dice;
}

}  // namespace

TEST_F(GameSceneTest, the_board_is_built_from_the_template_tile_row_by_row) {
    EXPECT_EQ(game::GridMap::instance->tiles.size(), 25u);
    // The template must not survive under its own name, or the scene would hold a tile that is not
    // part of the grid.
    EXPECT_EQ(scene().find("FirstTile"), nullptr);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            GridTile& t = tile(column, row);
            EXPECT_EQ(t.tileIndex, column);
            EXPECT_EQ(t.rowIndex, row);
            // Tile names carry only the column, so every row has its own Tile_3; the parent's name
            // tells the rows apart. Looking a tile up by name alone is therefore ambiguous.
            EXPECT_EQ(t.gameObject().name, "Tile_" + std::to_string(column));
            EXPECT_EQ(t.transform().parent()->gameObject().name, "Row_" + std::to_string(row));
            EXPECT_TRUE(t.isEmpty());
        }
    }
    // Tiles stand 0.9 apart around the origin, which is the centre of tile (2, 2). Column 4 is two
    // steps right, 1.8, and row 4 two steps down, -1.8.
    const glm::vec3 corner = tile(4, 4).transform().position();
    const glm::vec3 topMiddle = tile(2, 0).transform().position();
    EXPECT_LT(glm::distance(corner, glm::vec3(1.8f, -1.8f, 0.0f)), 1e-5f);
    EXPECT_LT(glm::distance(topMiddle, glm::vec3(0.0f, 1.8f, 0.0f)), 1e-5f);
}

TEST_F(GameSceneTest, the_camera_fits_the_board_width_and_the_frame_is_sized_and_lifted) {
    // Tiles of 0.9 span 4.5 units; grown by 0.5 that is 5 units on a 1080 x 1920 screen.
    EXPECT_NEAR(manager().cam->orthographicSize, 0.5f * 5.0f * 1920.0f / 1080.0f, 1e-4f);
    // The frame takes the bare span of the tiles, 5 x 0.9 = 4.5, without the 0.5 that the camera's
    // width is grown by.
    const engine::Transform& frame = manager().lineFream->transform();
    EXPECT_NEAR(frame.localScale.x, 4.5f, 1e-5f);
    EXPECT_NEAR(frame.localScale.y, 4.5f, 1e-5f);
    EXPECT_NEAR(frame.localPosition.y, 0.0f, 1e-5f);  // placed at -1
    EXPECT_EQ(frame.localPosition.z, 0.0f);
}

TEST_F(GameSceneTest, calculateOrth_fits_the_width_on_portrait_and_the_height_on_landscape) {
    // One collider 4.1 wide: 4.6 after growth.
    engine::GameObject& box = scene().createObject("Box");
    box.addComponent<engine::BoxCollider2D>().size = {4.1f, 1.0f};
    // The tiles have to be switched off so that the box is the only thing measured; otherwise
    // their 4.5 units would outweigh its 4.1.
    for (const auto& ref : game::GridMap::instance->tiles) {
        ref->gameObject().setActive(false);
    }
    struct Case {
        int width, height;
        float expected;
    };
    // Portrait gives 2.3 x 1920 / 1080, about 4.09; landscape gives half the grown width, 2.3.
    for (const Case& c :
         {Case{1080, 1920, 0.5f * 4.6f * 1920.0f / 1080.0f}, Case{1920, 1080, 2.3f}}) {
        engine::Screen::setSize(c.width, c.height);
        EXPECT_NEAR(manager().calculateOrth(), c.expected, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(GameSceneTest, a_restart_resets_prices_and_bombs_keeps_the_camera_size_and_clears_tiles) {
    manager().HammerPrice = 70;
    manager().trashPrice = 45;
    manager().skillCount = 2;
    placeDie(scene(), tile(1, 1), 3);
    // Compared exactly further down, since a restart must leave the size alone and not work it out
    // anew.
    const float size = manager().cam->orthographicSize;
    // Moved off centre first, so that the restart is seen to bring the camera back to 0.
    manager().cam->transform().localPosition.x = 3.0f;

    manager().RestartGame(1);

    EXPECT_EQ(manager().HammerPrice, 20);
    EXPECT_EQ(manager().trashPrice, 20);
    EXPECT_EQ(manager().skillCount, 0);
    EXPECT_EQ(manager().cam->orthographicSize, size);
    EXPECT_EQ(manager().cam->transform().position().x, 0.0f);
    EXPECT_TRUE(tile(1, 1).isEmpty());
}

TEST_F(GameSceneTest, clearing_keeps_the_compound_dice_alive_and_destroys_the_others) {
    auto& compound = *game::DiceCompound::instance;
    game::Dice& left = placeDie(scene(), tile(0, 0), 1);
    game::Dice& right = placeDie(scene(), tile(1, 0), 2);
    game::Dice& other = placeDie(scene(), tile(3, 3), 4);
    // These two dice lie on tiles and belong to the compound at once. Clearing has to empty their
    // tiles yet leave the objects alive, because the compound still refers to them.
    compound.dices = {engine::Ref<game::Dice>(left), engine::Ref<game::Dice>(right)};
    // A Ref turns false once its object is destroyed, so the fate of each die can be asked
    // afterwards; the plain references above must not be used for that.
    engine::Ref<game::Dice> leftRef(left), rightRef(right), otherRef(other);
    game::DicePointHandler::instance->DiceScore = 5;

    manager().ClearGrid();
    runFrames(1);

    EXPECT_TRUE(leftRef);
    EXPECT_TRUE(rightRef);
    EXPECT_FALSE(otherRef);
    for (const auto& ref : game::GridMap::instance->tiles) {
        EXPECT_TRUE(ref->isEmpty());
        EXPECT_FALSE(ref->placedDice);
    }
    // The range falls from 5 back to its starting value 2, so clearing also undoes the widening
    // earned on the old board.
    EXPECT_EQ(game::DicePointHandler::instance->DiceScore, 2);
    EXPECT_EQ(game::DicePointHandler::instance->tempLastDiceScore, 0);
}

TEST_F(GameSceneTest, clearing_with_an_empty_compound_still_empties_every_tile) {
    // With no compound dice there is nothing to spare, and the clear must still reach every tile
    // instead of stopping at the empty list.
    game::DiceCompound::instance->dices.clear();
    engine::Ref<game::Dice> die(placeDie(scene(), tile(2, 2), 6));
    tile(4, 0).tileValue = 3;  // a value without a die
    manager().ClearGrid();
    runFrames(1);
    EXPECT_FALSE(die);
    EXPECT_TRUE(tile(2, 2).isEmpty());
    EXPECT_TRUE(tile(4, 0).isEmpty());
}

// The tile shows what the rules worked out and does not raise by itself: the merge brings the
// raised value and the range's new top.
TEST_F(GameSceneTest, IncreaseTileValue_shows_the_rules_raise_which_clamps_and_widens_one_step) {
    struct Case {
        int before, diceScore;
        // The return value and the stored value part only at the bomb value: from 8 the tile stays
        // at 8 while 9 is returned.
        int expectedTile, expectedReturn, expectedDiceScore;
    };
    // In the last case the tile goes from 6 to 7, far above the range's top of 3, yet the top
    // moves only to 4.
    const Case cases[] = {
        {2, 2, 3, 3, 3},  // a new highest value widens the range
        {2, 5, 3, 3, 5},  // below the range's top changes nothing
        {7, 7, 8, 8, 7},  // the bomb value; the range stops at the top value
        {8, 7, 8, 9, 7},  // already at the bomb value: stays, returns the unclamped value
        {6, 3, 7, 7, 4},  // widens by one step only
    };
    auto& range = *game::DicePointHandler::instance;
    for (const Case& c : cases) {
        // A rules range is set up for each case and raised once, which also updates its highest;
        // the order matters, as highestAfter must be read after raise.
        rules::ValueRange rulesRange;
        rulesRange.highest = c.diceScore;
        rules::Merge merge;
        merge.value = c.before;
        merge.raisedValue = rulesRange.raise(c.before);
        merge.highestAfter = rulesRange.highest;
        GridTile& t = tile(0, 0);
        t.tileValue = c.before;
        EXPECT_EQ(t.IncreaseTileValue(merge), c.expectedReturn) << "from " << c.before;
        EXPECT_EQ(t.tileValue, c.expectedTile) << "from " << c.before;
        // The scene's range is not reset between cases. The case before the last leaves it at 7
        // and the last expects 4, so the merge's top has to be copied in, even when it is lower.
        EXPECT_EQ(range.DiceScore, c.expectedDiceScore) << "from " << c.before;
    }
}

// A tile is told the direction of the step that found it and keeps the opposite, so the stored
// directions lead back toward the start.
TEST_F(GameSceneTest, SetFindDirection_stores_the_way_back) {
    const std::pair<Direction, Direction> cases[] = {
        {Direction::left, Direction::right}, {Direction::right, Direction::left},
        {Direction::top, Direction::bottom}, {Direction::bottom, Direction::top},
        {Direction::root, Direction::root},
    };
    for (const auto& [step, stored] : cases) {
        tile(1, 1).SetFindDirection(step);
        EXPECT_EQ(tile(1, 1).findDirection, stored);
    }
    // The loop ended on root, and root is what the tile must hold after a direction without an
    // opposite too.
    tile(1, 1).SetFindDirection(static_cast<Direction>(7));
    EXPECT_EQ(tile(1, 1).findDirection, Direction::root);
}

TEST_F(GameSceneTest, Reset_on_an_empty_tile_only_clears_its_fields) {
    GridTile& t = tile(3, 1);
    t.findDirection = Direction::top;
    t.isAnimationFinished = true;
    // The direction and the animation flag outlive this call on an empty tile, so code that needs
    // them fresh has to set them itself.
    t.Reset();
    EXPECT_EQ(t.tileValue, 0);
    EXPECT_FALSE(t.placedDice);
    EXPECT_EQ(t.findDirection, Direction::top);
    EXPECT_TRUE(t.isAnimationFinished);
}

// These lookups take column and row and return the grid's own tile, compared here by address; past
// an edge they return null, so the result must be tested before use.
TEST_F(GameSceneTest, the_tile_lookups_give_the_board_tile_next_door_and_none_past_the_edges) {
    using namespace game::TileFinder;
    EXPECT_EQ(FindTop(2, 1), &tile(2, 0));  // the tile above on screen
    EXPECT_EQ(FindBottomRight(3, 3), &tile(4, 4));
    EXPECT_EQ(FindLeft(3, 2), &tile(2, 2));
    EXPECT_EQ(FindLeft(0, 2), nullptr);
    EXPECT_EQ(FindBottom(2, 4), nullptr);
    EXPECT_EQ(FindTopRight(4, 1), nullptr);
}

TEST_F(GameSceneTest, the_nearest_tile_breaks_ties_by_list_order_and_has_no_distance_limit) {
    const auto& tiles = game::GridMap::instance->tiles;
    // The point lies far outside the board, down and to the right, and still gets the corner tile.
    // A caller that wants a limit has to compare the returned distance itself.
    const game::DistancedTile far = game::FindNearestTile::find({100.0f, -100.0f, 0.0f});
    EXPECT_EQ(far.tile, &tile(4, 4));
    EXPECT_NEAR(far.distance, glm::distance(glm::vec3(100, -100, 0), glm::vec3(1.8f, -1.8f, 0)),
                1e-3f);

    tile(2, 2).tileValue = 5;  // full tiles are found too; callers reject them
    EXPECT_EQ(game::FindNearestTile::find(tile(2, 2).transform().position()).tile, &tile(2, 2));

    // Two tiles exactly 1 unit either side of a point: the one listed first wins.
    GridTile& a = tile(0, 0);
    GridTile& b = tile(1, 0);
    for (auto [t, x] : {std::pair{&a, 10.0f}, std::pair{&b, 12.0f}}) {
        // Without a parent, a local position is also the world position, so the two tiles stand at
        // exactly 10 and 12.
        t->transform().setParent(nullptr, false);
        t->transform().localPosition = {x, 0.0f, 0.0f};
    }
    // Both distances are exactly 1, since these whole numbers have no rounding error in a float,
    // so this is a true tie.
    const game::DistancedTile tie = game::FindNearestTile::find({11.0f, 0.0f, 0.0f});
    // The test does not assume which of the two was listed first but asks the list, so it holds
    // for any order in which the grid is filled.
    const auto first =
        std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t == &a || t == &b; });
    EXPECT_EQ(tie.tile, *first);
    EXPECT_EQ(tie.distance, 1.0f);

    // With no tiles at all the result has no tile and an infinite distance; comparing that
    // distance with a limit already rejects it.
    game::GridMap::instance->tiles.clear();
    const game::DistancedTile none = game::FindNearestTile::find({0, 0, 0});
    EXPECT_FALSE(none.tile);
    EXPECT_TRUE(std::isinf(none.distance));
}

TEST_F(GameSceneTest, developer_keys_restart_clear_and_erase_progress) {
    manager().developerKeys = true;
    engine_->preferences().setInt("HIGHSCORE", 120);
    manager().HammerPrice = 45;
    placeDie(scene(), tile(0, 4), 2);
    // Both keys are pushed before a single frame, so one frame has to handle the two of them;
    // between them they erase the high score, reset the price and clear the tile.
    engine_->input().pushKey(engine::Key::D);
    engine_->input().pushKey(engine::Key::P);
    runFrames(1);
    EXPECT_FALSE(engine_->preferences().hasKey("HIGHSCORE"));
    EXPECT_EQ(manager().HammerPrice, 20);
    EXPECT_TRUE(tile(0, 4).isEmpty());
}

TEST(GameSceneOffline, without_network_the_price_step_is_30) {
    // Set before the engine and the game are built, so that the whole start runs with it. This is
    // why the test does not use the fixture.
    setenv("QUONTERRA_OFFLINE", "1", 1);
    {
        engine::Engine engine;
        // Declared after the engine and therefore destroyed before it, so the game's setup never
        // outlives the engine it was given.
        game::GameSetup setup(engine);
        setup.boot();
        // One frame is run after booting before the values are read.
        engine.frame(engine::kHeadlessFrameTime);
        EXPECT_EQ(game::GameManager::instance->trashPriceAdd, 30);
        EXPECT_EQ(game::GameManager::instance->spiderProbability, 80);
        EXPECT_EQ(game::GameManager::instance->spawnerCompoundPercentage, 67);
    }
    // Taken back so that later tests in the same process do not run offline.
    unsetenv("QUONTERRA_OFFLINE");
    // Leaving the block destroyed the setup and the engine, and the shared instances must then
    // read as empty, so the next test's game does not meet objects of this one.
    EXPECT_FALSE(game::GameManager::instance);
    EXPECT_FALSE(game::GridMap::instance);
}
