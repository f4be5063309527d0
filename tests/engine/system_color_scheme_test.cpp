// The desktop's light or dark preference, read from a desktop portal on a private session bus
// (a dbus-daemon of the test's own) that answers as a real one does, or badly: only a clear
// "prefers dark" gives the dark look; no bus, no portal, an error, a value of another type and
// silence all give light.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <engine/platform/ColorScheme.hpp>

namespace {

using engine::ColorScheme;

// What the fake portal answers to Settings.Read.
enum class Answer { value, error, silence };

// org.freedesktop.portal.Desktop on the bus at `address`, serving Settings.Read from a thread of
// its own (the reader's call blocks the test's thread).
class FakePortal {
  public:
    FakePortal(const std::string& address, Answer answer, GVariant* value)
        : answer_(answer), value_(value ? g_variant_ref_sink(value) : nullptr) {
        std::promise<bool> ready;
        std::future<bool> started = ready.get_future();
        thread_ = std::thread(
            [this, address, ready = std::move(ready)]() mutable { serve(address, ready); });
        if (!started.get()) {
            ADD_FAILURE() << "the fake portal did not start";
        }
    }
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;
    ~FakePortal() {
        if (loop_) {
            // Run by the loop itself: a quit asked before it runs would be lost.
            g_main_context_invoke(
                context_,
                [](gpointer loop) {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return G_SOURCE_REMOVE;
                },
                loop_);
        }
        thread_.join();
        if (value_) {
            g_variant_unref(value_);
        }
    }

    // The namespace and key of the last Read.
    std::pair<std::string, std::string> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

  private:
    static constexpr const char* kInterface =
        "<node><interface name='org.freedesktop.portal.Settings'>"
        "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='v' direction='out'/></method></interface></node>";

    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* portal = static_cast<FakePortal*>(data);
        const gchar* space = nullptr;
        const gchar* key = nullptr;
        g_variant_get(parameters, "(&s&s)", &space, &key);
        {
            std::lock_guard lock(portal->mutex_);
            portal->asked_ = {space, key};
        }
        switch (portal->answer_) {
            case Answer::value:
                g_dbus_method_invocation_return_value(invocation,
                                                      g_variant_new("(v)", portal->value_));
                break;
            case Answer::error:
                g_dbus_method_invocation_return_dbus_error(invocation,
                                                           "org.freedesktop.portal.Error.NotFound",
                                                           "Requested setting not found");
                break;
            case Answer::silence:
                // Answered when the portal goes, long after the reader stopped waiting.
                portal->unanswered_ = invocation;
                break;
        }
    }

    void serve(const std::string& address, std::promise<bool>& ready) {
        GMainContext* context = g_main_context_new();
        context_ = context;
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        GDBusNodeInfo* node = bus ? g_dbus_node_info_new_for_xml(kInterface, &error) : nullptr;
        static const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
        const guint object = node ? g_dbus_connection_register_object(
                                        bus, "/org/freedesktop/portal/desktop", node->interfaces[0],
                                        &vtable, this, nullptr, &error)
                                  : 0;
        GVariant* owned =
            object
                ? g_dbus_connection_call_sync(
                      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u),
                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error)
                : nullptr;
        g_clear_error(&error);
        if (owned) {
            g_variant_unref(owned);
            loop_ = g_main_loop_new(context, FALSE);
            ready.set_value(true);
            g_main_loop_run(loop_);
            g_main_loop_unref(loop_);
        } else {
            ready.set_value(false);
        }
        if (unanswered_) {
            g_dbus_method_invocation_return_dbus_error(unanswered_,
                                                       "org.freedesktop.DBus.Error.Failed", "gone");
        }
        if (object) {
            g_dbus_connection_unregister_object(bus, object);
        }
        if (node) {
            g_dbus_node_info_unref(node);
        }
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    Answer answer_;
    GVariant* value_;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GDBusMethodInvocation* unanswered_ = nullptr;
    mutable std::mutex mutex_;
    std::pair<std::string, std::string> asked_;
};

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
    // The private bus gave itself a runtime folder; the user's is the test's.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(engine::systemColorScheme(), ColorScheme::dark);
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
