/*
 * Runs a game by passing its actions through the rules and bringing the scene into line with the
 * outcome. play reads the state from the scene, steps the rules on it, then stores the advanced
 * random stream and the expected state; log and recorder follow each play. Changes made without an
 * action, such as a daily game's seed and prices, need a resync so that log and recorder restart
 * from the new state. A daily game borrows the same members, with the normal game's values parked
 * in beforeDaily_ until it ends.
 */
#include <algorithm>
#include <cstdint>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/Physics2D.hpp>
#include <engine/platform/Network.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/CameraFit.hpp>
#include <game/board/CameraManager.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/SceneRules.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/services/AdmobManager.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <game/shared/Popup.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/shared/Util.hpp>

namespace game {

void GameManager::awake() {
    instance.claim(this);
    random.reseed(engine::World::current().seed());
    engine::World::current().time.targetFrameRate = 60;
    // Tested once: later changes of the network state change nothing.
    if (!engine::networkReachable()) {
        trashPriceAdd = 30;
        spiderProbability = 80;
        spawnerCompoundPercentage = 67;
    }
    InitMultiLanguage();
}

void GameManager::InitMultiLanguage() {
    LanguageHelper::SetLanguage(engine::Engine::current().deviceLanguage());
}

// The board and the first dice come before the camera and the frame, since both are measured from
// the box colliders active at that moment.
void GameManager::start() {
    SpawnGrid();
    if (compoundLink.spawnDices) {
        compoundLink.spawnDices(SINGLE_DICE_TYPE);
    }
    if (cam) {
        cam->orthographicSize = calculateOrth();
    }
    if (lineFream) {
        engine::Transform& frame = lineFream->transform();
        frame.localScale = scale();
        frame.localPosition = {frame.localPosition.x, frame.localPosition.y + 1.0f, 0.0f};
    }
}

void GameManager::update() {
    if (developerKeys) {
        DebugCommands();
    }
}

void GameManager::SpawnGrid() {
    if (gridSpawner && firstGridTile) {
        gridSpawner->SpawnGridByDuplicatingFirstTile(*firstGridTile);
    }
}

engine::Bounds GameManager::collidersBox() const {
    // Starts as an empty box at the origin, so the origin is always inside.
    engine::Bounds box;
    std::vector<engine::BoxCollider2D*> colliders;
    engine::Physics2D::activeColliders(colliders);
    for (const engine::BoxCollider2D* collider : colliders) {
        box.encapsulate(collider->bounds());
    }
    return box;
}

float GameManager::calculateOrth() const {
    engine::Bounds box = collidersBox();
    box.expand(0.5f);
    // Without a camera a screen of 1 by 1 pixel stands in, so the fit still gets a non-zero size.
    return CameraFit::fitWidth(box.size.x, cam ? cam->pixelWidth() : 1,
                               cam ? cam->pixelHeight() : 1);
}

glm::vec3 GameManager::scale() const {
    const engine::Bounds box = collidersBox();
    return {box.size.x, box.size.y, 0.0f};
}

void GameManager::StartGame() {
    if (flow.resumeKeptGame && flow.resumeKeptGame()) {
        if (flow.gameStarted) {
            flow.gameStarted();
        }
    } else {
        RestartGame(0);
        if (flow.gameStarted) {
            flow.gameStarted();
        }
        if (flow.tutorialDue && flow.tutorialDue()) {
            payOut(kTutorialCoins);
            if (flow.openTutorial) {
                flow.openTutorial();
            }
        }
    }
    // Comes last, so that a normal game, resumed or new, is already in place for the daily one to
    // set aside.
    if (firstDaily) {
        StartDaily(*firstDaily);
    } else if (flow.resumeDaily) {
        flow.resumeDaily();
    }
}

void GameManager::RestartGame(int) {
    if (!dailyDate_) {
        restartBoard();
        return;
    }
    // Ending first puts back the normal stream and prices, so the restart is played with them
    // rather than with the day's. dailyEnded follows the restart because it lays the game set
    // aside on the emptied board.
    endDaily();
    restartBoard();
    if (flow.dailyEnded) {
        flow.dailyEnded();
    }
}

// Integer division truncates towards zero, so a negative remainder takes off one more day: second
// -1 gives 0 - 1 = -1, the last day of 1969, while -86400 leaves no remainder and stays at -1.
rules::Date GameManager::today() {
    constexpr std::int64_t kSecondsADay = 86400;
    const std::int64_t seconds = engine::Engine::current().utcSecondsNow();
    // Rounded down, also before 1970.
    const std::int64_t days = seconds / kSecondsADay - (seconds % kSecondsADay < 0 ? 1 : 0);
    return rules::dateFromDays(days);
}

void GameManager::StartTodaysDaily() {
    StartDaily(today());
}

void GameManager::StartDaily(const rules::Date& date, std::optional<bool> counts) {
    engine::PreferenceStore& prefs = engine::Engine::current().preferences();
    // The stored date is compared before it is overwritten: the first start of a date differs from
    // it and counts, a second start of the same date matches and is practice. A given `counts`
    // skips the comparison.
    dailyCounts_ = counts ? *counts : prefs.getString(kCountedDailyKey, "") != date.text();
    if (dailyCounts_) {
        prefs.setString(kCountedDailyKey, date.text());
    }
    // Only the step from a normal game saves anything. A daily game started over another one must
    // not replace the saved values with the day's own.
    if (!dailyDate_) {
        if (flow.dailyStarted) {
            flow.dailyStarted();
        }
        beforeDaily_ = {random, trashPriceAdd, spiderProbability, spawnerCompoundPercentage};
    }
    dailyDate_ = date;
    const rules::Settings settings;
    trashPriceAdd = settings.priceStep;
    spiderProbability = settings.spiderProbability;
    spawnerCompoundPercentage = settings.pairPercentage;
    random.reseed(rules::dailySeed(date));
    if (ScoreHandler::instance) {
        ScoreHandler::instance->holdPurse(rules::kDailyPurse);
    }
    // The day's seed, settings and purse are set up without an action.
    resync();
    // Not RestartGame, which would see dailyDate_ set and end the daily game just begun.
    restartBoard();
}

void GameManager::endDaily() {
    dailyDate_.reset();
    dailyCounts_ = false;
    random = beforeDaily_.random;
    trashPriceAdd = beforeDaily_.trashPriceAdd;
    spiderProbability = beforeDaily_.spiderProbability;
    spawnerCompoundPercentage = beforeDaily_.spawnerCompoundPercentage;
    if (ScoreHandler::instance) {
        ScoreHandler::instance->releasePurse();
    }
    resync();
}

void GameManager::restartBoard() {
    const rules::StepResult& result = play(rules::Action::restart());
    // Copied, because the next play overwrites result_ and the calls below run before the events
    // are used.
    const rules::Events drawn = result.events;
    skillCount = result.state.bombs;
    trashPrice = result.state.trashPrice;
    HammerPrice = result.state.hammerPrice;
    if (CameraManager::instance) {
        if (engine::Camera* main = engine::Camera::main()) {
            main->transform().setPosition(CameraManager::instance->originalPosition);
        }
    }
    if (ScoreHandler::instance) {
        ScoreHandler::instance->reset();
    }
    // A drop or cascade still running would go on working on the dice and tiles cleared below.
    if (compoundLink.stopDrop) {
        compoundLink.stopDrop();
    }
    // Clearing asks the compound which dice it still lists, so it has to happen before the respawn
    // gives the compound new ones.
    GridSpawner::ClearGrid();
    if (compoundLink.respawnDrawn) {
        compoundLink.respawnDrawn(RANDOM_DICE_TYPE, drawn);
    }
    if (flow.refreshDisplay) {
        flow.refreshDisplay();
    }
}

void GameManager::payOut(int coins) {
    // The score's coins rise only when the rules accept the payout, which keeps the two counts
    // together.
    if (play(rules::Action::payout(coins)).events.accepted() && ScoreHandler::instance) {
        ScoreHandler::instance->increaseSpecialPoints(coins);
    }
}

void GameManager::RespawnDices() {
    if (compoundLink.respawn) {
        compoundLink.respawn(RANDOM_DICE_TYPE);
    }
}

engine::Routine GameManager::GameOver() {
    playSoundEffect(4);
    if (ScoreHandler* score = ScoreHandler::instance.get()) {
        score->increaseSpecialPoints(rules::gameOverCoins(score->score));
        const std::optional<int> best =
            flow.lastHighScore ? flow.lastHighScore() : std::optional<int>();
        // Strictly greater: equalling a best of 500 is no personal best, and neither is any score
        // when no display supplies one.
        const bool personalBest = best && score->score > *best;
        if (personalBest) {
            score->highScore = score->score;
        }
        score->SaveNumberOfTime();
        if (flow.gameEnded) {
            flow.gameEnded(personalBest);
        }
    }
    showGameOver();
    // The co_await is what makes this function a coroutine; the popup has been asked to open by
    // the time it suspends.
    co_await engine::nextFrame();
}

void GameManager::showGameOver() {
    if (gameOver) {
        gameOver->show();
    }
}

void GameManager::OnclickReward() {
    // A daily game's coins are the purse and what it earns: nothing is paid into it.
    if (dailyDate_) {
        return;
    }
    if (!rewardAction_) {
        // Captures nothing and looks the controller up when it runs, since the advertisement may
        // end after this one is gone.
        rewardAction_ = [] {
            if (instance) {
                instance->payOut(kRewardedCoins);
            }
        };
    }
    if (AdmobManager::instance) {
        AdmobManager::instance->ShowRewardedAd(rewardAction_);
    }
}

void GameManager::ClearGrid() {
    GridSpawner::ClearGrid();
}

void GameManager::DeleteData() {
    engine::Engine::current().preferences().deleteAll();
}

void GameManager::TestDiffculty() {
    Util::showToast("当前语言" + engine::Engine::current().deviceLanguage());
}

void GameManager::DebugCommands() {
    const engine::Input& input = engine::Engine::current().input();
    if (input.keyDown(engine::Key::P)) {
        RestartGame(0);
    }
    if (input.keyDown(engine::Key::R)) {
        RespawnDices();
    }
    if (input.keyDown(engine::Key::C)) {
        ClearGrid();
    }
    if (input.keyDown(engine::Key::D)) {
        DeleteData();
    }
}

}  // namespace game

namespace game {

const rules::StepResult& GameManager::play(const rules::Action& action) {
    result_.state = currentState();
    if (!expected_) {
        log_.begin(result_.state);
    }
    // The log takes the state before the step, and a full recorder starts over from that same
    // state, so this action becomes the first of the new recording.
    log_.add(action, result_.state);
    if (recorder_.full()) {
        recorder_.begin(result_.state);
    }
    rules::step(result_, action);
    recorder_.played(action, result_);
    noteBestDie(action);
    // currentState passes this stream to the rules, so without the write-back the next action
    // would draw the same numbers again.
    random = result_.state.random;
    expected_ = result_.state;
    return result_;
}

rules::GameState GameManager::currentState() const {
    return SceneRules::read(*this, random);
}

void GameManager::noteBestDie(const rules::Action& action) {
    if (action.kind == rules::ActionKind::restart) {
        bestDie_ = 0;
    }
    // Merges are looked at besides the final board, because a die raised during a cascade may be
    // gone by its end. The board scan below adds dice that were placed without merging.
    for (const rules::Merge& merge : result_.events.cascade.merges) {
        bestDie_ = std::max(bestDie_, merge.raisedValue);
    }
    for (int index = 0; index < rules::kTileCount; ++index) {
        bestDie_ = std::max(bestDie_, result_.state.board.at(rules::Tile::at(index)));
    }
}

void GameManager::resync() {
    // Read before expected_ is filled: only the very first state begins the log, later ones are
    // entered in it as set-ups.
    const bool first = !expected_;
    expected_ = currentState();
    for (int index = 0; index < rules::kTileCount; ++index) {
        bestDie_ = std::max(bestDie_, expected_->board.at(rules::Tile::at(index)));
    }
    if (first) {
        log_.begin(*expected_);
    } else {
        log_.setUp(*expected_);
    }
    recorder_.begin(*expected_);
}

bool GameManager::continueReplay(const replay::Replay& kept) {
    const std::optional<rules::GameState> reached = ReplayRecorder::reach(kept);
    if (!reached) {
        return false;
    }
    rules::GameState scene = currentState();
    // The stream is taken from the replay before comparing, so the match is decided by the rest of
    // the state. On a mismatch the function returns before any member is written.
    scene.random = reached->random;
    if (scene != *reached) {
        return false;
    }
    random = reached->random;
    expected_ = scene;
    log_.setUp(scene);
    recorder_.adopt(kept);
    return true;
}

}  // namespace game
