// The desktop's light or dark preference: the freedesktop appearance setting "color-scheme" (0 no
// preference, 1 dark, 2 light), read from the XDG desktop portal's Settings interface on the
// session bus through GLib's GDBus.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gio/gio.h>

#include <engine/platform/ColorScheme.hpp>

namespace engine {

namespace {

// The whole question, connecting included: long enough for a portal that D-Bus starts on demand
// on a desktop that is up; the game's start waits no longer, whatever the bus does.
constexpr guint kTimeoutMilliseconds = 1000;
constexpr std::uint32_t kPrefersDark = 1;

struct Unref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
    void operator()(GDBusConnection* connection) const { g_object_unref(connection); }
    void operator()(GCancellable* cancellable) const { g_object_unref(cancellable); }
    void operator()(GMainContext* context) const { g_main_context_unref(context); }
    void operator()(GSource* source) const {
        g_source_destroy(source);
        g_source_unref(source);
    }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// The session bus's address, when there is one to reach: the environment's, else the user's
// bus socket. Never GLib's fallback of launching a bus for an X display, which would start a
// daemon for the sake of a colour.
std::optional<std::string> sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return std::string(address);
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        std::error_code error;
        if (std::filesystem::is_socket(socket, error)) {
            gchar* escaped = g_dbus_address_escape_value(socket.c_str());
            std::string address = std::string("unix:path=") + escaped;
            g_free(escaped);
            return address;
        }
    }
    return std::nullopt;
}

// The number under the portal's reply. Its first version's Read wraps the value in a variant
// twice, later ones once; anything but a number is no answer.
std::optional<std::uint32_t> settingValue(GVariant* reply) {
    Owned<GVariant> value(g_variant_get_child_value(reply, 0));
    while (value && g_variant_is_of_type(value.get(), G_VARIANT_TYPE_VARIANT)) {
        value.reset(g_variant_get_variant(value.get()));
    }
    if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_UINT32)) {
        return std::nullopt;
    }
    return g_variant_get_uint32(value.get());
}

// Runs GDBus's asynchronous steps on a main context of its own until each is over; a timer on it
// cancels whatever step is under way once the time is up, a stalled bus included.
class Question {
  public:
    Question()
        : context_(g_main_context_new()),
          cancellable_(g_cancellable_new()),
          timer_(g_timeout_source_new(kTimeoutMilliseconds)) {
        g_source_set_callback(
            timer_.get(),
            [](gpointer cancellable) {
                g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
                return G_SOURCE_REMOVE;
            },
            cancellable_.get(), nullptr);
        g_source_attach(timer_.get(), context_.get());
        g_main_context_push_thread_default(context_.get());
    }
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;
    ~Question() {
        if (bus_) {
            g_dbus_connection_close_sync(bus_.get(), nullptr, nullptr);
            bus_.reset();
        }
        g_main_context_pop_thread_default(context_.get());
    }

    bool connect(const std::string& address) {
        g_dbus_connection_new_for_address(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, cancellable_.get(), onDone, this);
        GAsyncResult* result = await();
        bus_.reset(g_dbus_connection_new_for_address_finish(result, nullptr));
        g_object_unref(result);
        return bus_ != nullptr;
    }

    Owned<GVariant> readAppearance() {
        g_dbus_connection_call(
            bus_.get(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
            "org.freedesktop.portal.Settings", "Read",
            g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"),
            G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, static_cast<int>(kTimeoutMilliseconds),
            cancellable_.get(), onDone, this);
        GAsyncResult* result = await();
        Owned<GVariant> reply(g_dbus_connection_call_finish(bus_.get(), result, nullptr));
        g_object_unref(result);
        return reply;
    }

  private:
    static void onDone(GObject*, GAsyncResult* result, gpointer question) {
        static_cast<Question*>(question)->result_ = G_ASYNC_RESULT(g_object_ref(result));
    }
    // The step's result, once its callback ran (cancelled steps end with an error).
    GAsyncResult* await() {
        while (!result_) {
            g_main_context_iteration(context_.get(), TRUE);
        }
        return std::exchange(result_, nullptr);
    }

    Owned<GMainContext> context_;
    Owned<GCancellable> cancellable_;
    Owned<GSource> timer_;
    Owned<GDBusConnection> bus_;
    GAsyncResult* result_ = nullptr;
};

}  // namespace

ColorScheme systemColorScheme() {
    const std::optional<std::string> address = sessionBusAddress();
    if (!address) {
        return ColorScheme::light;
    }
    // A connection of its own, closed when the answer is in: nothing of GLib's stays shared.
    Question question;
    if (!question.connect(*address)) {
        return ColorScheme::light;
    }
    const Owned<GVariant> reply = question.readAppearance();
    if (!reply) {
        return ColorScheme::light;
    }
    return settingValue(reply.get()) == kPrefersDark ? ColorScheme::dark : ColorScheme::light;
}

}  // namespace engine
