// The rules alone and the animated scene play the same game. Every scenario script, and whole
// games of the greedy player, run through the scene; the actions the scene played are then played
// again on the rules alone, from the same start and through the same set-ups, and the two must
// agree on the board, the score, the merges, the coins, the bombs, the prices, the value range,
// the waiting compound and the random stream (so on every draw to come).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/Bot.hpp>
#include <cli/GameDriver.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/SceneRules.hpp>
#include <game/scenes/GameSettings.hpp>
#include <rules/Daily.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = QUONTERRA_SCENARIOS;

std::vector<std::string> scenarioNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kScenarios)) {
        if (entry.path().extension() == ".scn") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The driver a script's .args file asks for: the start-up chain, a daily game, settings over the
// built-in ones.
cli::GameDriver::Options optionsFor(const std::string& name) {
    cli::GameDriver::Options options;
    std::istringstream args(readFile(kScenarios / (name + ".args")));
    fs::path settings;
    for (std::string arg; std::getline(args, arg);) {
        if (arg == "--intro") {
            options.intro = true;
        } else if (arg == "--daily") {
            std::getline(args, arg);
            options.daily = rules::parseDate(arg).date;
        } else if (arg == "--settings") {
            std::getline(args, arg);
            settings = kScenarios / arg;
        }
    }
    const game::SettingsLoad loaded =
        game::loadGameSettings(game::builtInSettingsFile(QUONTERRA_ASSETS_DIR), settings);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    options.settings = loaded.settings;
    return options;
}

// The game the scene shows at rest, against the rules' replay of what it played.
void expectAgreement(cli::GameDriver& driver, const std::string& what) {
    driver.runUntilIdle();
    const game::GameManager& manager = *game::GameManager::instance;
    const game::PlayLog& log = manager.playLog();
    const rules::GameState replayed = log.replay();
    EXPECT_EQ(game::SceneRules::differences(manager.currentState(), replayed), "")
        << what << ": " << log.actions().size() << " actions, " << log.setUps().size()
        << " set-ups";
    EXPECT_EQ(replayed, manager.currentState()) << what;
}

class RulesAgreement : public testing::TestWithParam<std::string> {};

TEST_P(RulesAgreement, a_scenario_played_by_the_scene_is_the_same_game_on_the_rules_alone) {
    const std::string name = GetParam();
    cli::GameDriver driver(optionsFor(name));
    std::string printed;
    const fs::path folder = fs::current_path();
    fs::current_path(kScenarios);  // files a script names lie beside it
    cli::runScenario(cli::parseScenario(readFile(kScenarios / (name + ".scn"))), driver, printed);
    fs::current_path(folder);
    expectAgreement(driver, name);
}

INSTANTIATE_TEST_SUITE_P(EveryScript, RulesAgreement, testing::ValuesIn(scenarioNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(RulesAgreementOverGames, whole_games_of_the_greedy_player_are_the_same_on_the_rules_alone) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        cli::GameDriver::Options options;
        options.seed = seed;
        options.recordSounds = false;
        cli::GameDriver driver(options);
        driver.start();
        cli::playGames(driver, 2);
        expectAgreement(driver, "seed " + std::to_string(seed));
        EXPECT_GT(game::GameManager::instance->playLog().actions().size(), 20u);
    }
}

}  // namespace
