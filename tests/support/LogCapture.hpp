// The engine log's lines, recorded while a test runs instead of written to stderr.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/core/Log.hpp>

namespace testsupport {

// Takes the log's sink for its lifetime and records every line with its level; the sink before it
// is put back on destruction, so captures nest.
class LogCapture {
  public:
    struct Line {
        engine::log::Level level;
        std::string text;
    };

    LogCapture()
        : previous_(engine::log::setSink([this](engine::log::Level level, std::string_view text) {
              lines_.push_back({level, std::string(text)});
          })) {}
    ~LogCapture() { engine::log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }

    // The texts of the lines logged at `level`, in order.
    std::vector<std::string> texts(engine::log::Level level) const {
        std::vector<std::string> texts;
        for (const Line& line : lines_) {
            if (line.level == level) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    // Whether a line holds `text`.
    bool contains(std::string_view text) const {
        for (const Line& line : lines_) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    void clear() { lines_.clear(); }

    // One line per logged line, for a failing check's message.
    friend std::ostream& operator<<(std::ostream& out, const LogCapture& log) {
        for (const Line& line : log.lines_) {
            out << line.text << "\n";
        }
        return out;
    }

  private:
    std::vector<Line> lines_;  // declared first: the sink writes to it as soon as it is set
    engine::log::Sink previous_;
};

}  // namespace testsupport
