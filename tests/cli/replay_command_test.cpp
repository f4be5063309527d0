// `quonterra replay FILE` on replays the core bot made (`bot --core --replays DIR`): each agrees,
// and a broken or altered one exits 2 with one line that says what is wrong.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/support/Quonterra.hpp"
#include "support/TempFolder.hpp"

using testsupport::quonterra;

namespace {

// Binary mode hands back the bytes exactly as stored, which both the file comparison and the text
// replacement below depend on. A file that cannot be opened reads as an empty string, with no
// failure raised here.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program is started on it. Opening also truncates, so a shorter text leaves nothing of an
    // earlier one behind.
    std::ofstream(file, std::ios::binary) << text;
}

std::string lastLine(const std::string& text) {
    // Trailing newlines are skipped first: for "a\nb\n", end is 2 and start is 1, which gives "b".
    // With a single line start is npos, and the unsigned end - start wraps to end + 1: "ab\n" has
    // end 1 and a length of 2. Empty text gives an empty line.
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

TEST(ReplayCommand, every_game_of_the_core_bot_replays_to_its_recorded_end) {
    const testsupport::TempFolder folder("bot-replays");
    for (const char* player : {"greedy", "random"}) {
        // Each player writes to a folder of its own, because both runs number their files from
        // game-000001.
        const std::filesystem::path replays = folder / player;
        const testsupport::ProgramRun bot =
            quonterra({"bot", "--core", "--player", player, "--games", "6", "--seed", "21",
                       "--replays", replays.string()});
        // ASSERT ends the test here, since without the bot's files the loop below has nothing to
        // replay.
        ASSERT_TRUE(bot.exited(0)) << bot.ending() << bot.err;
        EXPECT_EQ(bot.out.rfind("games=6 player=", 0), 0u) << bot.out;
        for (int game = 1; game <= 6; ++game) {
            const std::filesystem::path file =
                replays / ("game-00000" + std::to_string(game) + ".json");
            const testsupport::ProgramRun run = quonterra({"replay", file.string()});
            ASSERT_TRUE(run.exited(0)) << file << ": " << run.ending() << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out.rfind("board\n", 0), 0u) << run.out;
            // The last line has to show both that no compound is waiting (next=-) and that the
            // game is over; a replay that stopped midway would still have its board printed first.
            EXPECT_NE(lastLine(run.out).find(" next=- hammer="), std::string::npos) << run.out;
            EXPECT_NE(lastLine(run.out).find(" over=yes"), std::string::npos) << run.out;
        }
    }
    // The same run makes the same files.
    const testsupport::ProgramRun again =
        quonterra({"bot", "--core", "--games", "6", "--seed", "21", "--replays",
                   (folder / "again").string()});
    ASSERT_TRUE(again.exited(0)) << again.err;
    // The second run names no player yet is compared with the greedy folder, so this also holds
    // greedy to be the default. Any byte that depended on the folder or the time of the run would
    // break it.
    EXPECT_EQ(readAll(folder / "again" / "game-000004.json"),
              readAll(folder / "greedy" / "game-000004.json"));
}

// A bot-made replay with one piece of it replaced.
std::string alteredReplay(const testsupport::TempFolder& folder, const std::string& from,
                          const std::string& to) {
    // The first call on a folder plays the game and later calls reuse its file, so the cases of
    // one test alter the same recording.
    const std::filesystem::path replays = folder / "made";
    if (!std::filesystem::exists(replays / "game-000001.json")) {
        const testsupport::ProgramRun bot = quonterra(
            {"bot", "--core", "--games", "1", "--seed", "4", "--replays", replays.string()});
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function returning a string.
        EXPECT_TRUE(bot.exited(0)) << bot.err;
    }
    std::string text = readAll(replays / "game-000001.json");
    // Only the first match is replaced, so a caller must pass enough surrounding text to hit the
    // place it means. If the text is not found, the test fails and the replay comes back
    // unaltered.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ReplayCommand, a_broken_or_altered_replay_exits_2_saying_what_is_wrong) {
    const testsupport::TempFolder folder("broken-replays");
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Actions count from 0 and "r" is action 0, so a drop put right after it is actions[1], and a
    // second "d00" is actions[2]. The differing result puts a 1 before the recorded digits: 250
    // would become 1250, which can never equal the real score, and the message is matched only as
    // far as that 1. The large file is 4194304 + 1 bytes, one past the limit.
    const Case cases[] = {
        {"empty", "", ": empty"},
        {"not JSON", "{\"format\":", ": not JSON: "},
        {"another format", alteredReplay(folder, "\"format\":1", "\"format\":0"),
         ": format: version 0 is not one this program reads (1)"},
        {"wrong types", alteredReplay(folder, "\"score\":0", "\"score\":[]"),
         ": start.score: expected a whole number 0 to 2147483647, got an array"},
        {"off the board", alteredReplay(folder, "\"r\",", "\"r\",\"d05\","),
         ": actions[1]: \"d05\": the tile is off the board (columns and rows 0 to 4)"},
        // The first drop again onto the tile it filled.
        {"refused by the rules", alteredReplay(folder, "\"r\",\"d00\",", "\"r\",\"d00\",\"d00\","),
         ": actions[2] \"d00\" cannot be played: a tile is taken or off the board"},
        {"a result that differs",
         alteredReplay(folder, "\"result\":{\"score\":", "\"result\":{\"score\":1"),
         ": result.score differs: recorded 1"},
        {"too large", std::string((4 << 20) + 1, ' '), ": larger than 4 MiB"},
        {"deeply nested", std::string(1 << 20, '['), ": nested deeper than 8 arrays and objects"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / "replay.json";
        writeAll(file, c.text);
        const testsupport::ProgramRun run = quonterra({"replay", file.string()});
        EXPECT_TRUE(run.exited(2)) << c.name << ": " << run.ending();
        // rfind from position 0 tests for a prefix, so a message may go on with details the table
        // leaves out.
        EXPECT_EQ(run.err.rfind("quonterra: replay " + file.string() + c.message, 0), 0u)
            << c.name << ": " << run.err;
        // The first newline must be the last character, which makes it exactly one line. Empty
        // output would satisfy this too (npos on both sides); the prefix check above rules that
        // out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": " << run.err;
    }
    // A replay that cannot be played to its end prints the state it reached.
    writeAll(folder / "refused.json",
             alteredReplay(folder, "\"r\",\"d00\",", "\"r\",\"d00\",\"d00\","));
    // The error goes to err while the state goes to out, so this run looks at the other stream.
    // Only the first drop was played, hence no score and no merges.
    const testsupport::ProgramRun refused =
        quonterra({"replay", (folder / "refused.json").string()});
    EXPECT_NE(refused.out.find("state score=0 merges=0 coins=100 bombs=0 range=1..2 next="),
              std::string::npos)
        << refused.out;
}

TEST(ReplayCommand, what_is_no_replay_file_and_bad_flags_exit_2) {
    const testsupport::TempFolder folder("replay-flags");
    // Messages are searched for anywhere in err, since some follow a path that differs from run to
    // run. /dev/null exists but is no regular file, and as it is no folder either, nothing can be
    // made below it.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"replay"}, "quonterra: file is required"},
        {{"replay", (folder / "missing.json").string()}, ": cannot be read: no such file"},
        {{"replay", folder.path().string()}, ": cannot be read: not a regular file"},
        {{"replay", "/dev/null"}, ": cannot be read: not a regular file"},
        {{"replay", "a.json", "b.json"}, "quonterra: The following argument was not expected"},
        {{"replay", "--seed", "1", "a.json"}, "quonterra: The following argument"},
        {{"bot", "--games", "1", "--replays", (folder / "x").string()},
         "quonterra: --replays needs --core"},
        {{"bot", "--core", "--games", "1", "--replays", "/dev/null/x"},
         "quonterra: bot --replays: /dev/null/x is not a folder that can be made"},
    };
    for (const auto& [arguments, message] : cases) {
        const testsupport::ProgramRun run = quonterra(arguments);
        EXPECT_TRUE(run.exited(2)) << arguments.back() << ": " << run.ending();
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments.back() << ": " << run.err;
    }
}

}  // namespace
