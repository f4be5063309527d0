// A replay as a file: JSON, like every other file of the game, so that it reads and diffs as text
// and needs no reader of its own; the actions are a few characters each (ActionText.hpp), twenty
// to a line, so a game of a few hundred actions is a few kilobytes. A replay comes from outside
// (a player's upload, a file handed around), so reading it checks everything: its size, its
// nesting, the format and rules versions, and every field's type and range, with a message that
// names the field. Fields this format does not know are ignored, so that a writer may add notes
// (a player's name, a date) without a new format; every field it knows must be present.
//
//   {"format":1,"rules":1,
//   "start":{"settings":{...},"board":["00000",...],"range":{...},"random":{"seed":"...",
//            "state":[...]},"compound":{"dice":[1,2],"turn":0},"score":0,...,"over":false},
//   "actions":[
//   "r","t","d12",...
//   ],
//   "result":{"score":120,"coins":160,"merges":14,"board":[...],"over":true}}
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <replay/Replay.hpp>

namespace replay {

// The most a replay file may hold, and the most actions: far above any game a player plays (a
// long game is a few thousand actions; the game's own log starts again past 65,536), low enough
// that a hostile file costs little to refuse.
inline constexpr std::size_t kMaxFileBytes = 4u << 20;
inline constexpr std::size_t kMaxActions = 1u << 18;
// The format nests three deep; anything much deeper is refused before it is parsed.
inline constexpr int kMaxNesting = 8;
// A start with more bombs held than this is refused, so that what a replay adds stays in range.
inline constexpr int kMaxBombs = 1000000;
// The price step a start's settings may have.
inline constexpr int kMaxPriceStep = 1000000;

std::string writeReplay(const Replay& replay);

// A replay read, or why it could not be: one line that names the field at fault.
struct ReplayRead {
    std::optional<Replay> replay;
    std::string problem;
};
ReplayRead readReplay(std::string_view text);
// The file at `file`: refused unless it is a regular file of at most kMaxFileBytes.
ReplayRead readReplayFile(const std::filesystem::path& file);

}  // namespace replay
