// The role table: the playable characters (skins) with model, picture and price, and the
// player's ownership of each, saved under "RoleStatus". Roles are addressed by position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct RoleDataNode {
    int32_t Id = 0; // as authored; the game uses the position
    std::string Model; // model resource path, also its pool key
    std::string Texture; // skin picture; contains "Texture/Skin" so the boot caches it
    int32_t Price = 0; // coins on the skin screen
    std::string Name; // as authored, not shown
};

class RoleData : public std::enable_shared_from_this<RoleData> {
public:
    std::vector<RoleDataNode> dataList;
    // 1 owned, 0 not, per role position; at least as long as dataList.
    std::vector<int32_t> Status;

    // Reads "Data/Role" (a bad element is reported and ends the table there), stores the
    // table under "Role" in "GlobalData" (it must be owned by a shared_ptr for that) and
    // loads Status: the saved list, extended with zeros to the role count, with the default
    // skin owned (that mark is saved with the next SaveStatus).
    void Init(std::string_view _data, std::string_view document = "Data/Role");

    // The table under "Role", or null before it has been loaded.
    [[nodiscard]] static std::shared_ptr<RoleData> GetInstance();

    // dataList[id mod count]; null when the table is empty. Valid while the table lives.
    [[nodiscard]] const RoleDataNode* GetData(int32_t id) const;
    [[nodiscard]] static const RoleDataNode* GetRole(int32_t id);

    // 0 for an id outside Status.
    [[nodiscard]] int32_t GetStatus(int32_t _id) const;
    // Does not save. An id outside Status is reported and ignored.
    void SetStatus(int32_t _id, int32_t _status);
    void SaveStatus() const;

private:
    void LoadStatus();
};
