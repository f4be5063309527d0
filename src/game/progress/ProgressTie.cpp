#include <climits>
#include <string>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/platform/ReadFile.hpp>
#include <engine/store/JsonFile.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/progress/ProgressTie.hpp>
#include <game/progress/SavedGameKeeper.hpp>

namespace game::ProgressTie {

namespace {

constexpr const char* kSequenceField = "sequence";
constexpr const char* kProgressField = "progress";

}  // namespace

int storedSequence(engine::Engine& engine) {
    const int stored = engine.preferences().getInt(kSequenceKey, 0);
    return stored > 0 ? stored : 0;
}

void attach(nlohmann::json& gameFile, const Tie& tie) {
    gameFile[kSequenceField] = tie.sequence;
    gameFile[kProgressField] = tie.progress;
}

std::optional<Tie> detach(nlohmann::json& gameFile) {
    if (!gameFile.is_object() || !gameFile.contains(kSequenceField)) {
        return std::nullopt;
    }
    const nlohmann::json sequence = gameFile[kSequenceField];
    nlohmann::json progress =
        gameFile.contains(kProgressField) ? gameFile[kProgressField] : nlohmann::json();
    gameFile.erase(kSequenceField);
    gameFile.erase(kProgressField);
    if (!sequence.is_number_integer() || sequence.get<long long>() < 0 ||
        sequence.get<long long>() >= INT_MAX || !progress.is_object()) {
        return std::nullopt;
    }
    return Tie{sequence.get<int>(), std::move(progress)};
}

int nextSequence(engine::Engine& engine) {
    const int stored = storedSequence(engine);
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
    nlohmann::json gameFile = nlohmann::json::parse(read.bytes, nullptr, false);
    const std::optional<Tie> tie = detach(gameFile);
    if (!tie) {
        return;
    }
    engine::PreferenceStore& prefs = engine.preferences();
    const int stored = storedSequence(engine);
    if (tie->sequence > stored) {
        if (const std::optional<std::string> refused = prefs.replaceAll(tie->progress)) {
            engine::log::warning("the progress kept with " + file.string() + " cannot be used (" +
                                 *refused + "); the stored one is kept");
            return;
        }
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
