// The file `play --capture` writes when the run ends, checked when the run starts, so that a
// typing slip costs no run: its folder exists, is a folder and can be written, and the file is a
// regular one that can be written or is not there yet.
#pragma once

#include <filesystem>
#include <string>

namespace cli {

// What is wrong with `file` as a capture to write ("the folder '/nonexistent' does not exist"),
// or empty when it can be written.
std::string captureFileProblem(const std::filesystem::path& file);

}  // namespace cli
