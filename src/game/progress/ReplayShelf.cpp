/*
 * Keeps the replays of finished games as numbered files in one folder and thins out the old ones.
 * keep() lists the folder, writes the replay under the highest number found plus one, and then
 * removes what surplus() picks. name() and parseName() are two directions of one naming scheme; a
 * file that parseName rejects is neither counted nor removed.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>
#include <replay/ReplayFile.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/platform/FilePaths.hpp>
#include <game/progress/ReplayShelf.hpp>

namespace game {

namespace {

constexpr std::string_view kBestSuffix = "-best";
constexpr std::string_view kExtension = ".json";
constexpr std::size_t kDigits = 8;

}  // namespace

// Reads a name from its end: "00000042-best.json" loses ".json", then "-best", which marks a
// personal best, and leaves 42.
std::optional<ReplayShelf::Shelved> ReplayShelf::parseName(std::string_view name) {
    if (!name.ends_with(kExtension)) {
        return std::nullopt;
    }
    name.remove_suffix(kExtension.size());
    Shelved shelved;
    if (name.ends_with(kBestSuffix)) {
        shelved.personalBest = true;
        name.remove_suffix(kBestSuffix.size());
    }
    // Nineteen digits always fit an unsigned long long, so the highest number read can still be
    // raised by one without wrapping.
    if (name.size() < kDigits || name.size() > 19 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto [end, error] =
        std::from_chars(name.data(), name.data() + name.size(), shelved.number);
    if (error != std::errc() || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return shelved;
}

std::string ReplayShelf::name(unsigned long long number, bool personalBest) {
    std::string digits = std::to_string(number);
    // Pads 42 to "00000042"; a number of more than eight digits keeps them all, and parseName
    // accepts it.
    if (digits.size() < kDigits) {
        digits.insert(0, kDigits - digits.size(), '0');
    }
    return digits + std::string(personalBest ? kBestSuffix : "") + std::string(kExtension);
}

std::vector<std::string> ReplayShelf::surplus(const std::vector<std::string>& names,
                                              std::size_t kept) {
    std::vector<std::pair<Shelved, const std::string*>> shelved;
    for (const std::string& name : names) {
        if (const std::optional<Shelved> read = parseName(name)) {
            shelved.emplace_back(*read, &name);
        }
    }
    // Newest first, by number rather than by text, since "100000000" would sort before "99999999"
    // as text.
    std::sort(shelved.begin(), shelved.end(),
              [](const auto& a, const auto& b) { return a.first.number > b.first.number; });
    std::vector<std::string> gone;
    // Personal bests are spared but do use up places among the newest. With kept = 2 and the
    // numbers 5, 4 (best), 3, 2 (best) and 1, the files 3 and 1 go.
    for (std::size_t i = kept; i < shelved.size(); ++i) {
        if (!shelved[i].first.personalBest) {
            gone.push_back(*shelved[i].second);
        }
    }
    return gone;
}

std::optional<std::string> ReplayShelf::keep(engine::Engine& engine, const replay::Replay& replay,
                                             bool personalBest) {
    if (!engine.dataFolderLasts()) {
        return std::nullopt;
    }
    const std::filesystem::path folder = engine.dataFolder() / kFolder;
    std::error_code ec;
    // Tested before is_directory, which follows links and would accept a link to a folder
    // elsewhere.
    if (engine::isLink(folder)) {
        failed(folder.string() + " is a link");
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(folder, ec) &&
        !std::filesystem::create_directory(folder, ec)) {
        failed("cannot make the folder " + folder.string() +
               (ec ? ": " + ec.message() : ": something else has its name"));
        return std::nullopt;
    }
    std::vector<std::string> names;
    unsigned long long highest = 0;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        std::string name = entry->path().filename().string();
        if (const std::optional<Shelved> read = parseName(name)) {
            // Even a folder with such a name raises the highest number, so the new replay gets a
            // number above every one found.
            highest = std::max(highest, read->number);
            // Only files (or links) of its naming are ever removed, never a folder.
            std::error_code typeError;
            if (entry->symlink_status(typeError).type() != std::filesystem::file_type::directory) {
                names.push_back(std::move(name));
            }
        }
    }
    // A listing that broke off may have missed the highest number, so nothing is written on the
    // strength of it.
    if (ec) {
        failed("cannot list " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    const std::string file = name(highest + 1, personalBest);
    const std::string inFolder = std::string(kFolder) + "/" + file;
    if (const std::optional<std::string> failure =
            engine.writeDataFile(inFolder, nlohmann::json::parse(replay::writeReplay(replay)))) {
        failed(*failure);
        return std::nullopt;
    }
    failureLogged_ = false;
    // The new file takes part in the thinning; having the highest number, it sorts first and fills
    // one of the kept places.
    names.push_back(file);
    for (const std::string& old : surplus(names)) {
        std::string error;
        // The new replay is already written, so a failed removal is only logged and ends the
        // thinning; files left over are picked again at the next keep().
        if (!engine.removeDataFile(std::string(kFolder) + "/" + old, error)) {
            engine::log::error(error);
            break;
        }
    }
    return file;
}

void ReplayShelf::failed(const std::string& problem) {
    // Logs only the first of several failures in a row; a replay written successfully clears the
    // flag, so a later failure is logged again.
    if (!std::exchange(failureLogged_, true)) {
        engine::log::error(problem + "; the finished game's replay is not kept");
    }
}

}  // namespace game
