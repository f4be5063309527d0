// A fake XDG desktop portal for tests: org.freedesktop.portal.Desktop on a session bus, whose
// Settings.Read answers with a given value, with an error, or not at all. It serves from a thread
// of its own, so that a caller on the test's thread may block on its call.
#pragma once

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <gio/gio.h>

namespace testsupport {

// What the fake portal answers to Settings.Read.
enum class PortalAnswer { value, error, silence };

class FakePortal {
  public:
    // Serves on the bus at `address` and returns once it owns the portal's name (or failed to:
    // started() says). `value` (floating or not) is the answer's content, for PortalAnswer::value.
    FakePortal(const std::string& address, PortalAnswer answer, GVariant* value);
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;
    ~FakePortal();

    bool started() const { return started_; }
    // The namespace and key of the last Read.
    std::pair<std::string, std::string> asked() const;

  private:
    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data);
    void serve(const std::string& address, std::promise<bool>& ready);

    PortalAnswer answer_;
    GVariant* value_;
    bool started_ = false;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GDBusMethodInvocation* unanswered_ = nullptr;
    mutable std::mutex mutex_;
    std::pair<std::string, std::string> asked_;
};

}  // namespace testsupport
