/*
 * Replays recorded games through the rules and writes recorded games out as replay files, with no
 * scene involved. runReplay reads one file, verifies it and prints the state reached.
 * runCoreBotWithReplays goes the other way: it makes the folder, plays all the games into one
 * record, has coreGameReplays cut that record into a replay a game, and prints the summary once
 * every file is written. Both return 2 at the first failure, with a message on err.
 */
#include "ReplayCommand.hpp"

#include <cstdio>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <replay/ReplayFile.hpp>
#include <replay/Verify.hpp>

#include <engine/store/AtomicFile.hpp>

#include "StatePrinter.hpp"

namespace cli {

namespace {

// Number 1 gives game-000001.json; the zeros keep names in game order up to 999999. The longest
// 64-bit number has 20 digits, making 30 characters and the terminator, which fits the buffer.
std::string gameFileName(std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "game-%06zu.json", number);
    return name;
}

// A path for a message: whole, with control bytes escaped so that it stays on its line.
std::string pathShown(const std::filesystem::path& path) {
    std::string shown;
    for (const char c : path.string()) {
        // A plain char may be signed, and bytes from 0x80 up would then be negative and count as
        // control bytes. As unsigned they pass through, so UTF-8 names stay readable.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

// Steps through the whole record from its start state and opens a new replay at each restart. The
// actions restart, a, b, restart, c give two games: one of three actions and one of two. Actions
// before the first restart still advance the state but go into no replay.
std::vector<replay::Replay> coreGameReplays(const CoreGamesRecord& record) {
    std::vector<replay::Replay> games;
    rules::GameState state = record.start;
    rules::Events events;
    for (const rules::Action& action : record.actions) {
        if (action.kind == rules::ActionKind::restart) {
            // The state here is still the one the previous game ended in, so its result must be
            // taken before the restart is stepped.
            if (!games.empty()) {
                games.back().result = replay::resultOf(state);
            }
            // The new game starts from the state before its restart, and the restart becomes its
            // first action, so replaying it repeats that step too. The result stays empty until
            // the game ends.
            games.push_back({rules::kRulesVersion, state, {}, {}});
        }
        if (!games.empty()) {
            games.back().actions.push_back(action);
        }
        rules::step(state, action, events);
    }
    // No restart follows the last game, so its result is filled in here.
    if (!games.empty()) {
        games.back().result = replay::resultOf(state);
    }
    return games;
}

std::string coreStateLines(const rules::GameState& state) {
    std::ostringstream out;
    writeBoard(out, [&state](int column, int row) { return state.board.at({column, row}); });
    std::string next;
    for (int i = 0; i < state.compound.size; ++i) {
        next += (next.empty() ? "" : ",") + std::to_string(state.compound.value(i));
    }
    // With no compound waiting, next is shown as "-", which keeps the field from being empty.
    out << "state score=" << state.score << " merges=" << state.merges << " coins=" << state.coins
        << " bombs=" << state.bombs << " range=" << state.range.lowest << ".."
        << state.range.highest << " next=" << (next.empty() ? "-" : next)
        << " hammer=" << state.hammerPrice << " trash=" << state.trashPrice
        << " over=" << (state.over ? "yes" : "no") << '\n';
    return out.str();
}

int runReplay(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::string name = pathShown(file);
    const replay::ReplayRead read = replay::readReplayFile(file);
    if (!read.replay) {
        err << "quonterra: replay " << name << ": " << read.problem << "\n";
        return 2;
    }
    const replay::Verdict verdict = replay::verify(*read.replay);
    // The reached state is printed even when the verdict disagrees. The flush puts it ahead of the
    // message on err and brings a write failure to light for the test of `out` below.
    out << coreStateLines(verdict.reached) << std::flush;
    if (!verdict.agrees()) {
        err << "quonterra: replay " << name << ": " << verdict.message(*read.replay) << "\n";
        return 2;
    }
    if (!out) {
        err << "quonterra: replay " << name << ": the state could not be written\n";
        return 2;
    }
    return 0;
}

int runCoreBotWithReplays(std::uint64_t seed, int games, CorePlayer player,
                          const std::filesystem::path& folder, std::ostream& out,
                          std::ostream& err) {
    const std::string shownFolder = pathShown(folder);
    std::error_code error;
    // The return value is ignored because it is also false for a folder that already exists; the
    // error code and the folder test decide instead.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        err << "quonterra: bot --replays: " << shownFolder << " is not a folder that can be made"
            << (error ? ": " + error.message() : "") << "\n";
        return 2;
    }
    CoreGamesRecord record;
    CoreBotSummary summary;
    try {
        summary = playCoreGames(seed, games, player, &record);
    } catch (const CoreBotError& failure) {
        err << "quonterra: bot --core: " << failure.what() << "\n";
        return 2;
    }
    const std::vector<replay::Replay> played = coreGameReplays(record);
    // A failed write stops here, leaving the files already written in the folder and no summary
    // line.
    for (std::size_t i = 0; i < played.size(); ++i) {
        const std::filesystem::path file = folder / gameFileName(i + 1);
        if (const std::optional<std::string> problem = engine::writeFileAtomically(
                file, replay::writeReplay(played[i]), engine::Durability::Throwaway)) {
            err << "quonterra: bot --replays: " << pathShown(file) << ": " << *problem << "\n";
            return 2;
        }
    }
    out << summary.line() << std::endl;
    if (!out) {
        err << "quonterra: bot --core: the summary line could not be written\n";
        return 2;
    }
    return 0;
}

}  // namespace cli
