/*
 * Serves a settings portal on a given D-Bus address from a thread of its own, answering each Read
 * call with a fixed value, with an error, or not at all until it shuts down. The constructor
 * starts the thread and waits until `serve` reports success or failure, so a client can call as
 * soon as it returns. The thread creates and releases the connection, context and loop; the
 * destructor only asks the loop to quit and then joins. The last question asked is shared between
 * threads under the mutex.
 */
#include "support/FakePortal.hpp"

#include <gio/gio.h>

namespace testsupport {

namespace {

// GDBus checks incoming calls against this description, so `onCall` can unpack two strings without
// testing the types itself.
constexpr const char* kInterface =
    "<node><interface name='org.freedesktop.portal.Settings'>"
    "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='out'/></method></interface></node>";

}  // namespace

// Sinking the reference takes over a floating value, so the caller need not release it.
FakePortal::FakePortal(const std::string& address, PortalAnswer answer, GVariant* value)
    : answer_(answer), value_(value ? g_variant_ref_sink(value) : nullptr) {
    std::promise<bool> ready;
    std::future<bool> serving = ready.get_future();
    thread_ =
        std::thread([this, address, ready = std::move(ready)]() mutable { serve(address, ready); });
    // Blocks until the thread has set the promise. By then `context_` and `loop_` are written, so
    // the destructor can read them without a lock.
    started_ = serving.get();
}

FakePortal::~FakePortal() {
    // Without a loop the start failed and the thread is already finishing by itself, so only the
    // join is left.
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
    // The join comes before the release of the value, which the thread may use in an answer until
    // it ends.
    thread_.join();
    if (value_) {
        g_variant_unref(value_);
    }
}

std::pair<std::string, std::string> FakePortal::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

void FakePortal::onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                        GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* portal = static_cast<FakePortal*>(data);
    const gchar* space = nullptr;
    const gchar* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &space, &key);
    {
        // Stored before the answer goes out, so a caller that has its reply finds its question in
        // `asked`. The strings are borrowed from `parameters` and copied here.
        std::lock_guard lock(portal->mutex_);
        portal->asked_ = {space, key};
    }
    switch (portal->answer_) {
        case PortalAnswer::value:
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", portal->value_));
            break;
        case PortalAnswer::error:
            g_dbus_method_invocation_return_dbus_error(
                invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
            break;
        case PortalAnswer::silence:
            // Answered when the portal goes, long after the caller stopped waiting.
            portal->unanswered_ = invocation;
            break;
    }
}

void FakePortal::serve(const std::string& address, std::promise<bool>& ready) {
    GMainContext* context = g_main_context_new();
    context_ = context;
    // Must come before the object is registered: GDBus delivers its calls to the context that is
    // the thread's default at that moment, the one the loop runs.
    g_main_context_push_thread_default(context);
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    // From here each step runs only if the one before succeeded, and leaves null or 0 otherwise,
    // which the cleanup below tests.
    GDBusNodeInfo* node = bus ? g_dbus_node_info_new_for_xml(kInterface, &error) : nullptr;
    static const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
    const guint object = node ? g_dbus_connection_register_object(
                                    bus, "/org/freedesktop/portal/desktop", node->interfaces[0],
                                    &vtable, this, nullptr, &error)
                              : 0;
    // The name is requested after the object is registered, so a client that finds the name also
    // finds the object.
    GVariant* owned =
        object ? g_dbus_connection_call_sync(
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
    // A call left in silence is answered while the connection is still open, which also releases
    // its invocation.
    if (unanswered_) {
        g_dbus_method_invocation_return_dbus_error(unanswered_, "org.freedesktop.DBus.Error.Failed",
                                                   "gone");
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

}  // namespace testsupport
