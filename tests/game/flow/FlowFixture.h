// A fresh framework and game state for each test: the framework kits registered, the
// framework statics, the game statics and the stand-in services reset.
#pragma once

#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/GameStatics.h"
#include "platform/sdk/NativeBridge.h"
#include "services/ads/PellAdHelper.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"
#include "tests/support/EngineTest.h"

class FlowFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        TernFramework::Core::ResetFrameworkStatics();
        ResetGame();
        EngineTest::SetUp();
        TernFramework::Core::RegisterFrameworkKits();
        Engine::NativeBridge::SetOverride("en", "US");
        Tern::Sdk::Helper::SdkHelper::InitStandalone();
    }
    void TearDown() override
    {
        Tern::Sdk::Helper::SdkHelper::Shutdown();
        EngineTest::TearDown();
        TernFramework::Core::ResetFrameworkStatics();
        Engine::NativeBridge::SetOverride("", "");
        ResetGame();
    }
    static void ResetGame() { ResetGameStatics(); }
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
