/*
 * Hands each message to the current sink, or prints it to stderr with a level prefix while the
 * sink is empty.
 */
#include <cstdio>
#include <utility>

#include <engine/core/Log.hpp>

namespace engine::log {

namespace {

Sink& currentSink() {
    // Built on first use, so a static initialiser elsewhere can already log.
    static Sink sink;
    return sink;
}

const char* prefix(Level level) {
    switch (level) {
        case Level::Info:
            return "";
        case Level::Warning:
            return "warning: ";
        case Level::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

Sink setSink(Sink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

void write(Level level, std::string_view message) {
    if (const Sink& sink = currentSink()) {
        sink(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not be null-terminated.
    std::fprintf(stderr, "quonterra: %s%.*s\n", prefix(level), static_cast<int>(message.size()),
                 message.data());
}

}  // namespace engine::log
