// The desktop's light or dark preference: the freedesktop appearance setting "color-scheme" (0 no
// preference, 1 dark, 2 light), read from the XDG desktop portal's Settings interface on the
// session bus through GLib's GDBus.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gio/gio.h>

#include <engine/platform/ColorScheme.hpp>

namespace engine {

namespace {

// Long enough for a portal that D-Bus starts on demand on a desktop that is already up; the
// game's start waits for no more.
constexpr int kTimeoutMilliseconds = 1000;
constexpr std::uint32_t kPrefersDark = 1;

struct GVariantFree {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
struct GObjectFree {
    void operator()(GDBusConnection* connection) const { g_object_unref(connection); }
};
using Variant = std::unique_ptr<GVariant, GVariantFree>;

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
    Variant value(g_variant_get_child_value(reply, 0));
    while (value && g_variant_is_of_type(value.get(), G_VARIANT_TYPE_VARIANT)) {
        value.reset(g_variant_get_variant(value.get()));
    }
    if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_UINT32)) {
        return std::nullopt;
    }
    return g_variant_get_uint32(value.get());
}

}  // namespace

ColorScheme systemColorScheme() {
    const std::optional<std::string> address = sessionBusAddress();
    if (!address) {
        return ColorScheme::light;
    }
    GError* error = nullptr;
    // A connection of its own, closed when the answer is in: nothing of GLib's stays shared.
    std::unique_ptr<GDBusConnection, GObjectFree> bus(g_dbus_connection_new_for_address_sync(
        address->c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error));
    if (!bus) {
        g_clear_error(&error);
        return ColorScheme::light;
    }
    Variant reply(g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Settings", "Read",
        g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, kTimeoutMilliseconds, nullptr, &error));
    g_clear_error(&error);
    g_dbus_connection_close_sync(bus.get(), nullptr, nullptr);
    if (!reply) {
        return ColorScheme::light;
    }
    return settingValue(reply.get()) == kPrefersDark ? ColorScheme::dark : ColorScheme::light;
}

}  // namespace engine
