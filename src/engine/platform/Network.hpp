// Whether the network is reachable, as the game asks before it offers online features.
#pragma once

namespace engine {

// True when a non-loopback interface is up, running and has a routable address (IPv4 other than
// 169.254/16, or IPv6 other than link-local). It looks at the interfaces once per call and sends
// nothing, so it says a network is there, not that a given server answers.
// Setting QUONTERRA_OFFLINE=1 in the environment makes it false, for tests and for players who
// want the game to stay offline.
bool networkReachable();

}  // namespace engine
