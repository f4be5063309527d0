// The program log: one line per message on stderr, with a replaceable sink so that tests can read
// what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces where log lines go; an empty sink restores stderr. Returns the previous sink.
Sink setSink(Sink sink);

void write(Level level, std::string_view message);
inline void info(std::string_view message) {
    write(Level::Info, message);
}
inline void warning(std::string_view message) {
    write(Level::Warning, message);
}
inline void error(std::string_view message) {
    write(Level::Error, message);
}

}  // namespace engine::log
