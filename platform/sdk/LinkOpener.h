// Opening a web link in the device's browser. Only absolute http(s) links without
// spaces or control characters are opened; the browser is started directly (no shell),
// so a link from a configuration file can never become a command. Without a display
// (headless runs, tests) nothing is started and the request is only recorded.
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
    // False: never start a browser (the default until the desktop host allows it).
    static inline bool launchBrowser = false;
};

} // namespace Engine::Sdk
