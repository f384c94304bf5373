// A fresh framework and game state for each test: the framework kits registered, the
// framework statics, GameDefine, the stand-in services and the screens reset.
#pragma once

#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/flow/GameScreens.h"
#include "platform/sdk/NativeBridge.h"
#include "services/ads/PellAdHelper.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"
#include "tests/support/EngineTest.h"

// Gives each test a state that owes nothing to the one before. The framework and game values are
// static and outlive a test, so they are reset both before the engine starts and after it ends.
// SetUp then registers the kits, fixes the language and starts the SDK helper; TearDown closes the
// screens and the helper while the engine still runs.
class FlowFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        TernFramework::Core::ResetFrameworkStatics();
        ResetGame();
        EngineTest::SetUp();
        TernFramework::Core::RegisterFrameworkKits();
        // A fixed language keeps the results independent of the machine that runs the tests.
        Engine::NativeBridge::SetOverride("en", "US");
        Tern::Sdk::Helper::SdkHelper::InitStandalone();
    }
    void TearDown() override
    {
        GameScreens::Reset();
        Tern::Sdk::Helper::SdkHelper::Shutdown();
        EngineTest::TearDown();
        TernFramework::Core::ResetFrameworkStatics();
        Engine::NativeBridge::SetOverride("", "");
        ResetGame();
    }
    // Called with no engine running, before SetUp starts it and after TearDown ends it.
    static void ResetGame()
    {
        GameScreens::opener = nullptr;
        // -1 lies below the first level, so level 0 counts as not yet entered and not yet begun.
        // With 0 the first entry would pass for a retry.
        GameDefine::level_progress = -1;
        GameDefine::level_once_begin = -1;
        GameDefine::level = 0;
        GameDefine::money = 0;
        GameDefine::title = 0;
        GameDefine::titleProgress = 0;
        GameDefine::PlayerSkinId = 0;
        GameHelper::SoundMuted().Unbind();
        GameHelper::Vibrate().Unbind();
        Tern::Sdk::Helper::AnalysisHelper::Reset();
        Tern::Sdk::Helper::PellAdHelper::Reset();
    }
    // Custom events in order, as "name|flag|param".
    static std::vector<std::string> CustomEvents()
    {
        std::vector<std::string> out;
        for (const auto& e : Tern::Sdk::Helper::AnalysisHelper::events)
            if (e.kind == "Event")
                out.push_back(e.name + "|" + e.flag + "|" + e.param);
        return out;
    }
};
