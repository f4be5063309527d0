#include "GameDriver.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/dice/DiceCompound.hpp>
#include <game/dice/DiceCompoundSpawner.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/merge/Merger.hpp>
#include <game/progress/ExplodeSkill.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/progress/ScoreHandler.hpp>
#include <game/scenes/GameSetup.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SoundManager.hpp>

namespace cli {

namespace {

constexpr double kIdleTimeout = 60.0;
constexpr int kDragFrames = 15;
constexpr int kSettleFrames = 8;
// Far more than a full board with its compound, display and popups ever holds.
constexpr std::size_t kMaxObjects = 600;

engine::EngineConfig configFor(const GameDriver::Options& options) {
    engine::EngineConfig config;
    config.seed = options.seed;
    config.dataFolder = options.dataFolder;
    if (!options.dataFolder) {
        config.durability = engine::Durability::Throwaway;
    }
    return config;
}

game::DiceCompound& compound() {
    if (!game::DiceCompound::instance) {
        throw DriverError("the game has no compound");
    }
    return *game::DiceCompound::instance;
}

engine::Camera& camera() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        throw DriverError("the game has no camera");
    }
    return *main;
}

// A die made from the die template with a given value, without drawing one from the random
// source (the draw the template makes is undone).
engine::GameObject& makeDie(int value, const glm::vec3& position) {
    engine::World& world = engine::World::current();
    const engine::Random savedRandom = world.random;
    game::DicePointHandler& range = *game::DicePointHandler::instance;
    const int savedLast = range.tempLastDiceScore;
    const engine::GameObject* dieTemplate = engine::Resources::current().load("Dice");
    if (!dieTemplate) {
        throw DriverError("the die template is missing");
    }
    engine::GameObject& die = world.scenes.active().instantiate(*dieTemplate, position, 0.0f);
    world.random = savedRandom;
    range.tempLastDiceScore = savedLast;
    auto& dice = *die.getComponent<game::Dice>();
    dice.diceValue = value;
    dice.AssignFg();
    return die;
}

}  // namespace

GameDriver::GameDriver(Options options)
    : engine_(std::make_unique<engine::Engine>(configFor(options))) {}

GameDriver::~GameDriver() = default;

void GameDriver::reseed(std::uint64_t seed) {
    engine_->world().random.reseed(seed);
}

void GameDriver::start() {
    setup_ = std::make_unique<game::GameSetup>(*engine_);
    setup_->boot();
    frame();
    if (game::SoundManager::Instance) {
        game::SoundManager::Instance->onPlayed = [this](int number) { sounds_.push_back(number); };
    }
    runUntilIdle();
    started_ = true;
}

// [SECTION] time

void GameDriver::frame() {
    engine_->frame(engine::kHeadlessFrameTime);
    ++frames_;
#ifdef QUONTERRA_CHECK_INVARIANTS
    checkInvariants();
#endif
}

bool GameDriver::idle() const {
    if (game::DiceCompound::instance && game::DiceCompound::instance->isBusy()) {
        return false;
    }
    if (game::Merger::instance && game::Merger::instance->tokenFlying()) {
        return false;
    }
    if (game::GameOver::Instance && game::GameOver::Instance->animating()) {
        return false;
    }
    if (game::PauseWindow::instance && game::PauseWindow::instance->animating()) {
        return false;
    }
    return true;
}

void GameDriver::runUntilIdle() {
    const double deadline = simulatedSeconds() + kIdleTimeout;
    while (!idle()) {
        if (simulatedSeconds() >= deadline) {
            throw DriverError("the game did not come to rest within 60 simulated seconds");
        }
        frame();
    }
}

void GameDriver::runSeconds(double seconds) {
    const long long count = std::llround(seconds / engine::kHeadlessFrameTime);
    for (long long i = 0; i < count; ++i) {
        frame();
    }
}

double GameDriver::simulatedSeconds() const {
    return engine_->gameTime();
}

// [SECTION] a player's actions

glm::vec2 GameDriver::compoundStartPixel() const {
    const glm::vec3 start = compound().compoundStartPosition;
    return {start.x, start.y};
}

void GameDriver::drop(int column, int row, float dx, float dy) {
    beginDrop(column, row, dx, dy);
    runUntilIdle();
}

void GameDriver::beginDrop(int column, int row, float dx, float dy) {
    game::DiceCompound& holder = compound();
    if (waitingDice().empty()) {
        throw DriverError("no compound is waiting");
    }
    const engine::Ref<game::Dice> first = holder.dices.front();
    const glm::vec3 offset = first->transform().position() - holder.transform().position();
    const glm::vec3 centre = tile(column, row).transform().position();
    const glm::vec3 wanted = glm::vec3(centre.x + dx, centre.y + dy, 0.0f) - offset;
    const engine::Ref<game::DiceCompound> ref(holder);
    dragAndRelease(compoundStartPixel(), glm::vec2(camera().worldToScreenPoint(wanted)),
                   holder.dragUpperOffset, [ref] { return ref ? ref->dragOffset : 0.0f; });
}

void GameDriver::dragAndRelease(glm::vec2 grab, glm::vec2 target, float lift,
                                const std::function<float()>& currentLift) {
    engine::Input& input = engine_->input();
    input.pushPointerButton(true, grab);
    frame();
    // What is dragged follows the pointer and rises above it as it leaves its start: aim the
    // pointer that far below where it should be.
    const glm::vec2 guess = target - glm::vec2(0.0f, lift);
    for (int i = 1; i <= kDragFrames; ++i) {
        input.pushPointerMove(grab + (guess - grab) * (static_cast<float>(i) / kDragFrames));
        frame();
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        frame();
    }
    const glm::vec2 final = target - glm::vec2(0.0f, currentLift());
    input.pushPointerMove(final);
    frame();
    input.pushPointerButton(false, final);
    frame();
}

void GameDriver::bomb(int row) {
    game::ExplodeSkill& skill = *game::ExplodeSkill::instance;
    const glm::vec3 centre = tile(2, row).transform().position();
    const engine::Ref<game::ExplodeSkill> ref(skill);
    const glm::vec3 start = skill.skillButtonStartPosition;
    dragAndRelease({start.x, start.y},
                   glm::vec2(camera().worldToScreenPoint({0.0f, centre.y, 0.0f})),
                   skill.dragUpperOffset, [ref] { return ref ? ref->dragOffset : 0.0f; });
    runUntilIdle();
}

void GameDriver::tap() {
    if (waitingDice().empty()) {
        throw DriverError("no compound is waiting");
    }
    const glm::vec2 at = compoundStartPixel();
    engine_->input().pushPointerButton(true, at);
    frame();
    engine_->input().pushPointerButton(false, at);
    frame();
    runUntilIdle();
}

void GameDriver::click(const engine::Button& button) {
    if (!button.gameObject().activeInHierarchy()) {
        throw DriverError("the button '" + button.gameObject().name + "' is not shown");
    }
    const glm::vec3 at = button.transform().position();
    engine_->input().pushPointerButton(true, {at.x, at.y});
    frame();
    engine_->input().pushPointerButton(false, {at.x, at.y});
    frame();
    runUntilIdle();
}

void GameDriver::tapTile(int column, int row) {
    const glm::vec3 at = camera().worldToScreenPoint(tile(column, row).transform().position());
    engine_->input().pushPointerButton(true, {at.x, at.y});
    frame();
    engine_->input().pushPointerButton(false, {at.x, at.y});
    frame();
    runUntilIdle();
}

void GameDriver::hammer(int column, int row) {
    click(*game::InGameGUI::instance->hammerButton);
    tapTile(column, row);
}

void GameDriver::trash() {
    click(*game::InGameGUI::instance->trashButton);
}

void GameDriver::pause() {
    click(*game::InGameGUI::instance->pauseButton);
}

void GameDriver::resume() {
    if (!game::PauseWindow::instance || !game::PauseWindow::instance->shown()) {
        throw DriverError("the pause window is not open");
    }
    click(*game::PauseWindow::instance->resumeButton);
}

void GameDriver::restart() {
    if (gameOverShown()) {
        click(*game::GameOver::Instance->restart);
        return;
    }
    if (!game::PauseWindow::instance->shown()) {
        pause();
    }
    click(*game::PauseWindow::instance->restartButton);
}

// [SECTION] set-up for scenarios

void GameDriver::setCoins(int coins) {
    game::ScoreHandler& score = *game::ScoreHandler::instance;
    score.specialPoints = coins;
    score.AccountData();
    if (game::InGameGUI::instance) {
        game::InGameGUI::instance->RefreshCoins();
    }
}

void GameDriver::setBoard(const BoardValues& values) {
    engine::Scene& scene = engine_->world().scenes.active();
    game::DicePointHandler& range = *game::DicePointHandler::instance;
    int highest = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            game::GridTile& t = tile(column, row);
            if (t.placedDice) {
                scene.destroyImmediate(t.placedDice->gameObject());
            }
            t.placedDice.reset();
            t.tileValue = 0;
            const int value =
                values[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (value == 0) {
                continue;
            }
            const glm::vec3 at = t.transform().position();
            engine::GameObject& die =
                makeDie(value, {at.x, at.y, game::DiceCompound::instance->dropZoffset});
            die.tag = "Dice";
            t.placedDice = engine::Ref<game::Dice>(die.getComponent<game::Dice>());
            t.tileValue = value;
            highest = std::max(highest, value);
        }
    }
    range.DiceScore = std::max(2, highest);
}

void GameDriver::setNext(const std::vector<int>& values) {
    game::DiceCompound& holder = compound();
    game::DiceCompoundSpawner& spawner = *game::DiceCompoundSpawner::instance;
    engine::Scene& scene = engine_->world().scenes.active();
    for (const engine::Ref<game::Dice>& die : holder.dices) {
        if (die && die->transform().parent() == &holder.transform()) {
            scene.destroyImmediate(die->gameObject());
        }
    }
    holder.dices.clear();
    holder.ResetPosition();
    const std::vector<engine::Ref<engine::GameObject>> spots =
        values.size() == 1 ? std::vector<engine::Ref<engine::GameObject>>{spawner.centerDiceSpot}
                           : std::vector<engine::Ref<engine::GameObject>>{spawner.leftDiceSpot,
                                                                          spawner.rightDiceSpot};
    for (std::size_t i = 0; i < values.size(); ++i) {
        engine::GameObject& die = makeDie(values[i], spots[i]->transform().position());
        die.transform().setParent(&holder.transform(), true);
        die.tag = "None";
    }
    holder.FindDicesInCompound();
    game::DicePointHandler::instance->tempLastDiceScore = values.back();
    spawner.EnableRotationEffect(values.size() == 2);
}

// [SECTION] reading

game::GridTile& GameDriver::tile(int column, int row) const {
    if (column < 0 || column > 4 || row < 0 || row > 4) {
        throw DriverError("no tile at column " + std::to_string(column) + ", row " +
                          std::to_string(row) + " (both run 0 to 4)");
    }
    const auto& rows = game::GameManager::instance->gridRowsContainer->gridRows;
    return *rows[static_cast<std::size_t>(row)]->tiles[static_cast<std::size_t>(column)];
}

std::vector<int> GameDriver::waitingDice() const {
    std::vector<int> values;
    const game::DiceCompound& holder = compound();
    for (const engine::Ref<game::Dice>& die : holder.dices) {
        if (die && die->transform().parent() == &holder.transform()) {
            values.push_back(die->diceValue);
        }
    }
    return values;
}

bool GameDriver::gameOverShown() const {
    return game::GameOver::Instance && game::GameOver::Instance->shown();
}

std::string GameDriver::print() {
    std::ostringstream out;
    out << "board\n";
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int value = tile(column, row).tileValue;
            out << (column ? " " : "");
            if (value == 0) {
                out << '.';
            } else {
                out << value;
            }
        }
        out << '\n';
    }
    const game::ScoreHandler& score = *game::ScoreHandler::instance;
    const game::GameManager& manager = *game::GameManager::instance;
    const game::DicePointHandler& range = *game::DicePointHandler::instance;
    std::string next;
    for (int value : waitingDice()) {
        next += (next.empty() ? "" : ",") + std::to_string(value);
    }
    out << "state score=" << score.score << " merges=" << score.secondaryScore
        << " best=" << score.highScore << " coins=" << score.specialPoints
        << " bombs=" << manager.skillCount << " range=" << range.minumDiceScore << ".."
        << range.DiceScore << " next=" << (next.empty() ? "-" : next)
        << " hammer=" << manager.HammerPrice << " trash=" << manager.trashPrice
        << " over=" << (gameOverShown() ? "yes" : "no") << '\n';
    out << "sfx";
    for (int number : sounds_) {
        out << ' ' << number;
    }
    out << '\n';
    sounds_.clear();
    return out.str();
}

// [SECTION] invariants

void GameDriver::checkInvariants() const {
    if (!started_ && !game::GridMap::instance) {
        return;
    }
    const auto fail = [this](const std::string& what) {
        throw DriverError("invariant broken after frame " + std::to_string(frames_) + ": " + what);
    };
    if (const game::DicePointHandler* range = game::DicePointHandler::instance.get()) {
        if (range->DiceScore < range->StartDiceScore ||
            range->DiceScore > range->MaximumDiceScore) {
            fail("the value range's top is " + std::to_string(range->DiceScore));
        }
    }
    if (const game::ScoreHandler* score = game::ScoreHandler::instance.get();
        score && score->specialPoints < 0) {
        fail("coins fell to " + std::to_string(score->specialPoints));
    }
    if (const std::size_t count = engine_->world().scenes.active().objectCount();
        count > kMaxObjects) {
        fail(std::to_string(count) + " objects in the scene");
    }
    if (!idle() || !game::GridMap::instance) {
        return;
    }
    for (const auto& ref : game::GridMap::instance->tiles) {
        const game::GridTile& t = *ref;
        const std::string where =
            "tile (" + std::to_string(t.tileIndex) + ", " + std::to_string(t.rowIndex) + ")";
        if (t.tileValue < 0 || t.tileValue > 7) {
            fail(where + " holds " + std::to_string(t.tileValue));
        }
        if (t.tileValue != 0 && (!t.placedDice || t.placedDice->diceValue != t.tileValue)) {
            fail(where + " holds " + std::to_string(t.tileValue) + " without a die showing it");
        }
    }
}

}  // namespace cli
