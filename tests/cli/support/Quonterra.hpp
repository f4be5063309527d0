// Runs the program under test (the build's quonterra) with arguments and standard input, for the
// command line's tests.
#pragma once

#include <string>
#include <vector>

#include "RunProgram.hpp"

namespace testsupport {

inline ProgramRun quonterra(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), QUONTERRA_PROGRAM);
    return runProgram(arguments, input);
}

inline std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace testsupport
