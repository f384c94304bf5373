// What the services read of the player's progress: the level whose events are reported.
// The game sits above the services and hands it in when it loads the saved progress; the
// services read nothing else of the game. Unset, no level has been played yet (-1).
#pragma once

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <string>

namespace Tern::Sdk::Helper {

class LevelSource {
public:
    LevelSource() = delete;

    static inline std::function<int32_t()> levelProgress;

    [[nodiscard]] static int32_t Level() { return levelProgress ? levelProgress() : -1; }
    // A level as it appears in event names and parameters: min(level, 1000) in decimal,
    // left-padded with "0" to 4 characters.
    [[nodiscard]] static std::string Format(int32_t level) { return fmt::format("{:0>4}", std::min(level, 1000)); }
};

} // namespace Tern::Sdk::Helper
