// Warnings of the physics layer go to the platform log with one common prefix, so tests
// can read them through LogCapture like any other line.
#pragma once

#include "platform/engine/Log.h"

#include <fmt/format.h>
#include <utility>

namespace Engine::PhysicsDetail {

template <typename... Args> void Warn(fmt::format_string<Args...> format, Args&&... args)
{
    Log::Warning("[Physics] " + fmt::format(format, std::forward<Args>(args)...));
}

} // namespace Engine::PhysicsDetail
