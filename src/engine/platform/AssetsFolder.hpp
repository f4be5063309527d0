// Where the program's assets (texts, fonts) are: the folder given with --assets, else beside the
// program (an "assets" folder next to it, or in the build tree it was built in), else the
// installed data folder (../share/quonterra from the program), else the path recorded when the
// program was built. A folder counts only when it holds the files the game needs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AssetsFolderResult {
    std::filesystem::path path;  // set when ok()
    std::string error;           // what is missing and where it was looked for
    bool ok() const { return error.empty(); }
};

// The folders tried after an override, in order, for a program at `program` (an absolute path
// to the program file) and a path recorded at build time.
std::vector<std::filesystem::path> assetsFolderCandidates(const std::filesystem::path& program,
                                                          const std::filesystem::path& buildTime);

// `required` lists files, relative to the folder, that a folder must hold to count. An override
// that lacks them is an error, not a reason to look elsewhere.
AssetsFolderResult findAssetsFolder(const std::filesystem::path& override,
                                    const std::filesystem::path& program,
                                    const std::filesystem::path& buildTime,
                                    const std::vector<std::filesystem::path>& required);

// The running program's file (the target of /proc/self/exe), else `argv0` made absolute when it
// names a path; empty when neither is known.
std::filesystem::path runningProgram(const char* argv0);

}  // namespace engine
