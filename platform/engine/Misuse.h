// Two tiers of failure. Bad data (a missing resource, a malformed document) is a log line
// naming what and where plus a safe empty result, and is handled where it is found.
// Programmer misuse of the engine (a null Ref dereferenced, an engine call with no
// running runtime) goes through ReportMisuse: a debug build stops at once, where the
// mistake is made; a release build logs it at error level and the caller takes its safe
// path.
#pragma once

#include <stdexcept>
#include <string_view>
#include <typeinfo>

namespace Engine {

// Logs "Engine misuse: <what>" at error level; aborts in a debug build.
void ReportMisuse(std::string_view what);

// Thrown by dereferencing a null Ref. Hooks the engine calls are guarded, so inside
// game code it ends the hook with a log line naming the component, and the frame goes on.
class NullRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
// Reports the misuse and throws NullRefError naming the handle's type.
[[noreturn]] void NullRefDereferenced(const std::type_info& type);
} // namespace detail

} // namespace Engine
