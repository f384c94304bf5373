// The level table: for each level the ids of its questions in play order. Level indices
// past the last authored level wrap around to the first, forever.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct LevelDataNode {
    std::vector<std::string> Questions;
};

class LevelData : public std::enable_shared_from_this<LevelData> {
public:
    std::vector<LevelDataNode> dataList;

    // Reads the level document (an array of arrays of question ids), replacing dataList;
    // with isCache the table is stored under "Level" in "GlobalData" (it must be owned by a
    // shared_ptr for that). A bad element is reported and ends the table there.
    void Parse(std::string_view _text, bool isCache, std::string_view document = "Data/Level");

    // dataList[level mod count] (a negative level counts back from the end); null when
    // the table is empty. Valid while the table lives.
    [[nodiscard]] const LevelDataNode* GetData(int32_t level) const;
    [[nodiscard]] static const LevelDataNode* GetLevel(int32_t level);
};
