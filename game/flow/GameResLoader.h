// The level pre-load: every chunk piece, effect, question clip and skin card the level
// needs is made before play in one batched load, the clips are kept by question id, and
// once all is in place the track is laid out and the round controller told.
#pragma once

#include "framework/resources/IResFlowLoaderCallback.h"
#include "framework/resources/ResFlowLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameController;
struct LevelDataNode;

class GameResLoader : public Engine::Behaviour, public TernFramework::Core::IResFlowLoaderCallback {
public:
    Engine::Ref<GameController> controller;
    const LevelDataNode* levelData = nullptr;
    std::shared_ptr<TernFramework::Core::ResFlowLoader> loader;
    // Question pieces needed per piece path, in the order the paths were first added.
    std::vector<std::pair<std::string, int32_t>> PartLoad;
    // Question clip by question id; an id whose clip is missing maps to null.
    std::map<std::string, std::shared_ptr<Engine::Asset>, std::less<>> VideoCache;
    float loadTime = 0;
    // Where the skin cards go; the skin screen's card container when there is one.
    Engine::Ref<Engine::Transform> skinItemParent;
    // The level's question ids that can be played (known to the question table, not
    // repeated), in order; the others were reported when the pre-load began.
    std::vector<std::string> questions;

    void Begin();
    // Null for an id that was not pre-loaded or whose clip is missing.
    [[nodiscard]] std::shared_ptr<Engine::Asset> GetVideo(std::string_view _question) const;

    void OnObjectLoad(const TernFramework::Core::NotifyObject& target, const std::string& path, int32_t left,
        const std::any& data) override;
    void OnStepComplete(const std::string& path) override { }
    void OnAllComplete() override { }

private:
    void AddPart(const std::string& path);
    void OnLoadingOver();
};
