// The faces of the program that drive the game: `sim` runs a scenario script headless, `bot`
// plays whole games, and runScript runs a script in whatever frame host it is given (`play
// --script` gives it the window). Each returns the program's exit code (0, or 2 for bad input
// and failed runs) and writes its output and its messages to the streams it is given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <engine/platform/ColorScheme.hpp>
#include <game/scenes/GameSettings.hpp>
#include <platform/desktop/DataFolderLock.hpp>
#include <rules/Daily.hpp>

#include "FrameHost.hpp"

namespace cli {

struct HeadlessOptions {
    std::uint64_t seed = 0x5eed;
    std::string dataDir;  // empty: a fresh throwaway folder
    std::optional<std::filesystem::path> assetsFolder;
    game::GameSettings settings;
    std::optional<std::string> language;  // the device language; the locale's when empty
    bool intro = false;                   // sim only: start at the splash
    std::optional<ScreenSize> screen;     // sim only: the screen laid out for; the reference one
    std::string inputLog;                 // sim only: where to keep the input (InputLogFrames)
    bool resume = false;                  // the first game resumes the data folder's kept one
    std::optional<rules::Date> daily;     // the first game is this date's daily game
    engine::ColorScheme colorScheme = engine::ColorScheme::light;  // play --script takes --theme
};

// The data folder of a headless run, prepared in this one place: none (a throwaway folder the
// engine makes) when no --data-dir is given; else that folder, created as `play` creates it and
// locked for as long as this lives, so that a game running there keeps its progress.
struct PreparedDataFolder {
    std::optional<std::filesystem::path> folder;
    std::optional<engine::DataFolderLock> lock;
    std::string error;
    bool ok() const { return error.empty(); }
};
PreparedDataFolder prepareDataFolder(const std::string& dataDir);

// `script` is a path, or "-" for `in`.
int runSim(const HeadlessOptions& options, const std::string& script, std::istream& in,
           std::ostream& out, std::ostream& err);
// runSim in the frame host that `frames` makes (headless when empty); `face` names the run in
// its messages ("sim", "play"). The folders of the script's captures are checked before the
// game starts.
int runScript(const HeadlessOptions& options, const std::string& script,
              const std::function<std::unique_ptr<FrameHost>()>& frames, std::string_view face,
              std::istream& in, std::ostream& out, std::ostream& err);
int runBot(const HeadlessOptions& options, int games, std::ostream& out, std::ostream& err);

}  // namespace cli
