// Network reachability from the operating system: a machine with a default route is
// taken as reachable over its local network. Nothing is sent to find out.
#pragma once

#include "platform/engine/Application.h"

#include <string>
#include <string_view>

namespace Engine::Sdk {

// Parses a routing table in the kernel's text form (a header line, then one route per
// line: interface, destination, gateway, flags ... in hexadecimal); true when a route
// with destination 0.0.0.0 is up.
[[nodiscard]] bool HasDefaultRoute(std::string_view routeTable);

// Reads the table at `path` (the kernel's IPv4 routing table by default); unreadable: not
// reachable. `offline` forces not reachable. In a browser page, the browser's own online
// state answers instead.
[[nodiscard]] NetworkReachability ReadReachability(bool offline, const std::string& path = "/proc/net/route");

} // namespace Engine::Sdk
