// Warnings of the physics layer go to the platform log (spdlog) with one common prefix.
#pragma once

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <utility>

namespace Engine::PhysicsDetail {

template <typename... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args)
{
    spdlog::warn("[Physics] {}", fmt::format(format, std::forward<Args>(args)...));
}

} // namespace Engine::PhysicsDetail
