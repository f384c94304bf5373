// The in-memory data group "GlobalData" that holds the parsed tables for the whole run,
// and the keys and kinds of what lives there.
#pragma once

#include "framework/data/DataGroup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GlobalDataGroup {
public:
    GlobalDataGroup() = delete;

    static constexpr std::string_view Name = "GlobalData";
    static constexpr std::string_view QuestionKey = "Question"; // shared_ptr<QuestionData>
    static constexpr std::string_view LevelKey = "Level"; // shared_ptr<LevelData>
    static constexpr std::string_view RoleKey = "Role"; // shared_ptr<RoleData>
    static constexpr std::string_view NameKey = "Name"; // shared_ptr<std::vector<std::string>>

    // The group on the current data manager; null before the boot has created it.
    [[nodiscard]] static std::shared_ptr<TernFramework::Core::DataGroup> Get();

    // The rival name list ("Data/name"), stored by the boot.
    static void StoreNames(std::vector<std::string> names);
    [[nodiscard]] static std::shared_ptr<const std::vector<std::string>> Names();
};
