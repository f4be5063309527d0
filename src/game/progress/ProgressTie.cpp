/*
 * Puts a sequence number and a copy of the progress into the kept game's JSON, and uses them at
 * start to decide which of the two stores is behind. attach and detach write and take out the same
 * two fields. settle reads the file, detaches the tie, checks that the rest is a usable game, and
 * only then compares the numbers; equal numbers change nothing.
 */
#include <algorithm>
#include <climits>
#include <string>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/store/JsonFile.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/progress/ProgressTie.hpp>
#include <game/progress/SavedGame.hpp>
#include <game/progress/SavedGameKeeper.hpp>

namespace game::ProgressTie {

namespace {

constexpr const char* kSequenceField = "sequence";
constexpr const char* kProgressField = "progress";

}  // namespace

int storedSequence(engine::Engine& engine) {
    // A negative stored number counts as none, like a missing one.
    const int stored = engine.preferences().getInt(kSequenceKey, 0);
    return stored > 0 ? stored : 0;
}

void attach(nlohmann::json& gameFile, const Tie& tie) {
    gameFile[kSequenceField] = tie.sequence;
    gameFile[kProgressField] = tie.progress;
}

std::optional<Tie> detach(nlohmann::json& gameFile) {
    if (!gameFile.is_object()) {
        return std::nullopt;
    }
    const auto number = gameFile.find(kSequenceField);
    if (number == gameFile.end()) {
        return std::nullopt;
    }
    // The type is tested first, since get would throw on a text or an object. INT_MAX itself is
    // refused; nextSequence stops one below it.
    const bool numbered = number->is_number_integer() && number->get<long long>() >= 0 &&
                          number->get<long long>() < INT_MAX;
    const int sequence = numbered ? number->get<int>() : 0;
    // Only a flat object is taken, and it is moved, never copied: a copy of a deeply nested
    // value recurses as deep as it goes.
    nlohmann::json progress;
    if (const auto found = gameFile.find(kProgressField);
        found != gameFile.end() && found->is_object() &&
        std::all_of(found->begin(), found->end(),
                    [](const nlohmann::json& value) { return value.is_primitive(); })) {
        progress = std::move(*found);
    }
    // Both fields go even if the tie proves malformed, so that only the game's own values remain
    // for the reader.
    gameFile.erase(kSequenceField);
    gameFile.erase(kProgressField);
    // A progress that was missing, nested or not an object was never moved in, so it is still null
    // here and the tie counts as none.
    if (!numbered || !progress.is_object()) {
        return std::nullopt;
    }
    return Tie{sequence, std::move(progress)};
}

int nextSequence(engine::Engine& engine) {
    const int stored = storedSequence(engine);
    // Stops at INT_MAX - 1 instead of overflowing; from there on the same number is given again.
    return stored < INT_MAX - 1 ? stored + 1 : stored;
}

void settle(engine::Engine& engine) {
    if (!engine.dataFolderLasts()) {
        return;
    }
    const std::filesystem::path file = engine.dataFolder() / SavedGameKeeper::kFileName;
    const engine::ReadFileResult read = engine::readRegularFile(file, engine::maxStoreFileBytes);
    if (!read.ok()) {
        return;  // nothing kept, or a file the keeper sets aside when it resumes
    }
    // Parsing without exceptions turns broken text into a discarded value, which is not an object,
    // so detach returns nothing for it.
    nlohmann::json gameFile = nlohmann::json::parse(read.bytes, nullptr, false);
    const std::optional<Tie> tie = detach(gameFile);
    // A file no write of the game could leave is not trusted with the progress either: the
    // keeper sets it aside when it resumes.
    if (!tie || !fromJson(gameFile).game) {
        return;
    }
    engine::PreferenceStore& prefs = engine.preferences();
    const int stored = storedSequence(engine);
    if (tie->sequence > stored) {
        // With the file at 5 and the store at 4, the store takes over the file's progress and then
        // the number 5. If the progress is refused, the number stays 4, so the file still counts
        // as ahead at the next start.
        if (const std::optional<std::string> refused = prefs.replaceAll(tie->progress)) {
            engine::log::warning("the progress kept with " + file.string() + " cannot be used (" +
                                 *refused + "); the stored one is kept");
            return;
        }
        // Set after replaceAll, so that the number is never recorded without the progress it
        // stands for.
        prefs.setInt(kSequenceKey, tie->sequence);
        prefs.flush();
        engine::log::info("brought the stored progress up to the newer copy kept with " +
                          file.string());
    } else if (tie->sequence < stored) {
        std::string error;
        if (engine.removeDataFile(SavedGameKeeper::kFileName, error)) {
            engine::log::info("removed " + file.string() +
                              ": it holds a game that ended before the last stop");
        } else {
            engine::log::error(error);
        }
    }
}

}  // namespace game::ProgressTie
