/*
 * Looks for a usable default route in the routing table's text, which is read afresh on each call,
 * so no state is kept between calls.
 */
#include "platform/sdk/Reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fstream>
#include <sstream>

namespace Engine::Sdk {

bool HasDefaultRoute(std::string_view routeTable)
{
    std::istringstream in { std::string(routeTable) };
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        // Blank or short lines are skipped; columns after the flags are ignored.
        if (!(fields >> iface >> destination >> gateway >> flags))
            continue;
        unsigned long flagBits = 0;
        try {
            // Throws when the field does not start with a hex number; that row is then skipped.
            flagBits = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;
        }
        constexpr unsigned long RouteUp = 0x1;
        // Flags "0003" give 3, and 3 & 1 is nonzero, so an eth0 row passes; loopback never counts.
        if (destination == "00000000" && (flagBits & RouteUp) != 0 && iface != "lo")
            return true;
    }
    return false;
}

NetworkReachability ReadReachability(bool offline, const std::string& path)
{
    // Tested first, so it also overrides the browser's answer.
    if (offline)
        return NetworkReachability::NotReachable;
#ifdef __EMSCRIPTEN__
    // A page has no routing table: the browser says whether it is online.
    (void)path;
    // clang-format off
    const int online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    // clang-format on
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
    std::ifstream file(path);
    if (!file)
        return NetworkReachability::NotReachable;
    std::stringstream text;
    // An empty file yields empty text, hence no route.
    text << file.rdbuf();
    return HasDefaultRoute(text.str()) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                       : NetworkReachability::NotReachable;
}

} // namespace Engine::Sdk
