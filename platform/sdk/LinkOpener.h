// Opening a web link in the device's browser. Only absolute http(s) links without
// spaces or control characters are opened; the browser is started directly (no shell),
// so a link from a configuration file can never become a command. The desktop build
// starts no browser (the game makes no network traffic of its own); the request is
// logged and recorded, and a phone build opens it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Sdk {

class LinkOpener {
public:
    [[nodiscard]] static bool IsSafeLink(std::string_view url);
    // False (and a warning) for an unsafe link.
    static bool Open(const std::string& url);
    // Links asked for so far (a bounded record).
    static std::vector<std::string>& requested();
    // True: start the system's link opener (off on the desktop).
    static inline bool launchBrowser = false;
};

} // namespace Engine::Sdk
