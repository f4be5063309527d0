/*
 * Builds the error message with its line prefix and keeps the line.
 */
#include "ScenarioCommand.hpp"

namespace cli {

ScenarioError::ScenarioError(int line, const std::string& message)
    : std::runtime_error("scenario:" + std::to_string(line) + ": " + message), line_(line) {}

}  // namespace cli
