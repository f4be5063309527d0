// Where a scenario script comes from: a regular file of sane size, or standard input ("-"),
// read up to the same size. A folder, a FIFO, a device or a huge file is refused with a message
// naming it; nothing is read without bound and nothing blocks on a file that is not regular.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace cli {

inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

struct ScriptText {
    std::string text;   // the whole script when ok()
    std::string error;  // what is wrong, naming the source
    bool ok() const { return error.empty(); }
};

// `name` is a path, or "-" for `standardInput`.
ScriptText readScript(const std::string& name, std::istream& standardInput,
                      std::size_t maxBytes = kMaxScriptBytes);

}  // namespace cli
