/*
 * Finds the first folder that holds the required files. An override is checked alone; otherwise an
 * ordered list without duplicates is built from the program's path and the build-time path, and
 * each entry is tested in turn. Failures come back as text naming the files and the folders tried.
 */
#include <algorithm>
#include <system_error>

#include <engine/platform/AssetsFolder.hpp>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Build trees sit inside the source tree (build/<preset>/): the program two folders below it.
constexpr int kBuildTreeDepth = 2;

bool holdsAll(const fs::path& folder, const std::vector<fs::path>& required) {
    // The error-code overloads turn an unreadable or missing path into a plain false instead of an
    // exception. With an empty list, being a folder is enough.
    std::error_code ec;
    return fs::is_directory(folder, ec) &&
           std::all_of(required.begin(), required.end(), [&](const fs::path& file) {
               std::error_code fileError;
               return fs::is_regular_file(folder / file, fileError);
           });
}

std::string listed(const std::vector<fs::path>& paths) {
    std::string out;
    for (const fs::path& path : paths) {
        out += (out.empty() ? "" : ", ") + path.string();
    }
    return out;
}

}  // namespace

std::vector<fs::path> assetsFolderCandidates(const fs::path& program, const fs::path& buildTime) {
    std::vector<fs::path> candidates;
    const auto add = [&candidates](const fs::path& folder) {
        // Normalising first lets two spellings of one folder count as duplicates. An empty
        // build-time path stays empty and is dropped.
        const fs::path normal = folder.lexically_normal();
        if (!normal.empty() &&
            std::find(candidates.begin(), candidates.end(), normal) == candidates.end()) {
            candidates.push_back(normal);
        }
    };
    if (!program.empty()) {
        fs::path beside = program.parent_path();
        // For /src/build/debug/game this adds /src/build/debug/assets, /src/build/assets and
        // /src/assets.
        for (int level = 0; level <= kBuildTreeDepth && !beside.empty(); ++level) {
            add(beside / "assets");
            // The root is its own parent, so climbing ends there.
            if (beside == beside.parent_path()) {
                break;
            }
            beside = beside.parent_path();
        }
        // /usr/bin/game leads to /usr/share/quonterra.
        add(program.parent_path() / ".." / "share" / "quonterra");
    }
    add(buildTime);
    return candidates;
}

AssetsFolderResult findAssetsFolder(const fs::path& override, const fs::path& program,
                                    const fs::path& buildTime,
                                    const std::vector<fs::path>& required) {
    if (!override.empty()) {
        if (holdsAll(override, required)) {
            return {override, {}};
        }
        return {{},
                "the assets folder " + override.string() + " does not hold " + listed(required)};
    }
    const std::vector<fs::path> candidates = assetsFolderCandidates(program, buildTime);
    for (const fs::path& folder : candidates) {
        if (holdsAll(folder, required)) {
            return {folder, {}};
        }
    }
    return {{},
            "no assets found (" + listed(required) + ") in " + listed(candidates) +
                "; name the folder with --assets DIR"};
}

fs::path runningProgram(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) {
        return self;
    }
    // A bare name such as "game" may have been found through PATH; joining it to the current
    // folder could name the wrong file.
    if (argv0 != nullptr && fs::path(argv0).has_parent_path()) {
        fs::path named = fs::absolute(argv0, ec);
        if (!ec) {
            return named;
        }
    }
    return {};
}

}  // namespace engine
