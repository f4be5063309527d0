// The desktop's light or dark preference, read from a desktop portal on a private session bus
// (a dbus-daemon of the test's own) that answers as a real one does, or badly: only a clear
// "prefers dark" gives the dark look; no bus, no portal, an error, a value of another type and
// silence all give light.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <engine/platform/ColorScheme.hpp>

#include "support/FakePortal.hpp"

namespace {

using engine::ColorScheme;
using testsupport::FakePortal;
using Answer = testsupport::PortalAnswer;

// A dbus-daemon of the test's own as the session bus, and an empty runtime folder, so that
// nothing reaches the desktop the tests run on.
class SystemColorScheme : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime_ = std::filesystem::temp_directory_path() /
                   ("quonterra-runtime-" + std::to_string(::getpid()));
        std::filesystem::create_directories(runtime_);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    void TearDown() override {
        if (bus_) {
            g_test_dbus_down(bus_);
            g_object_unref(bus_);
        }
        std::filesystem::remove_all(runtime_);
    }

    // Starts the private bus; false (the test skips) where dbus-daemon is not installed.
    bool startBus() {
        gchar* daemon = g_find_program_in_path("dbus-daemon");
        if (!daemon) {
            return false;
        }
        g_free(daemon);
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus_);
        return true;
    }
    std::string address() const { return g_test_dbus_get_bus_address(bus_); }

    std::filesystem::path runtime_;
    GTestDBus* bus_ = nullptr;
};

TEST_F(SystemColorScheme, only_a_portal_that_says_dark_gives_the_dark_look) {
    if (!startBus()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    struct Case {
        const char* name;
        Answer answer;
        GVariant* (*value)();
        ColorScheme expected;
    };
    const Case cases[] = {
        {"prefers dark, wrapped twice as the portal's first version does", Answer::value,
         [] { return g_variant_new_variant(g_variant_new_uint32(1)); }, ColorScheme::dark},
        {"prefers dark, wrapped once", Answer::value, [] { return g_variant_new_uint32(1); },
         ColorScheme::dark},
        {"no preference", Answer::value,
         [] { return g_variant_new_variant(g_variant_new_uint32(0)); }, ColorScheme::light},
        {"prefers light", Answer::value,
         [] { return g_variant_new_variant(g_variant_new_uint32(2)); }, ColorScheme::light},
        {"an unknown value", Answer::value,
         [] { return g_variant_new_variant(g_variant_new_uint32(7)); }, ColorScheme::light},
        {"a text in place of the number", Answer::value,
         [] { return g_variant_new_variant(g_variant_new_string("dark")); }, ColorScheme::light},
        {"a number of another type", Answer::value,
         [] { return g_variant_new_variant(g_variant_new_int32(1)); }, ColorScheme::light},
        {"the setting is not there", Answer::error, [] { return static_cast<GVariant*>(nullptr); },
         ColorScheme::light},
        {"the portal never answers", Answer::silence,
         [] { return static_cast<GVariant*>(nullptr); }, ColorScheme::light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FakePortal portal(address(), c.answer, c.value());
        ASSERT_TRUE(portal.started());
        EXPECT_EQ(engine::systemColorScheme(), c.expected);
        const auto [space, key] = portal.asked();
        EXPECT_EQ(space, "org.freedesktop.appearance");
        EXPECT_EQ(key, "color-scheme");
    }
}

TEST_F(SystemColorScheme, a_bus_without_a_portal_gives_light) {
    if (!startBus()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    EXPECT_EQ(engine::systemColorScheme(), ColorScheme::light);
}

TEST_F(SystemColorScheme, the_users_bus_socket_is_found_without_the_address_in_the_environment) {
    if (!startBus()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    const std::string busAddress = address();
    const std::string prefix = "unix:path=";
    if (busAddress.rfind(prefix, 0) != 0) {
        GTEST_SKIP() << "the private bus is not at a socket path: " << busAddress;
    }
    const std::string path = busAddress.substr(prefix.size(), busAddress.find(',') - prefix.size());
    std::filesystem::create_symlink(path, runtime_ / "bus");
    const FakePortal portal(busAddress, Answer::value,
                            g_variant_new_variant(g_variant_new_uint32(1)));
    ASSERT_TRUE(portal.started());
    // The private bus gave itself a runtime folder; the user's is the test's.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(engine::systemColorScheme(), ColorScheme::dark);
}

TEST_F(SystemColorScheme, a_bus_that_takes_the_connection_and_never_speaks_gives_light) {
    // A socket that is listened on and never answers: the connection is made and its
    // handshake waits for a reply that does not come, until the reader's time is up.
    const std::filesystem::path path = runtime_ / "silent.sock";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un place{};
    place.sun_family = AF_UNIX;
    std::snprintf(place.sun_path, sizeof place.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&place), sizeof place), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path.string()).c_str(), 1);
    EXPECT_EQ(engine::systemColorScheme(), ColorScheme::light);
    ::close(listener);
}

TEST_F(SystemColorScheme, no_session_bus_gives_light_and_starts_none) {
    EXPECT_EQ(engine::systemColorScheme(), ColorScheme::light);
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(runtime_));
}

TEST(ColorSchemeChoice, the_three_names_are_read_exactly_and_system_asks_the_system) {
    struct Case {
        const char* text;
        std::optional<engine::ColorSchemeChoice> choice;
    };
    const Case cases[] = {
        {"light", engine::ColorSchemeChoice::light},
        {"dark", engine::ColorSchemeChoice::dark},
        {"system", engine::ColorSchemeChoice::system},
        {"Dark", std::nullopt},
        {"", std::nullopt},
        {" dark", std::nullopt},
        {"auto", std::nullopt},
    };
    for (const Case& c : cases) {
        const engine::Parsed<engine::ColorSchemeChoice> parsed =
            engine::parseColorSchemeChoice(c.text);
        EXPECT_EQ(parsed.ok(), c.choice.has_value()) << '"' << c.text << '"';
        if (c.choice) {
            EXPECT_EQ(parsed.value, *c.choice) << c.text;
        } else {
            EXPECT_EQ(parsed.error,
                      std::string("expected light, dark or system, got '") + c.text + "'");
        }
    }
    EXPECT_EQ(engine::resolveColorScheme(engine::ColorSchemeChoice::light), ColorScheme::light);
    EXPECT_EQ(engine::resolveColorScheme(engine::ColorSchemeChoice::dark), ColorScheme::dark);
}

}  // namespace
