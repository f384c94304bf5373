// The parsed global data document "Data/GlobalData": typed tuning values by position.
// One exists from the first scene on and survives scene loads.
#pragma once

#include "game/data/GameDataNode.h"
#include "game/data/GameDataPkgId.h"
#include "platform/engine/Component.h"

#include <string_view>
#include <vector>

class GameDataHelper : public Engine::Behaviour {
public:
    static inline Engine::Ref<GameDataHelper> I;

    // One node per document element, in document order; empty until parsed.
    std::vector<GameDataNode> Data;

    // Replaces Data with the document. An element without "Data" or "Type", or whose
    // int/float/bool text does not parse, is an authoring error: it is reported and the
    // parse stops there, keeping the elements before it (their ids stay valid). Returns
    // false on any error.
    bool Parse(std::string_view _data);

    // The node at that position; null when negative or past the end.
    [[nodiscard]] const GameDataNode* GetValue(int32_t _id) const;
    [[nodiscard]] const GameDataNode* GetValue(GameDataPkgId _id) const { return GetValue(static_cast<int32_t>(_id)); }

    static constexpr std::string_view DocumentPath = "Data/GlobalData";

    void Awake() override;
    void OnDestroy() override;
};
