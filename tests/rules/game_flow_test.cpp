// A game from start to end: what a spawn draws, the game over with its payout, the restart, the
// same game from the same seed, and the pure form of `step` agreeing with the one in place.
#include <climits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <rules/Game.hpp>

#include "RulesTestSupport.hpp"

using rules::Action;
using rules::Tile;
using rulestest::boardOf;

namespace {

// Full but for (4, 4), with no group anywhere; a 3 dropped there merges with nothing.
const rulestest::BoardText kAllButOne{"12121", "21212", "12121", "21212", "1212."};

// The first free placement in reading order, unturned: a plain player with no choices.
std::optional<Tile> firstFreePlacement(const rules::GameState& state) {
    // A single die needs just its own tile, so the second tile is looked at only for size 2, where
    // it must be on the board and empty.
    for (int index = 0; index < rules::kTileCount; ++index) {
        const Tile tile = Tile::at(index);
        const Tile second = rules::Compound::second(tile, state.compound.turn);
        if (state.board.empty(tile) &&
            (state.compound.size < 2 || (second.onBoard() && state.board.empty(second)))) {
            return tile;
        }
    }
    // Nothing fits in the current turn. For a pair this doesn't mean the game is over: another
    // turn may still have room, which is why `play` turns the compound and tries again.
    return std::nullopt;
}

// The compounds a seed deals to the plain player over `drops` drops, restarting after each game
// over; the state it ends in.
struct Dealt {
    std::vector<rules::Compound> compounds;
    rules::GameState end;
};

// Each pass of the loop makes exactly one step: a restart if the game is over, else a drop, else a
// turn. Restarts and turns use up passes too, so `drops` is an upper limit on the dice placed, not
// their exact number.
Dealt play(std::uint64_t seed, int drops) {
    Dealt dealt;
    rules::GameState state = rules::newGame({}, seed, 100);
    rules::Events events;
    rules::step(state, Action::spawn(rules::CompoundType::single), events);
    // The restart replaces the single die just spawned, so the list starts with the compound the
    // restart deals and the forced single is never recorded.
    rules::step(state, Action::restart(), events);
    dealt.compounds.push_back(state.compound);
    for (int i = 0; i < drops; ++i) {
        if (state.over) {
            rules::step(state, Action::restart(), events);
        } else if (const std::optional<Tile> tile = firstFreePlacement(state)) {
            rules::step(state, Action::drop(*tile), events);
        } else {
            rules::step(state, Action::turn(), events);
        }
        EXPECT_TRUE(events.accepted());
        // Turns deal nothing, and neither does a drop that ends the game, so only steps that
        // report a spawn add to the list.
        if (events.spawned) {
            dealt.compounds.push_back(events.next);
        }
    }
    dealt.end = state;
    return dealt;
}

}  // namespace

TEST(GameFlow, a_new_game_waits_for_its_first_compound_with_both_prices_at_the_start) {
    rules::Settings settings;
    // 30 differs from the default start price of 20 that the restart test sees, so the two price
    // checks show that the setting is really read.
    settings.startPrice = 30;
    const rules::GameState state = rules::newGame(settings, 42, 100);
    EXPECT_EQ(state.settings, settings);
    // Equality with a fresh generator of the same seed shows that creating a game draws nothing;
    // the first draw belongs to the first spawn.
    EXPECT_EQ(state.random, rules::Random(42));
    EXPECT_EQ(state.coins, 100);
    EXPECT_EQ(state.hammerPrice, 30);
    EXPECT_EQ(state.trashPrice, 30);
    EXPECT_TRUE(state.compound.empty());
    EXPECT_EQ(state.board, rules::Board{});
    EXPECT_FALSE(state.over);
}

TEST(GameFlow, a_spawn_offers_a_pair_only_when_its_type_the_draw_and_the_board_allow_it) {
    struct Case {
        const char* what;
        int pairPercentage;
        rulestest::BoardText board;
        Action action;
        // Whether at least one of the seeds tried gives a pair, and whether at least one gives a
        // single die.
        bool pairsSeen, singlesSeen;
    };
    const rulestest::BoardText empty{".....", ".....", ".....", ".....", "....."};
    // A checkerboard: 12 tiles are empty, but each one's neighbours along rows and columns all
    // hold a die, so a pair has nowhere to go while a single die has plenty of room.
    const rulestest::BoardText isolated{"1.1.1", ".1.1.", "1.1.1", ".1.1.", "1.1.1"};
    const Action single = Action::spawn(rules::CompoundType::single);
    const Action random = Action::spawn(rules::CompoundType::random);
    const Case cases[] = {
        {"a single spawn", 100, empty, single, false, true},
        {"a random spawn at 100", 100, empty, random, true, false},
        {"a random spawn at 67", 67, empty, random, true, true},
        {"a random spawn at 0: the draw of 0 still passes", 0, empty, random, true, true},
        {"a random spawn at a negative percentage", -1, empty, random, false, true},
        {"a random spawn with no two empty tiles side by side", 100, isolated, random, false, true},
        {"the restart at 100", 100, empty, Action::restart(), true, false},
    };
    for (const Case& c : cases) {
        rules::Settings settings;
        settings.pairPercentage = c.pairPercentage;
        bool pairsSeen = false;
        bool singlesSeen = false;
        // The row at 0 percent sets the number of seeds: only a draw of exactly 0 gives a pair
        // there, so a short run could easily miss it. The other rows expect the same result from
        // any large number of seeds.
        for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
            rules::GameState state = rules::newGame(settings, seed, 100);
            // The board is put in after the game is made and before the step, since the spawn
            // judges the room for a pair from the board it finds.
            state.board = boardOf(c.board);
            rules::Events events;
            rules::step(state, c.action, events);
            ASSERT_TRUE(events.spawned) << c.what;
            pairsSeen |= state.compound.size == 2;
            singlesSeen |= state.compound.size == 1;
            // Both dice of a pair come from the value draw, which doesn't repeat the previous
            // value while the range holds more than one, so a pair of equal dice would mean that
            // rule was skipped.
            if (state.compound.size == 2) {
                ASSERT_NE(state.compound.value(0), state.compound.value(1)) << c.what;
            }
        }
        EXPECT_EQ(pairsSeen, c.pairsSeen) << c.what;
        EXPECT_EQ(singlesSeen, c.singlesSeen) << c.what;
    }
}

TEST(GameFlow, a_spawn_that_finds_no_empty_tile_ends_the_game_and_pays_twice_a_quarter_score) {
    struct Case {
        int score, paid;
    };
    // The quarter is rounded down before it is doubled: 7 gives 1 and pays 2, where doubling first
    // would give 14 / 4 = 3. Likewise 103 gives 25 and pays 50, not 51. A score of 0 still ends
    // the game but pays nothing.
    const Case cases[] = {{0, 0}, {7, 2}, {8, 4}, {103, 50}};
    for (const Case& c : cases) {
        rules::GameState state = rulestest::playing(boardOf(kAllButOne), rulestest::single(3));
        state.score = c.score;
        rules::Events events;
        rules::step(state, Action::drop({4, 4}), events);
        ASSERT_TRUE(events.accepted());
        // With no merge the drop frees no tile, so the board is full when the next spawn looks for
        // room. That is what ends the game here.
        EXPECT_TRUE(events.cascade.merges.empty());
        EXPECT_TRUE(events.gameOver) << c.score;
        EXPECT_TRUE(state.over);
        EXPECT_EQ(events.coinsPaid, c.paid) << c.score;
        EXPECT_EQ(state.coins, 100 + c.paid) << c.score;
        EXPECT_FALSE(events.spawned);
        EXPECT_TRUE(state.compound.empty());
        EXPECT_EQ(state.score, c.score) << "the score keeps its final value";
    }
}

TEST(GameFlow, one_empty_tile_is_enough_for_another_single_die) {
    rules::Settings settings;
    settings.pairPercentage = 100;
    // Two tiles are empty: (4, 4), which the drop fills, and one in the middle row. After the drop
    // a single tile is left, so even at 100 percent the spawn must fall back from a pair to a
    // single die.
    rules::GameState state = rulestest::playing(
        boardOf({"12121", "21212", "1.121", "21212", "1212."}), rulestest::single(3), settings);
    rules::Events events;
    rules::step(state, Action::drop({4, 4}), events);
    ASSERT_TRUE(events.accepted());
    EXPECT_FALSE(state.over);
    EXPECT_TRUE(events.spawned);
    EXPECT_EQ(state.compound.size, 1);
}

TEST(GameFlow, a_restart_after_a_game_over_clears_the_game_and_keeps_the_coins) {
    rules::GameState state = rulestest::playing(boardOf(kAllButOne), rulestest::single(3));
    // These five values all differ from those of a new game, so each check after the restart fails
    // if its field is not reset.
    state.score = 103;
    state.merges = 9;
    state.bombs = 2;
    state.hammerPrice = 95;
    state.trashPrice = 70;
    rules::Events events;
    rules::step(state, Action::drop({4, 4}), events);
    ASSERT_TRUE(state.over);
    // Read after the game over, so the payout of 50 for a score of 103 is already included and
    // must survive the restart as well.
    const int coins = state.coins;

    rules::step(state, Action::restart(), events);
    ASSERT_TRUE(events.accepted());
    EXPECT_FALSE(state.over);
    EXPECT_EQ(state.board, rules::Board{});
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.merges, 0);
    EXPECT_EQ(state.bombs, 0);
    EXPECT_EQ(state.hammerPrice, 20);
    EXPECT_EQ(state.trashPrice, 20);
    EXPECT_EQ(state.coins, coins);
    EXPECT_EQ(state.range.highest, state.range.start);
    EXPECT_TRUE(events.spawned);
    EXPECT_FALSE(state.compound.empty());
    // The range starts at 1 to 2, so a larger value would mean the restart drew before it reset
    // the range.
    EXPECT_LE(state.compound.value(0), 2) << "the range is back at its start";
}

TEST(GameFlow, a_spawn_on_an_ended_game_pays_no_second_time) {
    rules::GameState state = rulestest::playing(boardOf(kAllButOne), rulestest::single(3));
    state.score = 103;
    rules::Events events;
    rules::step(state, Action::drop({4, 4}), events);
    ASSERT_TRUE(state.over);
    // Copied after the payout, so the comparison below covers the coins, the score and the random
    // generator: the extra spawn may neither pay nor draw.
    const rules::GameState ended = state;

    rules::step(state, Action::spawn(rules::CompoundType::single), events);
    // The same events object reported the payout of the drop, so 0 also shows that a step clears
    // what the previous one left in it.
    EXPECT_EQ(events.coinsPaid, 0);
    EXPECT_EQ(state, ended);
}

TEST(GameFlow, a_game_over_payout_never_takes_the_coins_past_the_largest_count) {
    rules::GameState state =
        rulestest::playing(boardOf(kAllButOne), rulestest::single(3), {}, INT_MAX - 10);
    state.score = 103;
    rules::Events events;
    rules::step(state, Action::drop({4, 4}), events);
    ASSERT_TRUE(state.over);
    // The full payout would be 50, but only 10 fit below INT_MAX. The coins stop there instead of
    // overflowing, and the event reports the 10 really added, not the 50 earned.
    EXPECT_EQ(state.coins, INT_MAX);
    EXPECT_EQ(events.coinsPaid, 10);
}

TEST(GameFlow, the_same_seed_deals_the_same_game_and_other_seeds_other_games) {
    const Dealt first = play(7, 400);
    const Dealt again = play(7, 400);
    EXPECT_EQ(first.end, again.end);
    EXPECT_EQ(first.compounds, again.compounds);
    // Guards against an empty comparison: two runs that dealt next to nothing would agree as well.
    EXPECT_GT(first.compounds.size(), 300u);

    std::vector<std::vector<rules::Compound>> others;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        std::vector<rules::Compound> dealt = play(seed, 30).compounds;
        // Each list is compared with all earlier ones and stored only afterwards; stored first, it
        // would be compared with itself and fail.
        for (const std::vector<rules::Compound>& other : others) {
            EXPECT_NE(dealt, other) << "seed " << seed;
        }
        others.push_back(std::move(dealt));
    }
}

TEST(GameFlow, a_step_on_a_copy_and_a_step_in_place_agree) {
    // Every kind of action, refused ones among them, on three forms of one game.
    rules::GameState inPlace = rules::newGame({}, 11, 200);
    rules::StepResult reused{inPlace, {}};
    rules::GameState pure = inPlace;
    rules::Events events;
    // Runs one action through all three forms and compares them. `pure` moves on only at the end,
    // by taking the copied result, so all three enter the next action with equal states.
    const auto compare = [&](const Action& action) {
        const rules::GameState kept = pure;
        rules::step(inPlace, action, events);
        rules::step(reused, action);
        const rules::StepResult copied = rules::step(pure, action);
        EXPECT_EQ(pure, kept) << "the copy's argument is left as it was";
        EXPECT_EQ(copied.state, inPlace);
        EXPECT_EQ(reused.state, inPlace);
        rulestest::expectSameEvents(copied.events, events);
        rulestest::expectSameEvents(reused.events, events);
        pure = copied.state;
    };
    compare(Action::spawn(rules::CompoundType::single));
    compare(Action::restart());
    for (int i = 0; i < 300; ++i) {
        // Five passes in ten drop or restart; the others are spread between them, so tools and
        // turns meet boards at many stages. The action is chosen from `inPlace` alone, which
        // serves for all three because their states are equal.
        switch (i % 10) {
            case 3:
                compare(Action::turn());
                break;
            case 5:
                // On 25 tiles, i = 5, 15, 25, 35 and 45 give tiles 5, 15, 0, 10 and 20, and then
                // the cycle repeats. Some are empty when hit, which brings in refused actions.
                compare(Action::hammer(Tile::at(i % rules::kTileCount)));
                break;
            case 7:
                compare(Action::trash());
                break;
            case 8:
                compare(Action::bomb(i % rules::kBoardSize));
                break;
            case 9:
                compare(Action::payout(i));
                break;
            default:
                if (inPlace.over) {
                    compare(Action::restart());
                } else if (const std::optional<Tile> tile = firstFreePlacement(inPlace)) {
                    compare(Action::drop(*tile));
                }
        }
    }
    // Shows that the run really played and scored, rather than comparing a long series of
    // refusals.
    EXPECT_GT(inPlace.score, 0);
}
