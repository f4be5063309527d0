/*
 * Keeps the game in progress on disk and brings it back: the ordinary game in one file, the daily
 * game in another. Before the stores are flushed, the live board and figures are captured,
 * compared with what was last written and written if they differ; the answer says whether the
 * stores may follow. A sequence number shared by the ordinary game's file and the preferences
 * tells at the next start whether that file is behind the stored progress. Resuming checks the
 * file and puts its values back into the scene's objects, and a daily game holds the ordinary one
 * aside until it is left.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <replay/ReplayFile.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Scene.hpp>
#include <engine/platform/FilePaths.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/store/JsonFile.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/BoardTiles.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/DiceCompoundSpawner.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/merge/Merger.hpp>
#include <game/progress/ProgressTie.hpp>
#include <game/progress/ReplayShelf.hpp>
#include <game/progress/SavedGameKeeper.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GameOver.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/InGameGUI.hpp>

namespace game {

namespace {

// Removes a die at once, so that nothing of this frame still finds it.
void removeNow(Dice& die) {
    die.gameObject().scene().destroyImmediate(die.gameObject());
}

std::filesystem::path keptFile() {
    return engine::Engine::current().dataFolder() / SavedGameKeeper::kFileName;
}

// The field of game.json with the game's replay so far.
constexpr std::string_view kReplayField = "replay";

// Takes the replay out of game.json's values, leaving the game's own; none for a file written
// before games kept their replays, or one whose replay cannot be read (`problem` says why).
std::optional<replay::Replay> detachReplay(nlohmann::json& file, std::string& problem) {
    if (!file.is_object()) {
        return std::nullopt;
    }
    const auto found = file.find(kReplayField);
    if (found == file.end()) {
        return std::nullopt;
    }
    // Read before the erase, which makes `found` unusable. readReplay takes text, so the parsed
    // field is dumped again for it.
    const replay::ReplayRead read = replay::readReplay(found->dump());
    file.erase(found);
    problem = read.problem;
    return read.replay;
}

// game.json's game, with its replay taken out into `replay`.
SavedGameRead readGame(nlohmann::json& file, std::optional<replay::Replay>& replay,
                       std::string& replayProblem) {
    // A replay that cannot be read does not refuse the game; only fromJson decides about that.
    replay = detachReplay(file, replayProblem);
    return fromJson(file);
}

}  // namespace

// Fills `game` from the live objects, or returns false when there is no resting board to keep. On
// false `game` may be half filled, so callers must not use it then.
bool SavedGameKeeper::capture(SavedGame& game) {
    DiceCompound* compound = DiceCompound::instance.get();
    const ScoreHandler* score = ScoreHandler::instance.get();
    const GameManager* manager = GameManager::instance.get();
    const DicePointHandler* range = DicePointHandler::instance.get();
    // A compound mid-move, a token in flight or the game over screen would give figures that do
    // not belong to the board beside them.
    if (!compound || !score || !manager || !range || compound->isBusy() ||
        (Merger::instance && Merger::instance->tokenFlying()) ||
        (GameOver::Instance && GameOver::Instance->shown())) {
        return false;
    }
    game.waiting.clear();
    for (const engine::Ref<Dice>& die : compound->dices) {
        // The list can hold empty references and dice that hang elsewhere by now; only a die still
        // under the compound is waiting.
        if (die && die->transform().parent() == &compound->transform()) {
            game.waiting.push_back(die->diceValue);
        }
    }
    if (game.waiting.empty()) {
        return false;  // between a drop and the next compound, or the game is over
    }
    for (std::size_t row = 0; row < SavedGame::kBoardSide; ++row) {
        for (std::size_t column = 0; column < SavedGame::kBoardSide; ++column) {
            // The tile lookup takes column then row, while `board` is indexed row first: the tile
            // at({2, 0}) goes to board[0][2].
            const GridTile* tile =
                BoardTiles::at({static_cast<int>(column), static_cast<int>(row)});
            if (!tile) {
                return false;
            }
            game.board[row][column] = tile->tileValue;
        }
    }
    // Three quarter turns become 270, the largest turn fromJson accepts.
    game.turnDegrees = compound->quarterTurns() * 90;
    game.score = score->score;
    game.merges = score->secondaryScore;
    game.bombs = manager->skillCount;
    game.hammerPrice = manager->HammerPrice;
    game.trashPrice = manager->trashPrice;
    game.lowestValue = range->minumDiceScore;
    game.highestValue = range->DiceScore;
    game.topValue = range->MaximumDiceScore;
    game.lastDrawn = range->tempLastDiceScore;
    return true;
}

// Puts a game's values into the running scene, over whatever is there. The compound, its spawner,
// the value range, the manager and the score must exist by now; the tool displays may be absent.
void SavedGameKeeper::restore(const SavedGame& game) {
    DiceCompound& compound = *DiceCompound::instance;
    DiceCompoundSpawner& spawner = *DiceCompoundSpawner::instance;
    DicePointHandler& range = *DicePointHandler::instance;
    for (std::size_t row = 0; row < SavedGame::kBoardSide; ++row) {
        for (std::size_t column = 0; column < SavedGame::kBoardSide; ++column) {
            if (GridTile* tile =
                    BoardTiles::at({static_cast<int>(column), static_cast<int>(row)})) {
                spawner.PlaceOnTile(*tile, game.board[row][column]);
            }
        }
    }

    range.minumDiceScore = game.lowestValue;
    range.DiceScore = game.highestValue;
    range.MaximumDiceScore = game.topValue;
    // The old dice go at once and the list is emptied before the spawn, so that the later loop
    // over waitingDice() turns only the new ones.
    for (Dice* die : compound.waitingDice()) {
        removeNow(*die);
    }
    compound.dices.clear();
    spawner.SpawnDices(game.waiting);
    range.SetTempLastDiceScore(game.lastDrawn);
    const glm::vec3 turn{0.0f, 0.0f, static_cast<float>(game.turnDegrees)};
    // Current and target rotation get the same value, so no turn is left to play out. The dice are
    // turned the other way round: with the compound at 90 and each die at -90, the faces stay
    // upright.
    compound.rotationVector = compound.targetRotation = turn;
    compound.rotationVectorGraphic = compound.targetRotationGraphic = -turn;
    compound.transform().localEulerAngles = turn;
    for (Dice* die : compound.waitingDice()) {
        die->transform().localEulerAngles = -turn;
    }

    GameManager& manager = *GameManager::instance;
    manager.skillCount = game.bombs;
    manager.HammerPrice = game.hammerPrice;
    manager.trashPrice = game.trashPrice;
    ScoreHandler& score = *ScoreHandler::instance;
    score.score = game.score;
    score.secondaryScore = game.merges;
    if (InGameGUI::instance) {
        InGameGUI::instance->RefreshAll();
    }
    if (ExplodeSkill::instance) {
        ExplodeSkill::instance->ShowHeldCharges();
    }
    // Comes last, when all the values above are in place.
    manager.resync();
}

// Tries once: after the first allowed call the flag is set and later calls return false, whatever
// the first one found. A call while resuming is not allowed does not use up the try.
bool SavedGameKeeper::resume() {
    if (!resumeAllowed || std::exchange(resumeTried_, true)) {
        return false;
    }
    const std::optional<SavedGame> kept = readKept();
    if (!kept) {
        return false;
    }
    GameManager& manager = *GameManager::instance;
    // The restart comes before the restore, so that the kept values replace the fresh game's and
    // not the other way round.
    manager.RestartGame(0);
    restore(*kept);
    written_ = kept;
    engine::log::info("resumed the game kept in " + keptFile().string());
    // A replay that does not fit costs only the replay: the game stays resumed.
    if (keptReplay_ && !manager.continueReplay(*keptReplay_)) {
        engine::log::warning("the replay kept in " + keptFile().string() +
                             " does not lead to its game; a new replay starts from it");
    }
    keptReplay_.reset();
    // Together with `written_` this marks the resumed game as already on disk, so a flush before
    // the next move writes nothing.
    writtenReplay_ = manager.replayRevision();
    return true;
}

// Returns the game in game.json and leaves its replay in `keptReplay_`, which the caller must use
// and empty. None for a missing file, for one behind the stored progress, which is removed, and
// for an unusable one, which is set aside.
std::optional<SavedGame> SavedGameKeeper::readKept() {
    const std::filesystem::path file = keptFile();
    std::string replayProblem;
    engine::removeLeftoverTemporaries(file);
    const engine::ReadFileResult read = engine::readRegularFile(file, engine::maxStoreFileBytes);
    if (read.missing) {
        return std::nullopt;
    }
    std::string problem;
    // The parser is told not to throw and gives a discarded value for bad text. `value` and `tie`,
    // declared in the conditions, stay visible in the branches after them, so the chain can go on
    // with what an earlier test produced.
    if (!read.ok()) {
        problem = read.error;
    } else if (nlohmann::json value = nlohmann::json::parse(read.bytes, nullptr, false);
               value.is_discarded()) {
        problem = "it is not JSON";
    } else if (const std::optional<ProgressTie::Tie> tie = ProgressTie::detach(value);
               tie && tie->sequence < ProgressTie::storedSequence(engine::Engine::current())) {
        // The stored progress has moved past this game. A file tied to 6 with 7 stored is dropped,
        // since resuming it would bring back a game already paid out; 7 with 7 resumes, and so
        // does 8 with 7, where the stop came after the file was written but before the preferences
        // were.
        forget();
        engine::log::info("not resuming the game kept in " + file.string() +
                          ": it ended before the last stop");
        return std::nullopt;
    } else if (SavedGameRead game = readGame(value, keptReplay_, replayProblem); game.game) {
        if (!replayProblem.empty()) {
            engine::log::warning("the replay kept in " + file.string() + " cannot be read: " +
                                 replayProblem + "; a new replay starts from its game");
        }
        return game.game;
    } else {
        problem = game.problem;
    }
    // Moved away so that the new game's first write does not replace it; the warning names the new
    // place, or why there is none.
    const engine::KeptCopy aside = engine::setFileAside(file);
    engine::log::warning("cannot resume the game kept in " + file.string() + ": " + problem +
                         (aside.path.empty() ? "; it could not be set aside: " + aside.error
                                             : "; it is kept as " + aside.path.string()) +
                         "; a new game starts");
    return std::nullopt;
}

// Until this call beforeStoresFlush lets the stores through without writing a game, so a board
// from before the start cannot replace the kept one.
void SavedGameKeeper::gameStarted() {
    keeping_ = true;
    // A link that leads nowhere would refuse every write of the game: it is set aside, as the
    // stores set theirs aside.
    const std::filesystem::path file = keptFile();
    std::error_code ec;
    // exists() follows the link, so a link whose target is gone is a link that does not exist
    // here.
    if (engine::Engine::current().dataFolderLasts() && engine::isLink(file) &&
        !std::filesystem::exists(file, ec)) {
        const engine::KeptCopy aside = engine::setFileAside(file);
        engine::log::warning(file.string() + " is a link to a file that does not exist; " +
                             (aside.path.empty() ? "it could not be set aside: " + aside.error
                                                 : "the link is kept as " + aside.path.string()));
    }
}

// The name keep() returns is not used: the end of the game does not depend on its replay being
// kept.
void SavedGameKeeper::gameEnded(bool personalBest) {
    if (GameManager::instance) {
        shelf_.keep(engine::Engine::current(), GameManager::instance->replay(), personalBest);
    }
}

namespace {

constexpr int kDailyVersion = 1;

void forgetDailyFile() {
    std::string error;
    if (!engine::Engine::current().removeDataFile(SavedGameKeeper::kDailyFileName, error)) {
        engine::log::error(error);
    }
}

}  // namespace

// Must be called before the daily game takes over the board, since it captures the live one. Only
// the first call counts: starting a second daily game from within one would otherwise overwrite
// the held game with a daily board.
void SavedGameKeeper::setAsideForDaily() {
    if (!std::exchange(daily_, true)) {
        asideForDaily_ = capture();
        if (GameManager::instance) {
            asideReplay_ = GameManager::instance->replay();
        }
    }
}

// Undoes setAsideForDaily, and does nothing if no daily game was entered.
void SavedGameKeeper::returnFromDaily() {
    if (!std::exchange(daily_, false)) {
        return;
    }
    engine::Engine& engine = engine::Engine::current();
    // A daily game left is not resumed.
    if (engine.dataFolderLasts()) {
        forgetDailyFile();
        dailyWritten_.reset();
    }
    // Taking the values out empties the members, so that the next daily game finds nothing left
    // over from this one.
    std::optional<SavedGame> aside = std::exchange(asideForDaily_, std::nullopt);
    std::optional<replay::Replay> replay = std::exchange(asideReplay_, std::nullopt);
    // A game not held (the daily game began while it moved) is as game.json still keeps it: the
    // daily game left the file alone.
    if (!aside && engine.dataFolderLasts()) {
        // readKept leaves the replay in `keptReplay_`; it is moved out here so that no later
        // resume meets it.
        aside = readKept();
        replay = std::exchange(keptReplay_, std::nullopt);
    }
    // With no game held and none readable on disk, the board is left as it is. The replay is
    // continued only after the restore, as in resume(), because it has to lead to that board.
    if (aside) {
        restore(*aside);
        if (replay && GameManager::instance) {
            GameManager::instance->continueReplay(*replay);
        }
    }
}

// Writes the daily game when it has changed. It returns true on every path: unlike the ordinary
// game, a daily game never holds the stores back, not even mid-move or after a failed write.
bool SavedGameKeeper::keepDaily() {
    engine::Engine& engine = engine::Engine::current();
    const GameManager* manager = GameManager::instance.get();
    if (!engine.dataFolderLasts() || !manager || !manager->dailyDate()) {
        return true;
    }
    if (GameOver::Instance && GameOver::Instance->shown()) {
        // A finished daily game is not to be resumed. Clearing the record makes the removal happen
        // once and not at each flush while the screen is up.
        if (dailyWritten_) {
            forgetDailyFile();
            dailyWritten_.reset();
        }
        return true;
    }
    // Mid-move the earlier file stays, and a later flush with the board at rest replaces it.
    if (!capture(current_)) {
        return true;
    }
    const rules::Date& date = *manager->dailyDate();
    const int coins = ScoreHandler::instance ? ScoreHandler::instance->specialPoints : 0;
    // Each part of the file that can change is compared, the random stream included: coins going
    // from 12 to 13 are enough for a new write.
    if (dailyWritten_ && dailyWritten_->date == date &&
        dailyWritten_->counts == manager->dailyCounts() && dailyWritten_->coins == coins &&
        dailyWritten_->game == current_ && dailyWritten_->seed == manager->random.seed() &&
        dailyWritten_->random == manager->random.state()) {
        return true;
    }
    const nlohmann::json file = {
        {"version", kDailyVersion},          {"date", date.text()},
        {"counts", manager->dailyCounts()},  {"coins", coins},
        {"game", toJson(current_)},          {"seed", manager->random.seed()},
        {"random", manager->random.state()},
    };
    if (const std::optional<std::string> failure = engine.writeDataFile(kDailyFileName, file)) {
        engine::log::error(*failure + "; the daily game in progress is not kept");
        return true;
    }
    // Recorded only after a successful write, so a failed one is tried again at the next flush.
    dailyWritten_ = DailyKept{date,     manager->dailyCounts(), coins,
                              current_, manager->random.seed(), manager->random.state()};
    return true;
}

// Reads every field first, in ways that tolerate a wrong or absent one, then lets a chain of
// checks name the first problem. The scene is not touched before the last branch, so a refused
// file leaves the running game alone.
void SavedGameKeeper::resumeDaily() {
    engine::Engine& engine = engine::Engine::current();
    if (!resumeAllowed || !engine.dataFolderLasts() || !GameManager::instance) {
        return;
    }
    const std::filesystem::path file = engine.dataFolder() / kDailyFileName;
    engine::removeLeftoverTemporaries(file);
    const engine::ReadFileResult read = engine::readRegularFile(file, engine::maxStoreFileBytes);
    if (read.missing) {
        return;
    }
    std::string problem;
    // A failed read gives null here and bad text a discarded value. Neither is an object, so
    // field() answers null for every key and the reading below goes on without throwing.
    const nlohmann::json value =
        read.ok() ? nlohmann::json::parse(read.bytes, nullptr, false) : nlohmann::json();
    const auto field = [&value](const char* key) {
        return value.is_object() && value.contains(key) ? value.at(key) : nlohmann::json();
    };
    const rules::DateRead date = field("date").is_string()
                                     ? rules::parseDate(field("date").get<std::string>())
                                     : rules::DateRead{};
    SavedGameRead game = fromJson(field("game"));
    const nlohmann::json coins = field("coins");
    const nlohmann::json seed = field("seed");
    const nlohmann::json words = field("random");
    rules::Random stream;
    // The order guards the conversion: get() on anything but four unsigned numbers could throw.
    // The comma expression runs restore() last and counts it as true, so `stream` is changed only
    // when all the tests passed.
    const bool streamRead =
        seed.is_number_unsigned() && words.is_array() && words.size() == 4 &&
        std::all_of(words.begin(), words.end(),
                    [](const nlohmann::json& word) { return word.is_number_unsigned(); }) &&
        words.get<rules::Random::State>() != rules::Random::State{} &&
        (stream.restore(seed.get<std::uint64_t>(), words.get<rules::Random::State>()), true);
    // The read error is asked about first, since the checks after it would only see an empty
    // value. The coins are bounded by the largest int because they are taken as an int further
    // down.
    if (!read.ok()) {
        problem = read.error;
    } else if (!value.is_object()) {
        problem = "it is not a JSON object";
    } else if (field("version") != kDailyVersion) {
        problem = "it is not of version " + std::to_string(kDailyVersion);
    } else if (!date.date) {
        problem = "its date is none";
    } else if (!field("counts").is_boolean()) {
        problem = "it does not say whether it counts";
    } else if (!coins.is_number_integer() || coins.get<long long>() < 0 ||
               coins.get<long long>() > std::numeric_limits<int>::max()) {
        problem = "its coins are not a whole number from 0";
    } else if (!game.game) {
        problem = game.problem;
    } else if (!streamRead) {
        problem = "its random stream is not four whole numbers, not all 0, and a seed";
    } else {
        GameManager& manager = *GameManager::instance;
        // Another day's game is sound but over, so its file is removed and not set aside like a
        // broken one.
        if (GameManager::today() != *date.date) {
            engine::log::info("not resuming the daily game kept in " + file.string() +
                              ": it is another day's");
            forgetDailyFile();
            return;
        }
        manager.StartDaily(*date.date, field("counts").get<bool>());
        restore(*game.game);
        // Set after the start and the restore, so that nothing drawn during them moves the stream
        // on from its kept state.
        manager.random = stream;
        if (ScoreHandler::instance) {
            ScoreHandler::instance->holdPurse(coins.get<int>());
        }
        // Needed although restore() ends with one: the stream and the coins were set after that.
        manager.resync();
        // Matches the file just read, so the next flush does not write the same game again.
        dailyWritten_ = DailyKept{*date.date,       field("counts").get<bool>(),
                                  coins.get<int>(), *game.game,
                                  stream.seed(),    stream.state()};
        engine::log::info("resumed the daily game kept in " + file.string());
        return;
    }
    // Reached only with `problem` set; the branches without one have returned.
    const engine::KeptCopy aside = engine::setFileAside(file);
    engine::log::warning("cannot resume the daily game kept in " + file.string() + ": " + problem +
                         (aside.path.empty() ? "; it could not be set aside: " + aside.error
                                             : "; it is kept as " + aside.path.string()));
}

// The engine gets a plain pointer to this object, which onDestroy has to take back.
void SavedGameKeeper::awake() {
    instance.claim(this);
    engine::Engine::current().setStoreFlushGate(this);
}

// `holding_` here means the last flush was refused, so the unwritten preferences belong to a move
// whose board is not in game.json. They are discarded, so that the next start finds progress and
// board from the same moment.
void SavedGameKeeper::onDestroy() {
    engine::Engine& engine = engine::Engine::current();
    engine.setStoreFlushGate(nullptr);
    if (holding_) {
        engine.preferences().discardUnwrittenChanges();
    }
}

// True lets the stores be written, false makes them wait. On every path `holding_` ends up as the
// opposite of the answer, which onDestroy relies on.
bool SavedGameKeeper::beforeStoresFlush() {
    holding_ = false;
    if (daily_) {
        return keepDaily();
    }
    if (!keeping_ || !engine::Engine::current().dataFolderLasts()) {
        return true;
    }
    if (GameOver::Instance && GameOver::Instance->shown()) {
        finish();
        return true;
    }
    // A game is being played again, so its end will need a number of its own.
    finishNumbered_ = false;
    if (!capture(current_)) {
        holding_ = true;  // a move under way: what it scores or costs waits for its board
        return false;
    }
    // The replay's revision is compared too, as the replay can change while the board and the
    // figures read the same.
    if (current_ == written_ && GameManager::instance->replayRevision() == writtenReplay_) {
        return true;
    }
    // A game other than the one that last failed is reported to `retries_`. An unchanged one is
    // written only once `retries_` says it is due, and the stores wait until then.
    if (current_ != failed_) {
        retries_.changed();
    }
    holding_ = !retries_.due() || !write(current_);
    return !holding_;
}

// Writes the game, its replay, a copy of the progress and the number they share in one file, ahead
// of the preferences. A stop between the two writes then leaves a file that holds the board
// together with the progress that goes with it.
bool SavedGameKeeper::write(const SavedGame& game) {
    engine::Engine& engine = engine::Engine::current();
    engine::PreferenceStore& prefs = engine.preferences();
    // A store with nothing new keeps its number, and so is not written again for nothing.
    const bool progressChanged = prefs.hasUnwrittenChanges();
    const int sequence =
        progressChanged ? ProgressTie::nextSequence(engine) : ProgressTie::storedSequence(engine);
    nlohmann::json file = toJson(game);
    const replay::Replay& replay = GameManager::instance->replay();
    // Parsed back from text so that the replay sits in the file as nested JSON, the form
    // detachReplay dumps again.
    file[std::string(kReplayField)] = nlohmann::json::parse(replay::writeReplay(replay));
    // The new number goes into a copy. Were it set in the preferences before the write succeeded,
    // a failure could leave them ahead of the old file, which would then no longer resume.
    nlohmann::json progress = prefs.values();
    progress[std::string(ProgressTie::kSequenceKey)] = sequence;
    ProgressTie::attach(file, {sequence, progress});
    const std::optional<std::string> failure = engine.writeDataFile(kFileName, file);
    if (failure) {
        // Only the first of a run of failures is logged; a success clears the error and so allows
        // the next report.
        if (!writeError_) {
            engine::log::error(*failure + "; the game in progress is not kept");
        }
        writeError_ = failure;
        failed_ = game;
        retries_.failed();
        return false;
    }
    if (progressChanged) {
        prefs.setInt(ProgressTie::kSequenceKey, sequence);
    }
    writeError_.reset();
    failed_.reset();
    retries_.succeeded();
    written_ = game;
    writtenReplay_ = GameManager::instance->replayRevision();
    fileMayExist_ = true;
    return true;
}

// Marks game.json as outdated without removing it, since the payout is not on disk yet: a stop
// before the flush still leaves the game to resume. Without a file there is nothing to outdate.
void SavedGameKeeper::finish() {
    if (!fileMayExist_) {
        return;
    }
    engine::Engine& engine = engine::Engine::current();
    engine::PreferenceStore& prefs = engine.preferences();
    // Flushes repeat while the game over screen is up; the flag lets the first one take a number
    // and the others none.
    if (!std::exchange(finishNumbered_, true)) {
        // The payout is stored numbered ahead of game.json, which then no longer resumes.
        prefs.setInt(ProgressTie::kSequenceKey, ProgressTie::nextSequence(engine));
    }
}

// Second half of finish(): the file goes only when the preferences have nothing unwritten and no
// error, so that the payout is stored first. Otherwise a later flush gets here again.
void SavedGameKeeper::afterStoresFlush() {
    const engine::PreferenceStore& prefs = engine::Engine::current().preferences();
    if (finishNumbered_ && fileMayExist_ && !prefs.hasUnwrittenChanges() && !prefs.writeError()) {
        forget();
    }
}

void SavedGameKeeper::forget() {
    if (!fileMayExist_) {
        return;
    }
    std::string error;
    if (!engine::Engine::current().removeDataFile(kFileName, error)) {
        engine::log::error(error);
    }
    // Cleared even when the removal failed, so it is not tried again. Both callers come here with
    // the file's number behind the stored one, so a file left over is not resumed. Without
    // `written_` the next game is written even if its values are the same.
    fileMayExist_ = false;
    written_.reset();
}

}  // namespace game
