// The boot of the game, in the launcher scene: services up, saved progress in, every
// data document and the language table loaded, character models and skin pictures made
// ahead of time, then the home screen (or, with `auto`, the level scene).
//
// A small state machine stepped once per frame and advanced by load callbacks:
//   0 start delay (0.8 s) -> 1 sound-node warm-up -> 2 seven documents -> 11 -> 3
//   language table -> 10 -> 3 model and picture pre-load -> 99 -> 100 done.
// A document that never arrives leaves the boot waiting in 2 behind the loading cover.
#pragma once

#include "framework/core/FrameworkLauncher.h"
#include "framework/data/DataGroup.h"
#include "framework/resources/IResFlowLoaderCallback.h"
#include "framework/resources/IResLoadCallback.h"
#include "framework/resources/ResFlowLoader.h"
#include "game/data/GameDefine.h"

#include <cstdint>
#include <memory>
#include <string>

class GameEnter : public TernFramework::Core::FrameworkLauncher,
                  public TernFramework::Core::IResLoadCallback,
                  public TernFramework::Core::IResFlowLoaderCallback {
public:
    // Sound nodes the warm-up makes per frame, and the pool size that ends it.
    static constexpr int32_t WarmUpStep = 5;
    static constexpr int32_t WarmUpNodes = 26;
    static constexpr float StartDelay = 0.8f;

    bool auto_ = false; // `auto` in the scene: straight into "Game" instead of the home screen
    int32_t status = BootState::StartDelay; // BootState
    float loadTime = 0;
    int32_t loadTimes = 0;
    int32_t loadDocCount = 0;
    std::shared_ptr<TernFramework::Core::DataGroup> skinTexCache;
    std::string QuestionPath;
    std::string OptionsPath;
    std::string LevelPath;

    void GameStart() override;
    void Update() override;

    void OnLoad(const std::string& path, const TernFramework::Core::NotifyObject& _obj, const std::any& _data) override;
    void OnObjectLoad(const TernFramework::Core::NotifyObject& target, const std::string& path, int32_t left,
        const std::any& data) override;
    void OnStepComplete(const std::string& path) override { }
    void OnAllComplete() override;

private:
    // The saved sound and haptics switches read and write the managers themselves.
    static void BindSettings();
    void RequestDocuments();
    void StartPreload();
    // The batched pre-load keeps itself alive while it runs.
    std::shared_ptr<TernFramework::Core::ResFlowLoader> loader_;
};
