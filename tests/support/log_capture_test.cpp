// The tests' log capture: every line with its level, and the sink before it put back.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Log.hpp>

#include "support/LogCapture.hpp"

namespace {

namespace log = engine::log;
using testsupport::LogCapture;

// Installing a capture swaps the log's sink, so each call below lands in `logged` instead of going
// to the sink that was there before.
TEST(LogCapture, records_each_line_with_its_level_in_order) {
    LogCapture logged;
    log::info("started");
    log::warning("a broken file was kept aside");
    log::error("cannot write");
    log::error("cannot write again");

    ASSERT_EQ(logged.lines().size(), 4u);
    EXPECT_EQ(logged.lines()[1].level, log::Level::Warning);
    EXPECT_EQ(logged.lines()[1].text, "a broken file was kept aside");
    EXPECT_EQ(logged.texts(log::Level::Error),
              (std::vector<std::string>{"cannot write", "cannot write again"}));
    EXPECT_TRUE(logged.contains("kept aside"));
    // Lines are stored without a line ending; the "\n" after each one in the printed text comes
    // from operator<<.
    EXPECT_FALSE(logged.contains("kept aside\n"));
    std::ostringstream printed;
    printed << logged;
    EXPECT_EQ(printed.str(),
              "started\na broken file was kept aside\ncannot write\ncannot write again\n");

    logged.clear();
    EXPECT_TRUE(logged.lines().empty());
}

TEST(LogCapture, puts_the_previous_sink_back_so_captures_nest) {
    std::vector<std::string> before;
    // setSink hands back the sink it replaces. This one refers to the local `before`, so
    // `previous` must be reinstalled before the test returns.
    const log::Sink previous =
        log::setSink([&](log::Level, std::string_view text) { before.emplace_back(text); });
    {
        LogCapture outer;
        {
            const LogCapture inner;
            log::info("inner");
            EXPECT_TRUE(inner.contains("inner"));
        }
        log::info("outer");
        // A capture replaces the sink beneath it and forwards nothing, so "inner" never reached
        // `outer`.
        ASSERT_EQ(outer.lines().size(), 1u);
        EXPECT_EQ(outer.lines()[0].text, "outer");
    }
    log::info("after");
    log::setSink(previous);
    EXPECT_EQ(before, std::vector<std::string>{"after"});
}

}  // namespace
