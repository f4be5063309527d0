// A replay written and read back is the same replay, and a broken file is refused with a message
// that names what is wrong.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <replay/ActionText.hpp>
#include <replay/ReplayFile.hpp>
#include <replay/Verify.hpp>

#include "ReplayTestSupport.hpp"

namespace {

// Each seed's game goes through writeReplay and readReplay and is compared twice: as a replay,
// then as text, by writing the replay just read once more. The second comparison shows that a file
// which is read and saved again does not change.
TEST(ReplayFile, a_written_replay_reads_back_as_itself) {
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        const replay::Replay game = replaytest::playedGame(seed);
        // playedGame stops as soon as a compound fits nowhere, so this makes sure that the round
        // trip covers a game of some length.
        ASSERT_GT(game.actions.size(), 20u);
        const replay::ReplayRead read = replay::readReplay(replay::writeReplay(game));
        // An assertion, because the lines below dereference the replay; on failure the reader's
        // own message is printed.
        ASSERT_TRUE(read.replay) << read.problem;
        EXPECT_EQ(*read.replay, game);
        EXPECT_EQ(replay::writeReplay(*read.replay), replay::writeReplay(game));
    }
}

// Covers a start that is not a fresh board: the state half way through a game becomes the start of
// a replay without actions, and only the start is compared.
TEST(ReplayFile, a_game_in_play_with_a_turned_pair_reads_back_as_itself) {
    replay::Replay game = replaytest::playedGame(5);
    // The start in the middle of a game: board, range, prices and the pair as they stand.
    rules::GameState state = game.start;
    // Plays the first half of the recorded actions, rounded down: of 41 actions, the first 20. The
    // events go unchecked because playedGame kept only actions the rules had accepted from this
    // same start.
    for (std::size_t i = 0; i < game.actions.size() / 2; ++i) {
        rules::Events events;
        rules::step(state, game.actions[i], events);
    }
    // Set by hand, since the state half way need not hold a turned pair. The two dice differ, so
    // swapping them on the way would show.
    state.compound = {{3, 4}, 2, 3};
    game.start = state;
    // The recorded actions belong to the old start and do not follow from the new one.
    game.actions.clear();
    const replay::ReplayRead read = replay::readReplay(replay::writeReplay(game));
    ASSERT_TRUE(read.replay) << read.problem;
    EXPECT_EQ(read.replay->start, game.start);
}

// Takes single actions through actionText and parseAction, without a file around them. The payouts
// are the two ends of the accepted range, 0 and 2147483647. The drop on column 0, row 4 and the
// hammer on column 4, row 0 would come back changed if one side took the row first.
TEST(ReplayFile, every_action_reads_back_as_itself) {
    const std::vector<rules::Action> actions = {
        rules::Action::drop({0, 4}),
        rules::Action::turn(),
        rules::Action::hammer({4, 0}),
        rules::Action::trash(),
        rules::Action::bomb(3),
        rules::Action::payout(0),
        rules::Action::payout(2147483647),
        rules::Action::restart(),
        rules::Action::spawn(rules::CompoundType::random),
    };
    for (const rules::Action& action : actions) {
        const replay::ParsedAction parsed = replay::parseAction(replay::actionText(action));
        ASSERT_TRUE(parsed.action) << replay::actionText(action) << ": " << parsed.problem;
        EXPECT_EQ(*parsed.action, action) << replay::actionText(action);
    }
}

// A valid file with one piece of it replaced.
std::string edited(const std::string& from, const std::string& to) {
    // Every call starts from the game of seed 3, so a case differs from a valid file only by its
    // edit. Only the first match is replaced.
    std::string text = replay::writeReplay(replaytest::playedGame(3));
    const std::size_t at = text.find(from);
    // An expectation, not an assertion, because gtest's fatal assertions need a function returning
    // void. When the piece is missing the failure is recorded and the text returned unedited, as
    // replace would throw at npos.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The problem is a fragment to look for in the reader's message, so it can leave out parts that
// depend on the game; the name labels a failure.
struct BrokenFile {
    const char* name;
    std::string text;
    const char* problem;
};

TEST(ReplayFile, a_broken_file_is_refused_naming_what_is_wrong) {
    // Puts one turn more than kMaxActions before the game's own actions: 262145 of them at the
    // limit of 262144. At four bytes each, comma included, they take about 1 MiB, well under the 4
    // MiB file limit, so it is the count that gets refused.
    const std::string manyActions = [] {
        std::string list;
        for (std::size_t i = 0; i <= replay::kMaxActions; ++i) {
            list += i ? ",\"t\"" : "\"t\"";
        }
        return edited("\"actions\":[", "\"actions\":[" + list + ",");
    }();
    // The edits rely on how writeReplay spells a file, with no space after a colon, and on
    // playedGame's values, such as the 100 coins it starts with. Faulty actions are inserted at
    // the front of the list, so their messages name actions[0] whatever the game holds.
    const BrokenFile cases[] = {
        {"empty", "", "empty"},
        {"blank", " \n\t", "empty"},
        {"not JSON", "format: 1", "not JSON: "},
        {"cut short", edited("\"result\"", "").substr(0, 300), "not JSON: "},
        {"not an object", "[1, 2]", "expected a replay (a JSON object), got an array"},
        {"no format", "{\"rules\":1}", "format: missing"},
        {"a later format", edited("\"format\":1", "\"format\":2"),
         "format: version 2 is not one this program reads (1)"},
        {"the format as text", edited("\"format\":1", "\"format\":\"1\""),
         "format: expected a whole number 0 to 2147483647, got a string"},
        {"other rules", edited("\"rules\":1", "\"rules\":7"),
         "rules: recorded under rules version 7; this program plays version 1"},
        {"coins as a fraction", edited("\"coins\":100", "\"coins\":1.5"),
         "start.coins: expected a whole number 0 to 2147483647, got a fraction"},
        {"negative coins", edited("\"coins\":100", "\"coins\":-1"),
         "start.coins: expected a whole number 0 to 2147483647, got -1"},
        {"coins past int", edited("\"coins\":100", "\"coins\":18446744073709551615"),
         "start.coins: expected a whole number 0 to 2147483647, got 18446744073709551615"},
        {"over as a number", edited("\"over\":false", "\"over\":0"),
         "start.over: expected true or false, got a number"},
        {"a short board row", edited("\"board\":[\"00000\"", "\"board\":[\"0000\""),
         "start.board[0]: expected 5 digits 0 to 7, got \"0000\""},
        {"a die past the top", edited("\"board\":[\"00000\"", "\"board\":[\"00900\""),
         "start.board[0]: expected 5 digits 0 to 7, got \"00900\""},
        {"a range past the top", edited("\"top\":7", "\"top\":9"),
         "start.range.top: expected a whole number 1 to 8, got 9"},
        {"an inverted range", edited("\"highest\":2", "\"highest\":0"),
         "start.range.highest: expected a whole number 1 to 7, got 0"},
        {"a bad seed", edited("\"seed\":\"", "\"seed\":\"x"),
         "start.random.seed: expected 16 hexadecimal digits, got \"x"},
        {"three dice waiting", edited("\"dice\":[", "\"dice\":[1,1,"),
         "start.compound.dice: expected no die, one or two, got "},
        {"no actions", edited("\"actions\":[", "\"moves\":["), "actions: missing"},
        {"an action as a number", edited("\"actions\":[", "\"actions\":[12,"),
         "actions[0]: expected an action as text, got a number"},
        {"an action off the board", edited("\"actions\":[", "\"actions\":[\"d57\","),
         "actions[0]: \"d57\": the tile is off the board (columns and rows 0 to 4)"},
        {"an unknown action", edited("\"actions\":[", "\"actions\":[\"q\","),
         "actions[0]: \"q\": not an action (d, t, h, x, b, p, r or s)"},
        {"a control byte in an action", edited("\"actions\":[", "\"actions\":[\"\\u0001\","),
         "actions[0]: \"?\": not an action"},
        {"a payout past int", edited("\"actions\":[", "\"actions\":[\"p2147483648\","),
         "actions[0]: \"p2147483648\": a payout is p and 0 to 2147483647 coins"},
        {"no result", edited("\"result\"", "\"outcome\""), "result: missing"},
        {"too many actions", manyActions, "actions: more than 262144 actions ("},
        {"too large", std::string(replay::kMaxFileBytes + 1, ' '), "larger than 4 MiB"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'),
         "nested deeper than 8 arrays and objects: not a replay"},
        {"deep inside a field",
         edited("\"over\":false",
                "\"note\":" + std::string(20, '[') + std::string(20, ']') + ",\"over\":false"),
         "nested deeper than 8"},
    };
    for (const BrokenFile& broken : cases) {
        const replay::ReplayRead read = replay::readReplay(broken.text);
        EXPECT_FALSE(read.replay) << broken.name;
        EXPECT_NE(read.problem.find(broken.problem), std::string::npos)
            << broken.name << ": " << read.problem;
        // A message may quote the file, yet it has to stay on one line.
        EXPECT_EQ(read.problem.find('\n'), std::string::npos) << broken.name;
    }
}

// The unknown field stands before the format, so the reader has to pass over it before it knows
// the version.
TEST(ReplayFile, fields_it_does_not_know_are_ignored) {
    const replay::ReplayRead read =
        replay::readReplay(edited("\"format\":1", "\"player\":\"A. N. Other\",\"format\":1"));
    ASSERT_TRUE(read.replay) << read.problem;
    // Playing seed 3 again gives the game that edited started from, so nothing else may have
    // changed.
    EXPECT_EQ(*read.replay, replaytest::playedGame(3));
}

// The root directory exists but is no regular file, so the two paths reach different refusals.
// Here the whole message is compared, not a fragment.
TEST(ReplayFile, what_is_not_a_regular_file_is_refused) {
    EXPECT_EQ(replay::readReplayFile("/nonexistent/replay.json").problem,
              "cannot be read: no such file");
    EXPECT_EQ(replay::readReplayFile("/").problem, "cannot be read: not a regular file");
}

}  // namespace
