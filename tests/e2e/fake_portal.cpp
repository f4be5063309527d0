// A desktop portal on the session bus (DBUS_SESSION_BUS_ADDRESS) for the window's tests: its
// Settings.Read gives VALUE as the appearance setting (0 no preference, 1 dark, 2 light). Prints
// "ready" once it owns the portal's name, then serves until it is stopped.
//
//   fake_portal VALUE
#include <cstdio>
#include <cstdlib>

#include <gio/gio.h>
#include <unistd.h>

#include "support/FakePortal.hpp"

int main(int argc, char** argv) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (argc != 2 || !address) {
        std::fprintf(stderr, "usage: fake_portal VALUE, on a session bus\n");
        return 2;
    }
    const auto value = static_cast<guint32>(std::strtoul(argv[1], nullptr, 10));
    const testsupport::FakePortal portal(address, testsupport::PortalAnswer::value,
                                         g_variant_new_variant(g_variant_new_uint32(value)));
    if (!portal.started()) {
        std::fprintf(stderr, "fake_portal: cannot own org.freedesktop.portal.Desktop\n");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}
