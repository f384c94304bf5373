#include "platform/sdk/LinkOpener.h"

#include "platform/engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace Engine::Sdk {

bool LinkOpener::IsSafeLink(std::string_view url)
{
    if (!(url.starts_with("https://") || url.starts_with("http://")) || url.size() > 2048)
        return false;
    // The cast keeps UTF-8 bytes above 0x7f, negative where char is signed, from counting as
    // control characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\')
            return false;
    return url.find("://", 0) + 3 < url.size();
}

std::vector<std::string>& LinkOpener::requested()
{
    static std::vector<std::string> links;
    return links;
}

bool LinkOpener::Open(const std::string& url)
{
    if (!IsSafeLink(url)) {
        Log::Warning("LinkOpener: refused a link that is not a plain http(s) address");
        return false;
    }
    auto& links = requested();
    if (links.size() >= 64)
        links.erase(links.begin());
    links.push_back(url);
    if (!launchBrowser) {
        Log::Info("LinkOpener: link requested (no browser is started by this build): " + url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // In a browser: a new tab that cannot reach back into the game's page.
    // clang-format off
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
    // clang-format on
    return true;
#else
    // The link is one argument of the opener, never parsed by a shell.
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = { program, argument.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("LinkOpener: no browser opener could be started");
        return false;
    }
    // Reaped without waiting for the browser: the opener returns at once.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
#endif
}

} // namespace Engine::Sdk
