/*
 * Reads a whole script into memory under a byte limit and reports failure as text in ScriptText.
 */
#include "ScriptSource.hpp"

#include <engine/platform/ReadFile.hpp>

namespace cli {

namespace {

ScriptText fromStandardInput(std::istream& in, std::size_t maxBytes) {
    ScriptText script;
    char buffer[4096];
    // The last, short read fails but still leaves bytes behind, which gcount catches: 5000 bytes
    // arrive as 4096 and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        script.text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (script.text.size() > maxBytes) {
            return {{},
                    "the scenario on standard input is larger than " + std::to_string(maxBytes) +
                        " bytes"};
        }
    }
    // Reaching the end is the normal way out; a broken stream drops the part already read.
    if (in.bad()) {
        return {{}, "the scenario on standard input cannot be read"};
    }
    return script;
}

}  // namespace

ScriptText readScript(const std::string& name, std::istream& standardInput, std::size_t maxBytes) {
    if (name == "-") {
        return fromStandardInput(standardInput, maxBytes);
    }
    engine::ReadFileResult file = engine::readRegularFile(name, maxBytes);
    if (!file.ok()) {
        return {{}, "the scenario " + file.error};
    }
    return {std::move(file.bytes), {}};
}

}  // namespace cli
