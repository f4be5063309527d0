/*
 * Guesses from the local interface list alone whether a network is there, sending nothing: one
 * running, non-loopback interface with an address beyond link-local is enough.
 */
#include <cstdlib>
#include <string_view>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <engine/platform/Network.hpp>

namespace engine {

namespace {

bool hasRoutableAddress(const ifaddrs& interface) {
    const unsigned flags = interface.ifa_flags;
    // An entry can come without an address, so the null check must precede the switch.
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0 ||
        interface.ifa_addr == nullptr) {
        return false;
    }
    // A link-local address is what an interface gives itself when no network answered it.
    switch (interface.ifa_addr->sa_family) {
        case AF_INET: {
            const auto* address = reinterpret_cast<const sockaddr_in*>(interface.ifa_addr);
            return (ntohl(address->sin_addr.s_addr) & 0xffff0000u) != 0xa9fe0000u;
        }
        case AF_INET6: {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(interface.ifa_addr);
            return !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr);
        }
        default:
            return false;
    }
}

}  // namespace

bool networkReachable() {
    // Only exactly "1" forces offline; "0" or "true" still goes on to the interfaces.
    if (const char* offline = std::getenv("QUONTERRA_OFFLINE");
        offline != nullptr && std::string_view(offline) == "1") {
        return false;
    }
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool reachable = false;
    // Walks with its own pointer, since freeifaddrs needs the list's head.
    for (const ifaddrs* interface = interfaces; interface != nullptr && !reachable;
         interface = interface->ifa_next) {
        reachable = hasRoutableAddress(*interface);
    }
    ::freeifaddrs(interfaces);
    return reachable;
}

}  // namespace engine
