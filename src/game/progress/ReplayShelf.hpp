// Keeps the replays of finished games in the data folder's replays/ folder: each game a file
// numbered one above the highest there ("00000042.json", "00000043-best.json" for a game whose
// score beat the best before it), written whole or not at all by the stores' rules. The last
// 100 are kept, and every personal best; older ones are removed. A replays/ folder that is
// missing is made; one that cannot be used (a file or a link in its place, a full disk) costs
// only the replay, with one line in the log until a replay is kept again.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <replay/Replay.hpp>

namespace engine {
class Engine;
}

namespace game {

class ReplayShelf {
  public:
    static constexpr std::string_view kFolder = "replays";
    static constexpr std::size_t kKeptRecent = 100;

    // A kept replay's name read back: its number and whether it was a personal best; none for
    // any other name.
    struct Shelved {
        unsigned long long number = 0;
        bool personalBest = false;
    };
    static std::optional<Shelved> parseName(std::string_view name);
    static std::string name(unsigned long long number, bool personalBest);
    // Which of the kept replays' names go: all but the `kept` highest numbers and the bests.
    static std::vector<std::string> surplus(const std::vector<std::string>& names,
                                            std::size_t kept = kKeptRecent);

    // Writes `replay` as the next file and removes the surplus; nothing for a data folder that
    // does not last. Returns the file's name, or none when it could not be written.
    std::optional<std::string> keep(engine::Engine& engine, const replay::Replay& replay,
                                    bool personalBest);

  private:
    void failed(const std::string& problem);

    bool failureLogged_ = false;
};

}  // namespace game
